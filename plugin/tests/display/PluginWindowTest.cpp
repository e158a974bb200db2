// The plug-in window: its process set-up (standard output log, host attribute), construction, the
// checks of the first show, approval and close questions through scripted dialogs, the case-state
// rule of Save, the proxy login and the editor events that need no open case.
#include "plugin/PelkoMainWindow.h"

#include "TempFolder.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/RestorationType.h"
#include "editor/3DWidgets/HandleKind.h"
#include "editor/3DWidgets/SRCAbutmentHandleWidget.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/LoadProgressCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetComponentViewPropertyCommand.h"
#include "editor/base/SetPredefinedViewCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "net/ostrel/OstrelClient.h"
#include "plugin/HandleSets_p.h"
#include "plugin/HiddenTabWidget.h"
#include "plugin/PelkoCase.h"
#include "plugin/PelkoCaseEditor.h"
#include "plugin/PelkoDialogs.h"
#include "plugin/PelkoEditInterface.h"
#include "plugin/PelkoLoadUi.h"
#include "plugin/PelkoNetworkController.h"
#include "plugin/PelkoOstrelClientThread.h"
#include "plugin/PelkoStandardAbutmentEditor.h"
#include "plugin/PelkoTooth.h"
#include "plugin/PelkoViewInterface.h"
#include "plugin/UiText.h"
#include "plugin/WindowSetup_p.h"
#include "plugin/tests/display/WindowTestSupport.h"
#include "services/Environment.h"
#include "services/tests/SettingsTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using KTV::test::ScopedEnv;

// Private folders of the test: data, runtime and Qt settings below one temporary folder.
struct WindowFolders
{
    // The members are set in the order they are declared, so the temporary folder exists before
    // the three variables point into it. On destruction the order turns round and the folder goes
    // last. Keep `folder` first when adding members.
    WindowFolders()
        : folder("PluginWindow"), data("XDG_DATA_HOME", folder.file("data")),
          runtime("XDG_RUNTIME_DIR", folder.file("run")), config("XDG_CONFIG_HOME", folder.file("config"))
    {
        fs::create_directories(folder.path() / "run");
        // The XDG rules want a runtime folder that nobody but its owner can enter, and Qt checks
        // this when it looks the folder up. The data and config folders carry no such demand and
        // are not prepared here.
        fs::permissions(folder.path() / "run", fs::perms::owner_all);
    }
    KTV::test::TempFolder folder;
    ScopedEnv data;
    ScopedEnv runtime;
    ScopedEnv config;
};

// Reads the whole file unchanged. A file that does not exist gives an empty string instead of an
// error, so a search for a logged line then simply finds nothing, which is what a row without
// redirection expects.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The log grows from row to row, so the row "no" has to come first: its text "line for no" is also
// the start of the text logged for "no " and would be found if that row had already run.
TEST(WindowSetup, StandardOutputGoesToTheLogUnlessDebugIsExactlyNo)
{
    WindowFolders folders;
    const std::string log = pelko::detail::standardOutputLog();
    // Redirection fails when this folder is missing, so the rows that expect true need it made
    // beforehand.
    fs::create_directories(fs::path(log).parent_path());
    struct Row
    {
        const char* value; // null: unset
        bool redirected;
    };
    for (const Row& row :
         {Row{"no", false}, Row{"NO", true}, Row{"no ", true}, Row{nullptr, true}, Row{"", true}})
    {
        // A null value stands for an unset variable and takes its own branch, because setenv needs
        // a real string. Unset and empty are separate rows, and both must lead to redirection.
        if (row.value)
            ::setenv("3DAREVER_DEBUG", row.value, 1);
        else
            ::unsetenv("3DAREVER_DEBUG");
        const bool redirected = pelko::detail::redirectStandardOutput();
        std::printf("line for %s\n", row.value ? row.value : "unset");
        // printf keeps its text in a buffer. Without the flush the line could be written after the
        // output has been restored and would miss the log.
        std::fflush(stdout);
        // Output is restored before the checks, so that a failure message of the test goes to the
        // console and not into the log under test.
        pelko::detail::restoreStandardOutput();
        EXPECT_EQ(redirected, row.redirected) << (row.value ? row.value : "unset");
        const bool logged = readText(log).find(std::string("line for ") +
                                               (row.value ? row.value : "unset")) != std::string::npos;
        EXPECT_EQ(logged, row.redirected) << (row.value ? row.value : "unset");
    }
    ::unsetenv("3DAREVER_DEBUG");
}

// Tests both sides of the limit. A log of exactly the limit is kept and appended to; one byte more
// and it is emptied before the new text is written.
TEST(WindowSetup, LogAboveTheLimitIsEmptiedFirst)
{
    WindowFolders folders;
    const std::string log = pelko::detail::standardOutputLog();
    fs::create_directories(fs::path(log).parent_path());
    ::unsetenv("3DAREVER_DEBUG");
    for (const std::uintmax_t size :
         {pelko::detail::kStandardOutputLimit, pelko::detail::kStandardOutputLimit + 1})
    {
        {
            // resize_file needs an existing file, so an empty one is made first. In the second
            // round this also drops what the first round left behind. The inner block closes the
            // stream before the size is changed.
            std::ofstream out(log, std::ios::binary | std::ios::trunc);
        }
        fs::resize_file(log, size);
        ASSERT_TRUE(pelko::detail::redirectStandardOutput());
        std::printf("tail\n");
        std::fflush(stdout);
        pelko::detail::restoreStandardOutput();
        // "tail\n" is 5 bytes. At the limit the old content stays and the file ends at size + 5;
        // at limit + 1 the old content is dropped and just the 5 new bytes remain.
        const std::uintmax_t expected = size > pelko::detail::kStandardOutputLimit ? 5 : size + 5;
        EXPECT_EQ(fs::file_size(log), expected) << size;
    }
    // Without its logs folder nothing is redirected (the folder is not made).
    fs::remove_all(fs::path(log).parent_path());
    EXPECT_FALSE(pelko::detail::redirectStandardOutput());
}

TEST(WindowSetup, HostAttributeIsAHostNameWithAnOptionalPort)
{
    struct Row
    {
        const char* host;
        bool accepted;
    };
    const Row rows[] = {{"orders.example.com", true},
                        {"www.Example.com:8443", true},
                        {"127.0.0.1", true},
                        {"127.0.0.1:65535", true},
                        {"[::1]:443", true},
                        {"localhost", true},
                        {"", false},
                        {"https://orders.example", false},
                        {"orders.example/api", false},
                        {"user@orders.example", false},
                        {"orders.example?x=1", false},
                        {"orders.example#top", false},
                        {"orders example", false},
                        {"orders.example:0", false},
                        {"orders.example:70000", false},
                        {"orders.example:", false},
                        {"-orders.example", false},
                        {"[::1", false},
                        {"[zz]:80", false},
                        {"orders..example", false}};
    for (const Row& row : rows)
        EXPECT_EQ(pelko::detail::isHostAttribute(row.host), row.accepted) << row.host;
}

// Dialogs that answer from a queue and record what they were asked.
class ScriptedDialogs : public pelko::PelkoDialogs
{
public:
    // The window asks its questions through whichever dialogs object is installed. The destructor
    // takes this one out again, so no pointer to a destroyed object stays behind.
    ScriptedDialogs() { install(this); }
    ~ScriptedDialogs() override { install(nullptr); }

    // Writes the question down as one line and answers with the next queued number, which is the
    // index of the pressed button. Text "T", addition "I" and the buttons Save and Cancel with
    // Cancel as default give "T | I [Save,Cancel*]".
    int message(QWidget*, Icon, const QString& title, const QString& text, const QString& informative,
                const std::vector<Button>& buttons, int defaultButton) override
    {
        std::string line = text.toStdString();
        if (!informative.isEmpty())
            line += " | " + informative.toStdString();
        line += " [";
        // The star marks the default button. When defaultButton matches no index, no star appears,
        // which is how the tests recognise a question without a default.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            line += (i ? "," : "") + buttons[i].text.toStdString() + (int(i) == defaultButton ? "*" : "");
        line += "]";
        EXPECT_EQ(title.toStdString(), "QUORVANE 3D Arever");
        asked.push_back(line);
        // An unplanned question returns -1, a number no button has, instead of blocking the run.
        // It is still recorded, so a test that compares `asked` notices it.
        if (answers.empty())
            return -1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // A null string is also what Qt's own file dialog returns when the user cancels, so a save
    // through this dialog counts as cancelled.
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }

