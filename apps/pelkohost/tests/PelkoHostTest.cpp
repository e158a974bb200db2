// The host's command line, its window with the page attributes in any case, the steps: slots by
// name and argument count, spin boxes and actions of the shown panel, predefined views; the waits
// for a worker thread's queued calls; the program's end when the order server cannot be reached,
// does not answer or has no case.
#include "apps/pelkohost/PelkoHost.h"

#include "TempFolder.h"
#include "editor/bus/DesignFlags.h"
#include "plugin/PelkoMainWindow.h"
#include "services/tests/SettingsTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QSurfaceFormat>
#include <QThread>
#include <QTimer>
#include <QVTKOpenGLNativeWidget.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Makes the one QApplication of the test process on the first call and returns it afterwards. argc
// and argv are static because QApplication goes on referring to them as long as it lives, and the
// offscreen platform needs no display. It is never deleted, so its destructor does not run among
// the static ones at exit.
QApplication& hostApplication()
{
    static int argc = 3;
    static char name[] = "pelko_host_tests", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QApplication* application = []
    {
        QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
        return new QApplication(argc, argv);
    }();
    return *application;
}

std::string errorOf(const std::vector<std::string>& arguments)
{
    try
    {
        pelko::host::parseCommandLine(arguments);
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return "";
}

// The twelve arguments are the timeout with its value, three attributes and seven steps. The spin
// step must stay a step although it holds an equals sign, and in AuthKey=k=1 only the name is
// lowered and only the first equals sign splits.
TEST(PelkoHostCommandLine, AttributesInAnyCaseThenSteps)
{
    const pelko::host::Script script = pelko::host::parseCommandLine(
        {"--timeout", "30", "HOST=orders.example", "AuthKey=k=1", "order=42",
         "call:setErrorMessage(Stop here)", "spin:Margin.Width.Mesial=0.5", "action:Save Design",
         "view:OcclusalView", "fit", "screenshot:/tmp/x.png", "quit"});
    EXPECT_EQ(script.timeoutSeconds, 30);
    EXPECT_EQ(script.attributes, (std::map<std::string, std::string>{
                                     {"authkey", "k=1"}, {"host", "orders.example"}, {"order", "42"}}));
    // ASSERT, because the lines below index the vector and would read past its end if steps were
    // missing.
    ASSERT_EQ(script.steps.size(), 7u);
    EXPECT_EQ(script.steps[0].name, "setErrorMessage");
    EXPECT_EQ(script.steps[0].arguments, (std::vector<std::string>{"Stop here"}));
    EXPECT_EQ(script.steps[1].arguments, (std::vector<std::string>{"0.5"}));
    EXPECT_EQ(script.steps[2].name, "Save Design");
    EXPECT_EQ(script.steps[3].kind, pelko::host::Step::Kind::View);
    EXPECT_EQ(script.steps[3].name, "OcclusalView");
    EXPECT_EQ(script.steps[4].kind, pelko::host::Step::Kind::Fit);
    EXPECT_EQ(script.steps[6].kind, pelko::host::Step::Kind::Quit);
}

TEST(PelkoHostCommandLine, AttributesFromAFileKeepSecretsOffTheCommandLine)
{
    KTV::test::TempFolder folder{"PelkoHostAttributes"};
    const std::string file = (folder.path() / "attributes.txt").string();
    const std::string missing = (folder.path() / "missing.txt").string();
    {
        // The inner block closes the stream, so the whole text is written before the parser opens
        // the file.
        std::ofstream out(file);
        out << "Session=s3cr3t\r\nauthkey=k=1\n\norder=7\n";
    }
    const pelko::host::Script script =
        pelko::host::parseCommandLine({"--attributes", file, "order=42", "host=h", "quit"});
    // A later argument overrides the file's value, as a later attribute does.
    EXPECT_EQ(script.attributes,
              (std::map<std::string, std::string>{
                  {"authkey", "k=1"}, {"host", "h"}, {"order", "42"}, {"session", "s3cr3t"}}));
    EXPECT_EQ(errorOf({"--attributes", missing}), "argument 1: cannot read the attributes file " + missing);
    {
        std::ofstream out(file);
        out << "host=h\nno value here\n";
    }
    EXPECT_EQ(errorOf({"--attributes", file}), "argument 1: line 2 of " + file + " is no name=value");
    EXPECT_EQ(errorOf({"--attributes"}), "argument 1: --attributes needs a file");
}

TEST(PelkoHostCommandLine, UnknownOrMalformedStepsAreNamedByPosition)
{
    // host=h is argument 1 and no step, quit is step 1, so jump:far is step 2 and argument 3.
    EXPECT_EQ(errorOf({"host=h", "quit", "jump:far"}), "step 2 (argument 3): unknown step jump:far");
    EXPECT_EQ(errorOf({"call:noParenthesis"}), "step 1 (argument 1): malformed call step call:noParenthesis");
    EXPECT_EQ(errorOf({"spin:Key"}), "step 1 (argument 1): malformed spin step spin:Key");
    EXPECT_EQ(errorOf({"view:"}), "step 1 (argument 1): unknown step view:");
    EXPECT_EQ(errorOf({"fit:8"}), "step 1 (argument 1): unknown step fit:8");
    // Attributes end at the first step, even when that step is quit.
    EXPECT_EQ(errorOf({"quit", "order=42"}), "step 2 (argument 2): unknown step order=42");
    EXPECT_EQ(errorOf({"--timeout", "soon"}),
              "argument 1: --timeout needs a whole number of seconds, not soon");
    EXPECT_EQ(errorOf({"--timeout"}), "argument 1: --timeout needs seconds");
}

// Points the XDG folders and QUORVANE_ROOT into a temporary folder. The variables are set while
// the fixture is constructed and the folders made in SetUp, both before a test body makes its
// window.
class PelkoHostWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hostApplication();
        std::filesystem::create_directories(folder.path() / "run");
        // XDG_RUNTIME_DIR has to be open to its owner alone; Qt complains about a folder with
        // wider permissions.
        std::filesystem::permissions(folder.path() / "run", std::filesystem::perms::owner_all);
        std::filesystem::create_directories(folder.path() / "root" / "conf");
    }

    // Declared first: the members below ask it for their paths as they are made, and it is
    // destroyed after them.
    KTV::test::TempFolder folder{"PelkoHostWindow"};
    KTV::test::ScopedEnv data{"XDG_DATA_HOME", folder.file("data")};
    KTV::test::ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.file("run")};
    KTV::test::ScopedEnv config{"XDG_CONFIG_HOME", folder.file("config")};
    KTV::test::ScopedEnv root{"QUORVANE_ROOT", folder.file("root")};
    KTV::test::ScopedEnv debug{"3DAREVER_DEBUG", "no"};
};