    // Answers are used from the front. One that is left over would go to the next question, so the
    // tests assign a whole new queue before each step.
    std::deque<int> answers;
    std::vector<std::string> asked;
};

// Looks a label up by its id, so that the expected dialog lines are built from the same texts as
// the window's and do not depend on the wording.
std::string text(const char* id)
{
    return pelko::uiText(id).toStdString();
}

// Kept outside the fixture because the browser opener set in SetUp captures nothing. It therefore
// lives on between tests and has to be cleared in SetUp.
std::vector<std::string> openedUrls;

class Window : public ::testing::Test
{
protected:
    // Builds the surroundings but no window, so a test can still change the environment before it
    // calls make(). The application object comes first, since Qt widgets cannot be created without
    // one.
    void SetUp() override
    {
        pelko::test::windowApplication();
        fs::create_directories(folders.folder.path() / "root" / "conf");
        root = std::make_unique<ScopedEnv>("QUORVANE_ROOT", folders.folder.file("root"));
        // The value "no" turns the redirection of standard output off. Otherwise constructing a
        // window would send the test's own reports to the log file.
        debug = std::make_unique<ScopedEnv>("3DAREVER_DEBUG", "no");
        openedUrls.clear();
        pelko::detail::setBrowserOpener([](const QUrl& url)
                                        { openedUrls.push_back(url.toString().toStdString()); });
    }
    void TearDown() override
    {
        // The worker outlives the window: let it finish the requests it holds before the process ends.
        if (window && window->networkController())
        {
            // A last connection test is given to the worker as a marker, and the loop waits until
            // it is answered. Success, failure and a demand for a proxy login all count, as the
            // point is that an answer came and not which one.
            pelko::PelkoOstrelClientThread* worker = window->networkController()->workerThread();
            // The receiver lives in this thread, so a signal from the worker's thread is queued
            // and its lambda runs inside processEvents below. The connections end with this
            // object, so no later signal can write to `idle` after the block is left.
            QObject context;
            bool idle = false;
            const auto done = [&idle] { idle = true; };
            QObject::connect(worker, &pelko::PelkoOstrelClientThread::connectionOk, &context, done);
            QObject::connect(worker, &pelko::PelkoOstrelClientThread::connectionFailed, &context, done);
            QObject::connect(worker, &pelko::PelkoOstrelClientThread::proxyAuthRequired, &context, done);
            worker->testConnection();
            // The time limit of 30 seconds keeps a worker that does not answer from hanging the
            // whole test run. The loop has to process events, as a queued answer would otherwise
            // not arrive.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!idle && std::chrono::steady_clock::now() < end)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // The window goes while the scripted dialogs and the browser opener are still in place, so
        // anything it does on its way out still meets the test's replacements.
        window.reset();
        pelko::detail::setBrowserOpener(nullptr);
    }

    // Builds the window as a page would, with the page attributes as arguments. The 0 before the
    // last argument makes the kind that closes without questions;
    // StandAloneWindowAsksBeforeClosing passes 1 there and so cannot use this helper.
    void make(unsigned int order = 0, const std::string& host = "", const std::string& session = "",
              const std::string& authKey = "", const std::string& numbering = "")
    {
        window = std::make_unique<pelko::PelkoMainWindow>(nullptr, order, host, "yes", numbering, session,
                                                          authKey, 0, 0);
        // Recording starts after construction, because a new window replaces the command bus. A
        // handler registered earlier would sit on the old one.
        recordBus();
    }
    // Records the progress and the worker's requests of the window.
    void recordBus()
    {
        brandel::CommandManager::current()->registerHandler<brandel::LoadProgressCommand>(
            "TestProgress", [this](float value) { progress.push_back(value); });
        pelko::PelkoOstrelClientThread* worker = networkController()->workerThread();
        // The window is the receiver of these connections although the lambdas write to the
        // fixture. The worker outlives the window, so connections without that tie would pile up
        // and a second window's requests would be recorded twice.
        QObject::connect(worker, &pelko::PelkoOstrelClientThread::doComment, window.get(),
                         [this](uint order, QString subject, QString body)
                         {
                             requests.push_back("comment " + std::to_string(order) + " " +
                                                subject.toStdString() + ": " + body.toStdString());
                         });
        QObject::connect(worker, &pelko::PelkoOstrelClientThread::doApproveDesign, window.get(),
                         [this](uint order) { requests.push_back("approve " + std::to_string(order)); });
        QObject::connect(worker, &pelko::PelkoOstrelClientThread::doTestConnection, window.get(),
                         [this] { requests.push_back("test connection"); });
        QObject::connect(worker, &pelko::PelkoOstrelClientThread::doAddImage, window.get(),
                         [this](uint order, QString path)
                         {
                             // Just the file name is kept, so the expected text does not depend on
                             // the folder the picture was written to.
                             requests.push_back("image " + std::to_string(order) + " " +
                                                fs::path(path.toStdString()).filename().string());
                         });
    }
    pelko::PelkoNetworkController* networkController() { return window->networkController(); }

    // Reaches a slot by its name, whatever its access level. The direct connection runs it before
    // invokeMethod returns, so its effects can be checked on the next line. A misspelt name fails
    // the assertion, but that ends this helper and not the calling test.
    void call(const char* slot)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), slot, Qt::DirectConnection));
    }
    // The argument is what Q_ARG makes: a type name with a value. The name must match the slot's
    // parameter type, or the slot is not found.
    template <class A> void call(const char* slot, A argument)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), slot, Qt::DirectConnection, argument));
    }
    template <class A, class B> void call(const char* slot, A first, B second)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), slot, Qt::DirectConnection, first, second));
    }

    std::string loadError()
    {
        auto* label = window->findChild<QLabel*>("loadError");
        // A missing label gives "?", so that it cannot be mistaken for an empty message, which
        // means that no error is shown.
        return label ? label->text().toStdString() : "?";
    }
    // The save, approve and revert actions of the three panels: "S" enabled save, "A" enabled
    // approve, "R" enabled revert, "-" disabled, per panel.
    std::string actionStates()
    {
        std::string states;
        for (pelko::PelkoEditInterface* panel : window->findChildren<pelko::PelkoEditInterface*>())
        {
            // The actions are found by their place in the toolbar: 0 approve, 2 save and 3 revert;
            // place 1 is not looked at. An action inserted before one of these shifts the result.
            // With save alone enabled on all three panels the text is "-S- -S- -S- ", with a blank
            // at the end.
            const QList<QAction*> actions = panel->findChild<QToolBar*>()->actions();
            states += actions.at(0)->isEnabled() ? "A" : "-";
            states += actions.at(2)->isEnabled() ? "S" : "-";
            states += actions.at(3)->isEnabled() ? "R" : "-";
            states += " ";
        }
        return states;
    }

    WindowFolders folders;
    std::unique_ptr<ScopedEnv> root;
    std::unique_ptr<ScopedEnv> debug;
    ScriptedDialogs dialogs;
    // The bus and worker recorders write into the two vectors below, which would be destroyed
    // before this pointer. TearDown therefore resets the window explicitly while they still exist.
    std::unique_ptr<pelko::PelkoMainWindow> window;
    std::vector<float> progress;
    std::vector<std::string> requests;
};