TEST_F(PelkoHostWindow, AttributesReachTheProperties)
{
    std::unique_ptr<pelko::PelkoMainWindow> window(
        pelko::host::makeWindow(pelko::host::parseCommandLine(
                                    {"HOST=orders.example", "AUTHKEY=key", "AllowEditor=yes", "numbering=EU"})
                                    .attributes));
    EXPECT_EQ(window->hostProperty(), "orders.example");
    EXPECT_EQ(window->authKeyProperty(), "key");
    EXPECT_EQ(window->allowEditorProperty(), "yes");
    EXPECT_EQ(window->numberingProperty(), "EU");
    EXPECT_EQ(window->parameter("authKey"), "key");
    EXPECT_EQ(window->parameters().at("authkey"), "key");
}

TEST_F(PelkoHostWindow, StepsCallSlotsByNameAndCount)
{
    std::unique_ptr<pelko::PelkoMainWindow> window(pelko::host::makeWindow({}));
    pelko::host::Step call{pelko::host::Step::Kind::Call, "setErrorMessage", {"Stop here"}};
    pelko::host::runStep(*window, call);
    EXPECT_EQ(window->findChild<QLabel*>("loadError")->text(), "Stop here");

    const auto failure = [&window](const pelko::host::Step& step)
    {
        try
        {
            pelko::host::runStep(*window, step);
        }
        catch (const std::runtime_error& e)
        {
            return std::string(e.what());
        }
        return std::string();
    };
    using Kind = pelko::host::Step::Kind;
    EXPECT_EQ(failure({Kind::Call, "setErrorMessage", {"a", "b"}}),
              "no slot setErrorMessage with 2 arguments");
    EXPECT_EQ(failure({Kind::Call, "noSuchSlot", {}}), "no slot noSuchSlot with 0 arguments");
    // A defaulted argument may be left out.
    EXPECT_EQ(failure({Kind::Call, "toggleCrownHeatMap", {"false"}}), "");
    // This box exists, so the step gets as far as the number; the next one fails before its value
    // is looked at.
    EXPECT_EQ(failure({Kind::Spin, "Margin.Width.Mesial", {"many"}}), "spin value many is no number");
    EXPECT_EQ(failure({Kind::Spin, "No.Such.Key", {"1"}}), "no spin box No.Such.Key on the current panel");
    EXPECT_EQ(failure({Kind::Action, "Fly Away", {}}), "no action Fly Away");
    EXPECT_EQ(failure({Kind::View, "SideView", {}}), "no predefined view SideView");
    // The number is global to the process, so the old value is put back below for the tests that
    // follow; zero stands for no active tooth.
    const int active = KTV::activeToothNumber.exchange(0);
    EXPECT_EQ(failure({Kind::View, "OcclusalView", {}}), "view OcclusalView needs an active tooth");
    KTV::activeToothNumber = active;
    EXPECT_EQ(failure({Kind::Fit, "", {}}), "fit needs an open case");
    EXPECT_EQ(failure({Kind::Spin, "Margin.Width.Mesial", {"0.5"}}), "");
}

} // namespace