TEST_F(Window, ConstructionPreparesTheProcess)
{
    ::unsetenv("QUORVANE_APP");
    // QUORVANE_APP was unset just before, so the value found after this line can only come from
    // the constructor. No show() is needed for any of the checks that follow.
    make();
    EXPECT_EQ(window->getVersion(), "77938");
    brandel::CommandManager* first = brandel::CommandManager::current();
    ASSERT_NE(first, nullptr);
    // The list has to be exactly this one name. The recorder from recordBus does not appear in it,
    // since it listens for a different command type.
    EXPECT_EQ(first->receivers(brandel::CommandManager::typeName<brandel::NotifyEventCommand>()),
              (std::vector<std::string>{"Pelko"}));
    EXPECT_EQ(KTV::getEnv("QUORVANE_APP"), "3D Arever");
    // A root that is already set is kept and not replaced by the constructor.
    EXPECT_EQ(KTV::getEnv("QUORVANE_ROOT"), folders.folder.file("root"));
    // Two folders are in play: this one under "quorvane/CorvelTech" and the data folder below
    // under "Corvel Tech", written with a blank. They are different places, and each variable must
    // name its own.
    EXPECT_EQ(KTV::getEnv("QUORVANE_PUBLIC"), folders.folder.file("data") + "/quorvane/CorvelTech");
    EXPECT_EQ(KTV::getEnv("3DAREVER_CASTPATH"),
              folders.folder.file("data") + "/quorvane/CorvelTech/3D Arever");
    // The domain layer reads the case's side files where the data manager stores them.
    EXPECT_EQ(KTV::getEnv("QUORVANE_DATA_DIR"), folders.folder.file("data") + "/Corvel Tech/");
    // Compared with Qt's own answer as well, because QUORVANE_DATA_DIR must be the very folder
    // that code using QStandardPaths arrives at. Both follow XDG_DATA_HOME, which the fixture
    // points into the temporary folder.
    EXPECT_EQ(QString::fromStdString(KTV::getEnv("QUORVANE_DATA_DIR")),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Corvel Tech/");
    EXPECT_TRUE(fs::is_directory(KTV::getEnv("QUORVANE_DATA_DIR")));
    EXPECT_EQ(brandel::SessionData::getInstance().interactionStyle, "InteractionStyleGrellan");

    auto* tabs = window->findChild<pelko::HiddenTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Standard");
    EXPECT_EQ(tabs->tabText(2), "Conus");
    // isVisibleTo tells whether the editor would show once the window does. A plain isVisible
    // would be false here in any case, as the window itself has not been shown.
    EXPECT_FALSE(tabs->parentWidget()->isVisibleTo(window.get()));
    EXPECT_EQ(window->frameStyle() & QFrame::Shape_Mask, QFrame::Box);

    // A second window replaces the bus and registers again.
    pelko::PelkoMainWindow second(nullptr, 0, "", "", "", "", "", 0, 0);
    // `first` is not used from here on, since the bus it pointed to has been replaced. Finding
    // "Pelko" exactly once shows that the second window registered on the new bus and did not add
    // to an old list.
    EXPECT_NE(brandel::CommandManager::current(), nullptr);
    EXPECT_EQ(brandel::CommandManager::current()->receivers(
                  brandel::CommandManager::typeName<brandel::NotifyEventCommand>()),
              (std::vector<std::string>{"Pelko"}));
}

TEST_F(Window, OrderZeroSetsNoOverrideAndLeavesTheEnvironmentChoice)
{
    ScopedEnv environment("QUORVANE_ENV", "");
    // With order 0 the other page values are dropped too: the host is given here, yet its
    // parameter reads empty. The environment choice also stays as it was.
    make(0, "orders.example", "s", "k");
    EXPECT_EQ(window->parameter("host"), "");
    EXPECT_EQ(KTV::getEnv("QUORVANE_ENV"), "");
    window.reset();
    make(42, "orders.example", "session", "key", "EU");
    // The order is passed as a number but is read back as text, like the other page values.
    EXPECT_EQ(window->parameter("order"), "42");
    EXPECT_EQ(window->parameter("host"), "orders.example");
    EXPECT_EQ(window->parameter("numbering"), "EU");
    EXPECT_EQ(window->parameter("authKey"), "key");
}

// The first show's checks end on the load page; a host attribute that is not a host name is refused.
TEST_F(Window, FirstShowChecksThePageValues)
{
    struct Row
    {
        std::string host, order, session, authKey, error;
    };
    // Each row spoils one value and leaves the others usable, so the message shows which check
    // refused it. In the last row session and authorisation key are both empty; the key alone
    // would be enough, as the next test shows.
    const std::vector<Row> rows = {
        {"", "42", "s", "", "No hostname given"},
        {"orders.example/steal", "42", "s", "", "The page attribute host is not a host name"},
        {"user@orders.example", "42", "s", "", "The page attribute host is not a host name"},
        {"https://orders.example", "42", "s", "", "The page attribute host is not a host name"},
        {"orders.example", "", "s", "", "No case number given"},
        {"orders.example", "42", "", "", "Invalid session"},
    };
    for (const Row& row : rows)
    {
        // The checks belong to the first show of a window, so every row needs a new one. The
        // overrides must be in place before show() for the same reason.
        make();
        window->setOverride("host", row.host);
        window->setOverride("order", row.order);
        window->setOverride("session", row.session);
        window->setOverride("authKey", row.authKey);
        requests.clear();
        window->show();
        EXPECT_EQ(loadError(), row.error) << row.host << " " << row.order;
        // A refused value must stop the start before the worker is given anything to do.
        EXPECT_TRUE(requests.empty()) << row.error;
        EXPECT_EQ(window->windowTitle(), "QUORVANE 3D Arever");
        window.reset();
    }
}

TEST_F(Window, FirstShowPicksTheEnvironmentAndTestsTheConnection)
{
    for (const std::string host : {"WWW.orders.example", "orders.example:8443"})
    {
        make();
        window->setOverride("host", host);
        window->setOverride("order", "42");
        // The session is left empty on purpose: the authorisation key alone passes the login
        // check.
        window->setOverride("authKey", "key-only");
        window->show();
        EXPECT_EQ(KTV::getEnv("QUORVANE_ENV"), host.find("WWW") == 0 ? "production" : "test");
        EXPECT_EQ(requests, (std::vector<std::string>{"test connection"}));
        EXPECT_EQ(progress, (std::vector<float>{0.1f, 0.1f}));
        EXPECT_EQ(loadError(), "");
        EXPECT_EQ(KTV::OstrelClient::getInstance()->getServerUrl(), "https://" + host);
        // A second show starts nothing again.
        window->hide();
        requests.clear();
        window->show();
        EXPECT_TRUE(requests.empty());
        window.reset();
        // A new window does not clear the fixture's records, so the loop does, or the second host
        // would be compared with the entries of both rounds.
        progress.clear();
        requests.clear();
    }
}

TEST_F(Window, ApprovalWithoutChangeRequest)
{
    make(42, "orders.example", "s");
    // Answer 0 presses the first button, approve. The size of `asked` is asserted and not just
    // expected, because the next line reads its first entry.
    dialogs.answers = {0};
    call("approveDesign");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], text("pelko_approve_restoration_design") + " | " +
                                    text("pelko_approve_design_question") + " [" + text("pelko_approve") +
                                    "," + text("grellan_cancel") + "]");
    // No case is loaded here, and the request carries order 0 although the page attribute says 42.
    EXPECT_EQ(requests, (std::vector<std::string>{"approve 0"}));
    EXPECT_EQ(progress, (std::vector<float>{0.1f}));

    // The server's answer: the notice, then the close question (cancelled); the web address opens.
    dialogs.answers = {0, 1};
    // The server's answer is played by calling the slot directly. Answer 0 closes the notice
    // through its button, which brings up the close question; answer 1 cancels that, so the window
    // stays and can be examined.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "designApproved", Qt::DirectConnection,
                                          Q_ARG(uint, 0), Q_ARG(QString, "https://lab.example/case/42")));
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[1], text("pelko_confirm_approval") + " [" + text("pelko_close_editor") + "*]");
    EXPECT_EQ(dialogs.asked[2], text("pelko_close_editor_question") + " [" + text("pelko_close_editor") +
                                    "*," + text("grellan_cancel") + "]");
    EXPECT_EQ(openedUrls, (std::vector<std::string>{"https://lab.example/case/42"}));
    // After the approval, approve and revert are off on all three panels. Save keeps the state it
    // had at the start, since nothing in this test changed validity or modification.
    EXPECT_EQ(actionStates(), "-S- -S- -S- ");
    EXPECT_FALSE(window->findChild<pelko::PelkoViewInterface*>()->isEditButtonVisible());

    // Only web addresses with a host are opened.
    for (const char* url :
         {"HTTPS://lab.example", "http://", "httpx://lab.example", "javascript:alert(1)", "https://user@/x"})
    {
        dialogs.answers = {-1};
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "designApproved", Qt::DirectConnection,
                                              Q_ARG(uint, 0), Q_ARG(QString, url)));
    }
    // The one entry is the address opened earlier in this test; none of the five in the loop may
    // add to it.
    EXPECT_EQ(openedUrls.size(), 1u);
}

TEST_F(Window, ApprovalOfAModifiedDesignSavesFirst)
{
    make(42, "orders.example", "s");
    call("caseModified");
    // Answer 1 is Cancel, which is also the default here. Nothing may be sent, and the change must
    // still count as unsaved so that the second attempt asks again.
    dialogs.answers = {1};
    call("approveDesign");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], text("pelko_have_unsaved_changes") + " | " + text("pelko_how_to_proceed") +
                                    " [" + text("pelko_save_and_approve") + "," + text("grellan_cancel") +
                                    "*]");
    EXPECT_TRUE(requests.empty());
    dialogs.answers = {0};
    call("approveDesign");
    // The save and the approval happen in the same call, with no second question in between.
    EXPECT_EQ(requests, (std::vector<std::string>{"approve 0"}));
    // The approved notice now tells of the change.
    dialogs.answers = {-1};
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "designApproved", Qt::DirectConnection,
                                          Q_ARG(uint, 0), Q_ARG(QString, "")));
    // The notice has another text than in the test without changes: the window remembers that the
    // approved design was modified.
    EXPECT_EQ(dialogs.asked.back(),
              text("pelko_confirm_approve_change") + " [" + text("pelko_close_editor") + "*]");
}

TEST_F(Window, ChangeRequestSendsTheCommentAndLocksTheEditor)
{
    make(42, "orders.example", "s");
    // The picture is sent at once, while the comment waits for screenshotSent. Together the two
    // calls turn the comment into a change request, which alters the questions that approveDesign
    // asks.
    call("sendScreenshot", Q_ARG(QString, "Lower the margin, please"));
    call("screenshotSent");
    EXPECT_EQ(requests, (std::vector<std::string>{"image 0 screenshot.png",
                                                  "comment 0 3D Arever comment: Lower the margin, please"}));
    requests.clear();

    // Unsaved changes: cancelling the save question ends everything, no comment goes out.
    call("caseModified");
    // Answer 1 cancels. The question offers plain "save" here and not "save and approve", since
    // with a change request it is not yet settled that the design will be approved.
    dialogs.answers = {1};
    call("approveDesign");
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], text("pelko_have_unsaved_changes") + " | " +
                                    text("pelko_save_change_question") + " [" + text("pelko_save") + "," +
                                    text("grellan_cancel") + "*]");
    EXPECT_TRUE(requests.empty());

    // Save, then ask for a review: the comment, the notice, the close question.
    dialogs.asked.clear();
    // The four answers in order: 0 saves, 0 chooses to review later, 0 closes the notice through
    // its button and 1 cancels closing the window.
    dialogs.answers = {0, 0, 0, 1};
    call("approveDesign");
    ASSERT_EQ(dialogs.asked.size(), 4u);
    EXPECT_EQ(dialogs.asked[1], text("pelko_made_comment") + " | " + text("pelko_comment_question") + " [" +
                                    text("pelko_i_will_review") + "*," + text("pelko_approve_now") + "," +
                                    text("grellan_cancel") + "]");
    EXPECT_EQ(dialogs.asked[2],
              text("pelko_confirm_later_review") + " [" + text("pelko_close_editor") + "*]");
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "comment 0 3D Arever comment: Please send new design for approval."}));
    EXPECT_EQ(actionStates(), "--- --- --- "); // saved, and approve and revert locked

    // Editing finished: a later sequence ends at once.
    dialogs.asked.clear();
    // No answers are queued and none are needed: a sequence that was completed blocks the next one
    // before its first question.
    call("approveDesign");
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(Window, ApproveNowCommentText)
{
    make(42, "orders.example", "s");
    call("sendScreenshot", Q_ARG(QString, "x"));
    call("screenshotSent");
    requests.clear();
    // Nothing is modified, so the first question is the one about the comment. Answer 1 is
    // "approve now", which sends a different text than the review choice, and -1 leaves the notice
    // without pressing its button.
    dialogs.answers = {1, -1};
    call("approveDesign");
    EXPECT_EQ(
        requests,
        (std::vector<std::string>{
            "comment 0 3D Arever comment: Please approve design after requested changes have been made."}));
    // The notice closed another way: editing goes on.
    EXPECT_EQ(dialogs.asked.back(),
              text("pelko_confirm_approve_change") + " [" + text("pelko_close_editor") + "*]");
    // "-S- -S- -S- " is the pattern of an approved, locked design as in the approval test. It must
    // not appear while editing goes on.
    EXPECT_NE(actionStates(), "-S- -S- -S- ");
}

TEST_F(Window, ACommentWithoutItsUploadIsNoChangeRequest)
{
    make(42, "orders.example", "s");
    call("sendScreenshot", Q_ARG(QString, "x"));
    dialogs.answers = {1};
    // screenshotSent has not been called, so the comment does not count yet and approveDesign asks
    // the ordinary approval question. Answer 1 cancels it.
    call("approveDesign");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // Position 0 means that the recorded line begins with this text; a match further along would
    // not do.
    EXPECT_EQ(dialogs.asked[0].find(text("pelko_approve_restoration_design")), 0u) << dialogs.asked[0];
}

TEST_F(Window, ApprovalFailures)
{
    make(42, "orders.example", "s");
    // The states are kept to show that an ordinary failure locks nothing, so that the user can try
    // again.
    const std::string before = actionStates();
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "designApproveFailed", Qt::DirectConnection,
                                          Q_ARG(uint, 0), Q_ARG(QString, "Server busy")));
    EXPECT_EQ(dialogs.asked.back(),
              text("pelko_failed_design_approval_notify") + " | Server busy [" + text("pelko_ok") + "*]");
    EXPECT_EQ(actionStates(), before);
    // This one server sentence is recognised. The user sees the window's own text in its place,
    // and approve and revert are locked as after a success, because the design is already
    // approved. Any change to the sentence would turn it into an ordinary failure.
    ASSERT_TRUE(QMetaObject::invokeMethod(
        window.get(), "designApproveFailed", Qt::DirectConnection, Q_ARG(uint, 0),
        Q_ARG(QString,
              "Ostrel usage error: Order is not in hold for design approval or is already approved.")));
    EXPECT_EQ(dialogs.asked.back(), text("pelko_failed_design_approval_notify") + " | " +
                                        text("pelko_failed_already_approved") + " [" + text("pelko_ok") +
                                        "*]");
    EXPECT_EQ(actionStates(), "-S- -S- -S- ");
    // Each failure sends the progress to its end, so that the load display does not stay part-way.
    // Two failures give two entries.
    EXPECT_EQ(progress, (std::vector<float>{1.0f, 1.0f}));
}

// Save is enabled exactly when the case is valid and modified.
TEST_F(Window, SaveFollowsValidityAndModification)
{
    make(42, "orders.example", "s");
    int changed = 0;
    QObject::connect(window.get(), &pelko::PelkoMainWindow::caseChanged, window.get(),
                     [&changed] { ++changed; });
    const auto saveEnabled = [this]
    {
        std::string states;
        for (pelko::PelkoEditInterface* panel : window->findChildren<pelko::PelkoEditInterface*>())
            states += panel->findChild<QToolBar*>()->actions().at(2)->isEnabled() ? "S" : "-";
        return states;
    };
    // The panels start with Save enabled, so it is switched off first. Otherwise the first check
    // could not tell a state the window has set from the initial one.
    for (pelko::PelkoEditInterface* panel : window->findChildren<pelko::PelkoEditInterface*>())
        panel->setSaveEnabled(false);
    // Valid but not modified: Save stays off.
    call("caseValid");
    EXPECT_EQ(saveEnabled(), "---");
    call("caseModified");
    EXPECT_EQ(saveEnabled(), "SSS");
    call("caseModified");
    // caseModified was called twice and caseChanged came once. The signal marks the step from
    // unchanged to changed and not each edit.
    EXPECT_EQ(changed, 1);
    // An invalid case turns Save off but does not forget the modification, so the following
    // caseValid alone brings it back.
    call("caseInvalid");
    EXPECT_EQ(saveEnabled(), "---");
    call("caseValid");
    EXPECT_EQ(saveEnabled(), "SSS");
    // Saving clears the modification at once, without waiting for the upload.
    call("saveCase");
    EXPECT_EQ(saveEnabled(), "---");
}