// The steps start at the load's last progress broadcast, whose other receiver repaints the load page
// through processEvents while the window is still opening: they must wait until the opening returned.
TEST(PelkoHostIdle, WorkWaitsForTheLoopNotANestedProcessEvents)
{
    QApplication& application = hostApplication();
    std::vector<std::string> order;
    // Started from a timer so that the call happens inside the running loop. The two nested
    // processEvents calls give the work its chance to run too early; the order would then be
    // opening, steps, opened.
    QTimer::singleShot(0, &application,
                       [&]
                       {
                           order.push_back("opening");
                           pelko::host::runWhenIdle(&application, [&] { order.push_back("steps"); });
                           QCoreApplication::processEvents();
                           QCoreApplication::processEvents();
                           order.push_back("opened");
                       });
    // Nothing is left to do until this timer fires, so the loop has to block before it, and that
    // starts the steps. It also ends the test when they never start.
    QTimer::singleShot(200, &application, [&] { application.exit(0); });
    application.exec();
    EXPECT_EQ(order, (std::vector<std::string>{"opening", "opened", "steps"}));
}

namespace
{

// A thread running its event loop, with an object of its own that the test queues calls to.
class LoopThread
{
public:
    // The object is made on the test's thread and moved over, so calls queued to it run in the new
    // thread's loop.
    LoopThread()
    {
        m_thread.start();
        m_object.moveToThread(&m_thread);
    }
    // Destroying a QThread that still runs aborts the program, so the loop is ended and waited for
    // first. A queued call that never returns would hang here.
    ~LoopThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    void queue(std::function<void()> call)
    {
        QMetaObject::invokeMethod(&m_object, call, Qt::QueuedConnection);
    }
    QThread& thread() { return m_thread; }

private:
    QThread m_thread;
    QObject m_object;
};

} // namespace