TEST_F(Window, ProxyLoginTriesTheStoredUserOnceThenAsks)
{
    // The window is built before the login is stored, so the stored values have to be read when
    // the proxy asks and not at construction.
    make(42, "orders.example", "s");
    {
        QSettings settings("CorvelTech", "Quorvane 3D Arever");
        settings.setValue("proxyUser", "alice");
        // The password lies in the settings as plain text. Handling the first request must remove
        // it and keep the user name.
        settings.setValue("proxyPassword", "readable");
    }
    auto* pages = window->findChild<pelko::PelkoLoadUi*>()->findChild<QStackedLayout*>();
    call("proxyAuthRequired");
    // The first request is met with the stored user: the connection is tested again and the login
    // form, page 2, stays away.
    EXPECT_EQ(requests, (std::vector<std::string>{"test connection"}));
    EXPECT_NE(pages->currentIndex(), 2);
    {
        QSettings settings("CorvelTech", "Quorvane 3D Arever");
        EXPECT_EQ(settings.value("proxyUser").toString(), "alice");
        EXPECT_FALSE(settings.contains("proxyPassword"));
    }
    // When the proxy asks a second time, the stored login has failed. The form appears and no
    // further test goes out, which prevents an endless round of retries.
    call("proxyAuthRequired");
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(requests.size(), 1u);

    // The form's answer with an empty user sets no proxy but stores the user and retests.
    call("proxyAuth", Q_ARG(QString, ""), Q_ARG(QString, "pw"));
    // Two requests in all: the retry with the stored login and this one from the form. The empty
    // user has replaced "alice" in the settings.
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(QSettings("CorvelTech", "Quorvane 3D Arever").value("proxyUser").toString(), "");
}

TEST_F(Window, CancelledProxyLoginIsReported)
{
    make();
    // Capturing begins after the window is built, so that the comparison sees just the line
    // printed by the cancelled login.
    testing::internal::CaptureStdout();
    call("proxyAuthCanceled");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Proxy authentication failed\n");
    EXPECT_EQ(loadError(), "Proxy authentication failed");
}