// The steps' requests run on the order server's worker after them: the host waits until the
// calls queued before have run (a slow one too), no longer than it is given; a thread that is
// stopped ends after the call it runs.
TEST(PelkoHostWorker, WaitsForTheCallsQueuedBeforeAndStopsAfterTheRunningOne)
{
    hostApplication();
    LoopThread worker;
    std::atomic<int> done{0};
    // Three calls of 100 milliseconds each: the wait has to last about 300, and a return before
    // that would leave done below 3.
    for (int i = 0; i < 3; ++i)
        worker.queue(
            [&done]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                ++done;
            });
    EXPECT_TRUE(pelko::host::waitForQueuedCalls(worker.thread(), 30000));
    EXPECT_EQ(done.load(), 3);

    std::atomic<bool> release{false};
    worker.queue(
        [&release]
        {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    // The marker is queued behind the blocked call, so the 200 milliseconds run out before it gets
    // its turn.
    EXPECT_FALSE(pelko::host::waitForQueuedCalls(worker.thread(), 200)) << "a call still runs";
    // The quit is asked for here but takes effect only when the call returns, so this wait runs
    // out too.
    EXPECT_FALSE(pelko::host::stopThread(worker.thread(), 200)) << "a call still runs";
    release = true;
    EXPECT_TRUE(pelko::host::stopThread(worker.thread(), 30000));
    // A finished thread is turned down at once, without using the 200 milliseconds.
    EXPECT_FALSE(pelko::host::waitForQueuedCalls(worker.thread(), 200)) << "a stopped thread runs nothing";
}

namespace
{

// A loopback TCP port: listening without ever answering, or closed (nothing listens there).
class LoopbackPort
{
public:
    // Binding to port 0 lets the system choose a free port, and getsockname then tells which one.
    // A closed port is obtained the same way and released again, which leaves a number where a
    // connection is refused.
    explicit LoopbackPort(bool listening)
    {
        // Close-on-exec keeps the programs started later from inheriting the socket.
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The system completes connections to a listening socket even though nobody accepts them,
        // so a client gets through and then waits for an answer.
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            (listening && ::listen(m_socket, 16) != 0))
            ADD_FAILURE() << "no loopback port";
        m_port = ntohs(address.sin_port);
        if (!listening)
        {
            ::close(m_socket);
            m_socket = -1;
        }
    }
    ~LoopbackPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// A child process with its standard output and errors in a file; stopped by the destructor.
class Program
{
public:
    // Starts the program at the path in the first argument; execv does not search PATH. If it
    // cannot be started, the child ends with 127, and wait() reports that.
    Program(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
            const std::filesystem::path& output)
    {
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        // An empty value removes the variable, so the map can also clear what the test process
        // inherited, as it does with QUORVANE_APP below.
        for (const auto& [name, value] : environment)
            value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
        const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 1);
        ::dup2(file, 2);
        // The pointers refer to the strings in arguments, which stay alive until execv replaces
        // the process; the list must end with a null pointer.
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ~Program()
    {
        // Only a real child is signalled: after wait() the id is -1, and kill with -1 would reach
        // every process the user may signal.
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // The exit status, 128 + the signal for one that ended by a signal.
    int wait()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        // The child is reaped and its number may be given to another process, so the destructor
        // must not use it again.
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t m_pid = -1;
};

} // namespace

// Before the case opened, the host ends on its own when the order server cannot be reached or has
// no case for the order, and at its timeout when the server never answers (its worker still
// waiting in the request).
TEST(PelkoHostProgram, EndsWhenTheOrderServerCannotBeReachedAnswersNothingOrHasNoCase)
{
    KTV::test::TempFolder folder("PelkoHostProgram");
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(folder.path() / "run");
    std::filesystem::permissions(folder.path() / "run", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(folder.path() / "root");
    const std::map<std::string, std::string> environment = {{"XDG_DATA_HOME", data.string()},
                                                            {"XDG_CONFIG_HOME", folder.file("config")},
                                                            {"XDG_CACHE_HOME", folder.file("cache")},
                                                            {"XDG_RUNTIME_DIR", folder.file("run")},
                                                            {"3DAREVER_DEBUG", "no"},
                                                            {"QUORVANE_APP", ""}};

    // An order server with no files: its version, no order.
    std::filesystem::create_directories(folder.path() / "served");
    const std::filesystem::path serverLines = folder.path() / "server.txt";
    Program server({KTV_ORDERSERVER, "--root", folder.file("served"), "--session", "s", "--seconds", "120"},
                   {{"TMPDIR", folder.path().string()}}, serverLines);
    std::string port, ca;
    // The server writes its port and ca lines into the file while it runs, so the file is read
    // again every 10 milliseconds, up to 3000 times: about 30 seconds.
    for (int tries = 0; tries < 3000 && (port.empty() || ca.empty()); ++tries)
    {
        std::ifstream lines(serverLines);
        for (std::string line; std::getline(lines, line);)
        {
            if (line.rfind("port ", 0) == 0)
                port = line.substr(5);
            if (line.rfind("ca ", 0) == 0)
                ca = line.substr(3);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(port.empty()) << KTV::test::TempFolder::read(serverLines.string());
    std::filesystem::create_directories(data / "quorvane" / "CorvelTech" / "3D Arever");
    std::ofstream(data / "quorvane" / "CorvelTech" / "3D Arever" / "defaults.txt")
        << "*HttpRequest*CAFile: " << ca << "\n";

    // Both stay in scope for the whole loop: the silent port must go on listening while its host
    // waits.
    const LoopbackPort closed(false), silent(true);
    // The 60 second limits leave the host time to end on its own with status 5. The silent port
    // gives no answer, so there the timeout ends the run after 1 second with status 4.
    const struct
    {
        const char* what;
        std::string host;
        const char* timeout;
        int status;
        std::string message;
    } cases[] = {
        {"nothing listens", "127.0.0.1:" + std::to_string(closed.port()), "60", 5,
         "pelko-host: the order server 127.0.0.1:" + std::to_string(closed.port()) + " cannot be reached\n"},
        {"no answer", "127.0.0.1:" + std::to_string(silent.port()), "1", 4,
         "pelko-host: timed out after 1 seconds before the case opened\n"},
        {"no case", "127.0.0.1:" + port, "60", 5,
         "pelko-host: the order server 127.0.0.1:" + port + " answered no case: No order XML for order 42\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::filesystem::path output = folder.path() / "host.txt";
        // The quit step would end the run with 0 if a case did open, which the status check below
        // would catch.
        Program host(
            {KTV_PELKO_HOST, "--timeout", c.timeout, "host=" + c.host, "order=42", "session=s", "quit"},
            environment, output);
        EXPECT_EQ(host.wait(), c.status);
        const std::string written = KTV::test::TempFolder::read(output.string());
        EXPECT_NE(written.find(c.message), std::string::npos)
            << written.substr(written.size() > 3000 ? written.size() - 3000 : 0);
    }
}