TEST_F(Window, BrowserWindowClosesWithoutQuestions)
{
    make(42, "orders.example", "s");
    call("caseModified");
    QCloseEvent event;
    // The event is delivered directly, so the window need not be shown. It is accepted in spite of
    // the unsaved change, because a window inside a page does not decide about its own closing.
    QCoreApplication::sendEvent(window.get(), &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(Window, StandAloneWindowAsksBeforeClosing)
{
    // The 1 in the place before the last makes this a window of its own, which may hold up
    // closing. As make() is not used, the recording is started by hand.
    window =
        std::make_unique<pelko::PelkoMainWindow>(nullptr, 42, "orders.example", "yes", "", "s", "", 1, 0);
    recordBus();
    window->findChild<pelko::PelkoViewInterface*>()->setAllowEditing(true);
    window->showNormal();
    struct Row
    {
        bool modified;
        std::deque<int> answers;
        bool accepted;
        std::vector<std::string> requests;
    };
    // Not modified: approve (stays open, approval asked), close without approving, cancel.
    for (const Row& row :
         {Row{false, {0}, false, {"approve 0"}}, Row{false, {2}, true, {}}, Row{false, {1}, false, {}}})
    {
        dialogs.answers = row.answers;
        requests.clear();
        QCloseEvent event;
        // Sending the event instead of calling close() leaves the window shown even when the event
        // is accepted, so one window serves all the rows.
        QCoreApplication::sendEvent(window.get(), &event);
        EXPECT_EQ(event.isAccepted(), row.accepted);
        EXPECT_EQ(requests, row.requests);
    }
    EXPECT_EQ(dialogs.asked.back(), text("pelko_approve_restoration_design") + " | " +
                                        text("pelko_approve_design_question") + " [" + text("pelko_approve") +
                                        "," + text("grellan_cancel") + "," + text("pelko_no_close_editor") +
                                        "*]");
    // Modified: "No" asks to discard; its Yes closes.
    call("caseModified");
    // Answer 2 declines the approval, which leads to the question about discarding the changes.
    // Answer 0 confirms that one, and then the event is accepted.
    dialogs.answers = {2, 0};
    QCloseEvent discard;
    QCoreApplication::sendEvent(window.get(), &discard);
    EXPECT_TRUE(discard.isAccepted());
    EXPECT_EQ(dialogs.asked.back(), text("pelko_have_unsaved_changes") + " | " +
                                        text("pelko_confirm_discard_changes") + " [" +
                                        text("pelko_close_editor") + "*," + text("grellan_cancel") + "]");
}

TEST_F(Window, RevertCancelledChangesNothing)
{
    make(42, "orders.example", "s");
    // Answer 2 is the third button, Cancel; 0 and 1 would choose the last saved or the original
    // design.
    dialogs.answers = {2};
    testing::internal::CaptureStdout();
    call("revertDesign");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Revert canceled\n");
    EXPECT_EQ(dialogs.asked.at(0), text("pelko_revert_message") + " [" + text("pelko_last_saved") + "," +
                                       text("pelko_original_design") + "," + text("grellan_cancel") + "]");
}

// The editor events that need no open case: the solver's end hops to the GUI thread once.
TEST_F(Window, SolverEndRequestsOneGuiRefresh)
{
    make();
    int requested = 0;
    QObject::connect(window.get(), &pelko::PelkoMainWindow::requestUpdateGui, window.get(),
                     [&requested] { ++requested; });
    brandel::NotifyEventCommand solverEnd("SolverEnd");
    // Counted through the window's own signal, as the refresh itself belongs to the GUI thread,
    // whichever thread broadcasts the event. A name the window does not know must leave the count
    // at 1.
    brandel::CommandManager::current()->broadcast(solverEnd);
    EXPECT_EQ(requested, 1);
    brandel::NotifyEventCommand other("SomethingElse");
    brandel::CommandManager::current()->broadcast(other);
    EXPECT_EQ(requested, 1);
    // Without an active tooth these do nothing to tooth state.
    for (const char* name : {"RequestThreadStop", "MouseWheelForwardString", "RequestViewUpdate"})
    {
        // There is nothing to compare here. The point is that these events return normally while
        // no tooth is active.
        brandel::NotifyEventCommand event(name);
        brandel::CommandManager::current()->broadcast(event);
    }
}

// The handle names of each set over tooth kinds: anterior teeth 6 and 27, posterior 5, 12, 21 and 28,
// a screw-retained crown and a conus overdenture.
TEST(HandleSets, NamesFollowTheToothKind)
{
    pelko::test::windowApplication();
    using pelko::HandleSet;
    // Shortens the calls below. `visible` says whether the names are wanted for showing or for
    // hiding, and that changes the list for temporary crowns.
    const auto names = [](HandleSet set, pelko::PelkoTooth& tooth, bool visible = true)
    { return pelko::handleSetNames(set, tooth, visible); };
    const auto has = [](const std::vector<std::string>& list, const std::string& name)
    { return std::find(list.begin(), list.end(), name) != list.end(); };

    for (const int number : {6, 27, 5, 12, 21, 28})
    {
        const bool posterior = number == 5 || number == 12 || number == 21 || number == 28;
        pelko::PelkoTooth tooth(number);
        tooth.setAbutment(true);
        tooth.setCutbackCrown(true);
        const auto advanced = names(HandleSet::AdvancedAbutment, tooth);
        // Posterior teeth have handles that anterior ones lack: two more in the advanced abutment
        // set, 23 against 21, and three more in the crown set, 21 against 18. The two `has` checks
        // name one of each.
        EXPECT_EQ(advanced.size(), posterior ? 23u : 21u) << number;
        EXPECT_EQ(advanced.front(), "Base.EPSFacial");
        EXPECT_EQ(has(advanced, "Abutment.OcclusalFossa"), posterior) << number;
        const auto crown = names(HandleSet::AdvancedCrown, tooth);
        EXPECT_EQ(crown.size(), posterior ? 21u : 18u) << number;
        EXPECT_EQ(has(crown, "Crown.OcclusalLingualRight"), posterior) << number;
        EXPECT_EQ(names(HandleSet::NormalAbutment, tooth).back(), "Abutment.OcclusalCenter");
        EXPECT_EQ(names(HandleSet::NormalCutback, tooth).size(), 5u);
        EXPECT_TRUE(names(HandleSet::NormalHealing, tooth).empty());
        // A tooth applies its parameter changes on a setter of its own, which has to be stopped
        // before the tooth is destroyed at the end of the round.
        tooth.stopParameterSetter();
    }

    pelko::PelkoTooth screwRetained(8);
    screwRetained.setSRCrown(true);
    // A screw-retained crown takes its abutment handles from the "SRC" group, starting within the
    // list at place 4, and has no set of normal crown handles.
    EXPECT_EQ(names(HandleSet::NormalAbutment, screwRetained)[4], "SRC.FacialOffset");
    EXPECT_EQ(names(HandleSet::AdvancedAbutment, screwRetained).size(), 20u);
    EXPECT_TRUE(names(HandleSet::NormalCrown, screwRetained).empty());

    pelko::PelkoTooth conus(11);
    conus.setConusOverdenture(true);
    EXPECT_TRUE(names(HandleSet::NormalAbutment, conus).empty());
    EXPECT_TRUE(names(HandleSet::AdvancedAbutment, conus).empty());

    pelko::PelkoTooth fullContour(19);
    fullContour.setFullContourCrown(true);
    fullContour.setAngulatedScrewAccess(true);
    // The angulated screw access adds its handle at the end of the crown set, so it is looked for
    // as the last name.
    EXPECT_EQ(names(HandleSet::NormalCrown, fullContour).back(), "SRC.ASA");
    EXPECT_TRUE(names(HandleSet::NormalCutback, fullContour).empty());

    // The temporary crown's lingual handle: shown on anterior teeth, hidden on every tooth.
    for (const auto& [number, visible, count] :
         std::vector<std::tuple<int, bool, std::size_t>>{{5, true, 1u}, {5, false, 2u}, {6, true, 2u}})
    {
        pelko::PelkoTooth temporary(number);
        temporary.setTempCrown(true);
        temporary.setOutOfOcclusionTempCrown(true);
        // Showing on posterior tooth 5 leaves the lingual handle out and gives 1 name; on anterior
        // tooth 6 it gives 2. Hiding on tooth 5 also gives 2, so that a handle left over from
        // before cannot stay visible.
        EXPECT_EQ(names(HandleSet::NormalTempCrown, temporary, visible).size(), count) << number << visible;
        temporary.stopParameterSetter();
    }

    pelko::PelkoTooth healing(9);
    healing.setHealingAbutment(true);
    EXPECT_EQ(names(HandleSet::NormalHealing, healing).back(), "Abutment.HealingCenter");
    EXPECT_EQ(names(HandleSet::AdvancedHealing, healing).size(), 20u);
    // The teeth of the two loops were stopped in their own rounds; these four live to the end of
    // the test.
    for (pelko::PelkoTooth* each : {&screwRetained, &conus, &fullContour, &healing})
        each->stopParameterSetter();
}

TEST_F(Window, EditorPanelsFollowTheStoredChoices)
{
    make(42, "orders.example", "s");
    // isVisible is true only if every parent is shown too, so the container check after
    // toggleEditor needs a window on screen.
    window->show();
    auto* container = window->findChild<pelko::HiddenTabWidget*>()->parentWidget();
    auto* viewPanel = window->findChild<pelko::PelkoViewInterface*>();
    // The panels have no meta object of their own: the Standard panel is the first tab.
    auto* standard = static_cast<pelko::PelkoStandardAbutmentEditor*>(
        window->findChild<pelko::HiddenTabWidget*>()->widget(0));
    {
        QSettings settings("CorvelTech", "Quorvane 3D Arever");
        settings.setValue("isAdvancedControlsChecked", "yes");
        // Written with a capital on purpose. The stored choice is compared exactly, so "yes" ticks
        // the advanced controls below while "Yes" leaves the handles box empty.
        settings.setValue("is3DHandlesChecked", "Yes");
    }
    call("toggleEditor");
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(viewPanel->findChild<QPushButton*>()->text().toStdString(), text("pelko_hide_editor"));
    EXPECT_TRUE(standard->advancedControlsCheck()->isChecked());
    EXPECT_FALSE(standard->handlesCheck()->isChecked());
    // The advanced controls bring the EPS tab and the taper row.
    EXPECT_NE(standard->findChild<QTabWidget*>()->tabText(1).toStdString(), "");
    EXPECT_EQ(standard->findChild<QTabWidget*>()->tabText(1).toStdString(), text("pelko_eps"));

    standard->handlesCheck()->setChecked(true);
    // The box is ticked and the slot is called separately, in place of a user's click. With the
    // editor visible the choice is stored in lower case, the form that is recognised on reading.
    call("click3DHandles", Q_ARG(bool, true));
    EXPECT_EQ(QSettings("CorvelTech", "Quorvane 3D Arever").value("is3DHandlesChecked").toString(), "yes");
    call("toggleEditor");
    // Hiding the editor also clears the handles box, since handles without their editor would be
    // of no use.
    EXPECT_FALSE(container->isVisible());
    EXPECT_FALSE(standard->handlesCheck()->isChecked());
    // With the editor hidden the stored choice is "no", whatever the box says.
    standard->handlesCheck()->setChecked(true);
    call("click3DHandles", Q_ARG(bool, true));
    EXPECT_EQ(QSettings("CorvelTech", "Quorvane 3D Arever").value("is3DHandlesChecked").toString(), "no");
}

TEST_F(Window, ControlsAndTitle)
{
    make(42, "orders.example", "s");
    auto* tabs = window->findChild<pelko::HiddenTabWidget*>();
    auto* viewPanel = window->findChild<pelko::PelkoViewInterface*>();
    call("setControlsEnabled", Q_ARG(bool, false));
    EXPECT_FALSE(tabs->isEnabled());
    EXPECT_FALSE(viewPanel->isEnabled());
    call("setControlsEnabled", Q_ARG(bool, true));
    EXPECT_TRUE(tabs->isEnabled());
    // Without a case a tooth choice and the screenshot page do nothing.
    call("activeToothChanged", Q_ARG(QString, "36"));
    call("showScreenshotView");
    EXPECT_FALSE(fs::exists("/screenshot.png"));
    EXPECT_TRUE(viewPanel->isEnabled());
    testing::internal::CaptureStdout();
    call("setErrorMessage", Q_ARG(QString, "Network error"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Network error\n");
}

// An order attribute that is not a decimal number is reported instead of opening order 0.
TEST_F(Window, OrderThatIsNoNumberIsReported)
{
    make();
    // Each text breaks the rule in its own way: a letter inside, a sign, a leading blank, and a
    // number above 4294967295, the largest a 32-bit unsigned value holds. A lenient conversion
    // would read "4x2" as 4 and open the wrong order.
    for (const char* order : {"4x2", "-42", " 42", "99999999999"})
    {
        window->setOverride("order", order);
        call("cachesUpdated");
        EXPECT_EQ(loadError(), "The page attribute order is not an order number") << order;
    }
}

// A case of the window with tooth controllers but no editor: what the window sends when a tooth
// becomes active, recorded on the bus.
class WindowTeeth : public Window
{
protected:
    void open(const std::vector<int>& teeth, const std::string& numbering = "")
    {
        make(42, "orders.example", "s", "", numbering);
        // The first show makes the cache the case keeps its files in.
        window->show();
        call("loadCase", Q_ARG(bool, false));
        ASSERT_NE(window->currentCase(), nullptr);
        // The teeth are added before the recorders below are registered, so what the window sends
        // while the case is built does not show up in `sent`.
        for (int number : teeth)
            window->currentCase()->addTooth(number, true)->setAbutment(true);
        brandel::CommandManager* bus = brandel::CommandManager::current();
        bus->registerHandler<brandel::SetComponentViewPropertyCommand>(
            "ViewControlSceneManager",
            [this](const std::string& view, const std::string& key, boost::any value)
            { sent.push_back(view + " " + key + " " + (boost::any_cast<bool>(value) ? "true" : "false")); });
        bus->registerHandler<brandel::SetPropertyCommand>(
            "",
            [this](const std::string& key, boost::any value)
            {
                // Other property keys are ignored. The wanted ones become one line each, such as
                // "active 9", or "selection" followed by the view names with a blank before each.
                if (key == "ActiveToothNumber")
                    sent.push_back("active " + std::to_string(boost::any_cast<int>(value)));
                else if (key == "Selection")
                {
                    std::string names;
                    for (const std::string& name : boost::any_cast<std::list<std::string>>(value))
                        names += " " + name;
                    sent.push_back("selection" + names);
                }
            });
        bus->registerHandler<brandel::SetPredefinedViewCommand>(
            "MainSceneManager", [this](const std::string& view, int tooth)
            { sent.push_back(view + " " + std::to_string(tooth)); });
    }
    void TearDown() override
    {
        // The parameter setters are stopped first, while the case, the bus and `sent` all still
        // exist. The base class then destroys the window.
        if (window && window->currentCase())
            window->currentCase()->stopParameterSetters();
        Window::TearDown();
    }
    std::vector<std::string> sent;
};

TEST_F(WindowTeeth, SwitchingFromToothEightToNine)
{
    open({8, 9});
    call("setActiveTooth", Q_ARG(int, 8), Q_ARG(bool, false));
    // Activating tooth 8 has filled the record; it is cleared so that the comparison covers just
    // the change from 8 to 9.
    sent.clear();
    call("setActiveTooth", Q_ARG(int, 9), Q_ARG(bool, true));
    // The order counts as well as the content: first the new number, then the old tooth's views
    // off, then the new tooth's on, and the camera change last, when the scene is ready.
    EXPECT_EQ(sent,
              (std::vector<std::string>{
                  "active 9", "AbutmentCoreView#8 Visibility false", "AbutmentBaseView#8 Visibility false",
                  "AbutmentCoreView#9 Visibility true", "AbutmentBaseView#9 Visibility true",
                  "selection AbutmentCoreView#8 AbutmentBaseView#8", "FacialView 9"}));
    // The active tooth again: nothing, also with rendering.
    sent.clear();
    call("setActiveTooth", Q_ARG(int, 9), Q_ARG(bool, true));
    // The second call for the same tooth ends early, so choosing it again costs no drawing and
    // does not move the camera.
    EXPECT_TRUE(sent.empty());
    // A tooth the case lacks is ignored.
    call("setActiveTooth", Q_ARG(int, 30), Q_ARG(bool, true));
    EXPECT_TRUE(sent.empty());
    // Tooth 9 is on the left of the mouth: its left rows read distal.
    auto* standard = static_cast<pelko::PelkoStandardAbutmentEditor*>(
        window->findChild<pelko::HiddenTabWidget*>()->widget(0));
    // The label has no name to search for, so it is found by its place: the spin box gives the
    // grid row, and column 0 of that row holds its label.
    auto* grid =
        qobject_cast<QGridLayout*>(standard->spinBoxes().at("Margin.Height.Left")->parentWidget()->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(standard->spinBoxes().at("Margin.Height.Left")), &row, &column,
                          &rowSpan, &columnSpan);
    EXPECT_EQ(qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget())->text().toStdString(),
              text("pelko_distal_height"));
}

TEST_F(WindowTeeth, ResettingTheViewDrawsTheMainSceneOnceWhateverTheNumberOfTeeth)
{
    // Six teeth, so a drawing per tooth would show clearly as a count well above 1.
    open({8, 9, 10, 11, 12, 13});
    int frames = 0;
    // A render command counts once if it names the main scene, however many other scenes it lists.
    brandel::CommandManager::current()->registerHandler<brandel::RenderCommand>(
        "FrameCounter", [&frames](const std::vector<std::string>& scenes, bool)
        { frames += std::count(scenes.begin(), scenes.end(), "MainSceneManager") > 0 ? 1 : 0; });
    auto* view = window->findChild<pelko::PelkoViewInterface*>();
    ASSERT_NE(view, nullptr);
    view->caseLoaded(window->currentCase());
    // Loading the case into the panel may draw as well; the count starts anew so that it covers
    // resetView alone.
    frames = 0;
    view->resetView();
    // Each tooth's abutment and implant views switched, drawn at the end, once.
    EXPECT_EQ(frames, 1);
    // The handler refers to the local `frames`, while the window and its bus live on until
    // TearDown. It has to go before the variable does.
    brandel::CommandManager::current()->unregisterHandler<brandel::RenderCommand>("FrameCounter");
}

TEST_F(WindowTeeth, EuNumberingConvertsTheChosenTooth)
{
    open({19}, "EU");
    // In the FDI scheme used in Europe, 36 is the lower left first molar, which is number 19 in
    // the Universal scheme. The case holds tooth 19, so the choice succeeds.
    call("activeToothChanged", Q_ARG(QString, "36"));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "active 19");
}

TEST_F(WindowTeeth, OtherNumberingTakesTheNumberAsItIs)
{
    // The numbering value is compared exactly, so "eu" does not switch the conversion on. "36"
    // then means tooth 36, which the case lacks, and the choice is ignored.
    open({19}, "eu");
    call("activeToothChanged", Q_ARG(QString, "36"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(WindowTeeth, PanelChosenByRestorationType)
{
    open({3, 4, 5});
    window->currentCase()->getTooth(4)->setSRCrown(true);
    window->currentCase()->getTooth(5)->setConusOverdenture(true);
    window->currentCase()->getTooth(3)->setConusBridge(true);
    auto* tabs = window->findChild<pelko::HiddenTabWidget*>();
    // Page 0 is the page a new window starts on, so tooth 3 is tested last. By then page 2 is
    // showing, and the return to 0 must come from the choice of tooth.
    for (const auto& [tooth, page] : std::vector<std::pair<int, int>>{{4, 1}, {5, 2}, {3, 0}})
    {
        call("setActiveTooth", Q_ARG(int, tooth), Q_ARG(bool, false));
        EXPECT_EQ(tabs->currentIndex(), page) << tooth;
    }
    // The screw-retained crown's view-control view is its SRC abutment.
    sent.clear();
    // Tooth 3 is active at this point, so this is a real change. Choosing the active tooth again
    // would send nothing.
    call("setActiveTooth", Q_ARG(int, 4), Q_ARG(bool, false));
    EXPECT_NE(std::find(sent.begin(), sent.end(), "SRCAbutmentView#4 Visibility true"), sent.end());
}

TEST_F(WindowTeeth, CrownTabHidesTheTemporaryCrownAndItsTabShowsItAgain)
{
    open({8});
    pelko::PelkoTooth* tooth = window->currentCase()->getTooth(8);
    // Both crowns are set before the tooth becomes active, so the panel knows about them when it
    // arranges its tabs for it.
    tooth->setCutbackCrown(true);
    tooth->setTempCrown(true);
    call("setActiveTooth", Q_ARG(int, 8), Q_ARG(bool, false));
    auto* standard = static_cast<pelko::PelkoStandardAbutmentEditor*>(
        window->findChild<pelko::HiddenTabWidget*>()->widget(0));
    QCheckBox* temporary = window->findChild<pelko::PelkoViewInterface*>()->tempCrownCheck();
    // Ticked beforehand, so that the crown tab has something to switch off and its effect can be
    // seen.
    temporary->setChecked(true);
    // A negative index would mean that the tab does not exist, and the slot calls below would then
    // test nothing.
    ASSERT_GE(standard->crownTabIndex(), 0);
    call("onStandardEditorTabChanged", Q_ARG(int, standard->crownTabIndex()), Q_ARG(bool, false));
    EXPECT_FALSE(temporary->isChecked());
    call("onStandardEditorTabChanged", Q_ARG(int, standard->tempCrownTabIndex()), Q_ARG(bool, false));
    EXPECT_TRUE(temporary->isChecked());
    // Per tooth the panel shows cut-back, crown ("Virtual crown") and temporary crown tabs.
    EXPECT_GE(standard->cutbackTabIndex(), 0);
    EXPECT_EQ(standard->findChild<QTabWidget*>()->tabText(standard->crownTabIndex()).toStdString(),
              text("pelko_virtual_crown"));
}

// saveCase disables Save at once; a failed upload brings it back, as the design is not saved.
TEST_F(WindowTeeth, FailedUploadEnablesSaveAgain)
{
    open({8});
    const auto saveEnabled = [this]
    {
        std::string states;
        for (pelko::PelkoEditInterface* panel : window->findChildren<pelko::PelkoEditInterface*>())
            states += panel->findChild<QToolBar*>()->actions().at(2)->isEnabled() ? "S" : "-";
        return states;
    };
    // Save needs both, a valid and a modified case, so both slots are called to reach the starting
    // state.
    call("caseValid");
    call("caseModified");
    EXPECT_EQ(saveEnabled(), "SSS");
    call("saveCase");
    EXPECT_EQ(saveEnabled(), "---");
    testing::internal::CaptureStdout();
    // The failure is raised on the case itself, in place of a server that refuses the upload. The
    // capture around it swallows the error line the window prints.
    emit window->currentCase()->caseSaveFailed("upload refused");
    testing::internal::GetCapturedStdout();
    // Save can come back only if the case counts as modified again, so the failure must restore
    // that mark as well as report the message.
    EXPECT_EQ(saveEnabled(), "SSS");
    EXPECT_EQ(loadError(), "upload refused");
}

// A spin-box change recomputes the design on the tooth's parameter setter; Save clicked while the
// view still updates stores the finished change, never beside its recomputation.
TEST_F(WindowTeeth, SaveWaitsForTheRunningParameterChange)
{
    open({8});
    // The change handler runs on the tooth's setter thread and the save handler on another one, so
    // the list needs the lock and `begun` has to be atomic.
    std::mutex guard;
    std::vector<std::string> editor;
    const auto note = [&](const std::string& line)
    {
        std::lock_guard<std::mutex> lock(guard);
        editor.push_back(line);
    };
    std::atomic<bool> begun{false};
    brandel::CommandManager* bus = brandel::CommandManager::current();
    // Answers each read with 0.0, so the panel has a value to show and the later 0.1 is a real
    // change. A spin box does not signal when it is given the value it already holds.
    bus->registerHandler<brandel::GetComponentPropertyCommand>(
        "", [](const std::string&, int, const std::string&, boost::any& out) { out = 0.0; });
    bus->registerHandler<brandel::SetComponentPropertyCommand>(
        "",
        [&](const std::string&, int tooth, const std::string& key, boost::any)
        {
            note("change " + key + " of " + std::to_string(tooth));
            // Set before the sleep, so the test can click Save while the change is still under
            // way. The 300 milliseconds hold that gap open: a save that did not wait would be
            // noted before "change done".
            begun = true;
            // The design's recomputation.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            note("change done");
        });
    bus->registerHandler<brandel::SaveCaseCommand>("",
                                                   [&]
                                                   {
                                                       note("save");
                                                       return brandel::StatusPair{true, {"Normal", ""}};
                                                   });
    call("setActiveTooth", Q_ARG(int, 8), Q_ARG(bool, false));
    auto* standard = static_cast<pelko::PelkoStandardAbutmentEditor*>(
        window->findChild<pelko::HiddenTabWidget*>()->widget(0));
    testing::internal::CaptureStdout();
    standard->spinBoxes().at("Margin.Width.Facial")->setValue(0.1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The loop yields but processes no Qt events. The change can therefore begin only on a thread
    // other than this one, which is what the assertion after it confirms.
    while (!begun && std::chrono::steady_clock::now() < end)
        std::this_thread::yield();
    ASSERT_TRUE(begun.load()) << "the change runs on the tooth's setter";
    call("saveCase");
    testing::internal::GetCapturedStdout();
    // The handlers use this test's state: the setter ends and they go before it.
    window->currentCase()->stopParameterSetters();
    bus->unregisterHandler<brandel::SetComponentPropertyCommand>("");
    bus->unregisterHandler<brandel::SaveCaseCommand>("");
    // The exact order is the result: the save comes after the end of the change, not between its
    // two lines.
    EXPECT_EQ(editor, (std::vector<std::string>{"change Margin.Width.Facial of 8", "change done", "save"}));
}

// The case-data-ready steps against an editor that answers on the bus: without the design file
// nothing is set up and the load page names the order.
TEST_F(WindowTeeth, CaseDataReadyWithoutTheDesignFileNamesTheOrder)
{
    // Opened without teeth, so any tooth found in the case at the end must have been added by
    // caseDataReady.
    open({});
    pelko::PelkoCase* session = window->currentCase();
    brandel::CommandManager* bus = brandel::CommandManager::current();
    bus->registerHandler<brandel::GetPropertyCommand>("",
                                                      [](const std::string& key, boost::any& out)
                                                      {
                                                          if (key == "ToothNumbers")
                                                              out = std::vector<int>{4, 8};
                                                          return brandel::StatusPair{true, {}};
                                                      });
    bus->registerHandler<brandel::GetComponentPropertyCommand>(
        "",
        [](const std::string& component, int tooth, const std::string& key, boost::any& out)
        {
            if (component == "Abutment" && key == "AbutmentRestorationType")
                out = tooth == 4 ? KTV::RestorationType(2) : KTV::RestorationType(0);
            else if (component == "Crown" && key == "AnatomicalCrownParametersLoaded")
                out = tooth == 8;
        });

    // Without the design file: the message names the order, and the guard ends later runs.
    testing::internal::CaptureStdout();
    call("caseDataReady");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loadError(), "No data found for order 0");
    // The editor did report tooth 8. Its absence shows that the steps ended at the missing design
    // file, before any tooth was created.
    EXPECT_EQ(session->getTooth(8), nullptr);
}

// Offset markers of a crown in the window's main scene, shown and hidden by name.
class WindowHandles : public WindowTeeth
{
protected:
    // Puts one marker with a single handle into the scene. Its name, such as "SRC.FacialOffset#8",
    // joins the handle's name and the tooth number, and the window's slots find it by that name.
    brandel::SRCAbutmentHandleWidget* marker(brandel::SceneManager& scene, const std::string& name)
    {
        auto* widget = new brandel::SRCAbutmentHandleWidget(crown.get(), name);
        scene.addComponentView(widget, nullptr);
        widget->configure(brandel::Sphere, nullptr, brandel::Color(1.0, 0.5, 0.0, 1.0, "Color"),
                          brandel::Color(0.2, 0.8, 0.2, 1.0, "Color"), 0.2, 2.0, false);
        widget->addHandle({0, 2, -1});
        // Markers start hidden, so one that is visible later was shown by the slot under test.
        widget->setVisible(false);
        return widget;
    }
    // Outlives the window and its scenes, which go in TearDown.
    std::unique_ptr<KTV::SRCrownComp> crown =
        std::make_unique<KTV::SRCrownComp>("SRCrown", brandel::CaseId(42), 8);
};

TEST_F(WindowHandles, HandleSetSlotsShowAndHideTheActiveToothsHandleWidgets)
{
    open({8, 9});
    // The cut-back crown has to be set, as a tooth without one has an empty cut-back set and the
    // slot would have nothing to show.
    window->currentCase()->getTooth(8)->setCutbackCrown(true);
    call("setActiveTooth", Q_ARG(int, 8), Q_ARG(bool, false));
    ASSERT_NE(window->caseEditor(), nullptr);
    brandel::SceneManager* scene = window->caseEditor()->getSceneManager("MainSceneManager");
    ASSERT_NE(scene, nullptr);
    brandel::SRCAbutmentHandleWidget* facial = marker(*scene, "SRC.FacialOffset#8");
    brandel::SRCAbutmentHandleWidget* occlusal = marker(*scene, "SRC.OcclusalOffset#8");
    // Same handle, other tooth: it shows whether the slot takes the tooth number into account or
    // matches the handle's name alone.
    brandel::SRCAbutmentHandleWidget* otherTooth = marker(*scene, "SRC.FacialOffset#9");

    // The cut-back set of tooth 8: its markers show and take picks; the other tooth's stays hidden.
    call("setNormalCutback3DHandlesVisibility", Q_ARG(bool, true));
    for (brandel::SRCAbutmentHandleWidget* widget : {facial, occlusal})
    {
        EXPECT_TRUE(widget->isVisible()) << widget->getName();
        // The widget and its VTK representation each keep a visibility of their own. Both are
        // checked, because a widget that counts as visible can still have a representation that is
        // not drawn.
        EXPECT_NE(widget->getRepresentation()->GetVisibility(), 0) << widget->getName();
        EXPECT_TRUE(widget->isPickable()) << widget->getName();
    }
    EXPECT_FALSE(otherTooth->isVisible());

    call("setNormalCutback3DHandlesVisibility", Q_ARG(bool, false));
    EXPECT_FALSE(facial->isVisible());
    EXPECT_FALSE(occlusal->isVisible());
    EXPECT_FALSE(facial->isPickable());

    // Names without a view are skipped; the others still follow.
    const std::vector<std::string> names = {"SRC.NoSuchHandle#8", "SRC.FacialOffset#9"};
    // This slot takes full names with the tooth number in them, so it reaches tooth 9 although 8
    // is active. The unknown name stands first in the list to show that it does not end the loop.
    call("set3DHandlesVisibility", Q_ARG(std::vector<std::string>, names), Q_ARG(bool, true));
    EXPECT_TRUE(otherTooth->isVisible());
    EXPECT_FALSE(facial->isVisible());
}

} // namespace
