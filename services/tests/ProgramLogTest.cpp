// The program's log: set up once per process, so each case runs in a child process of its own, its
// standard output and error in files.
#include "services/ProgramLog.h"

#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/tests/ProcessList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

std::string fileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramLogChild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ktv-programlog-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        std::ofstream(settings()) << "log4j.rootLogger=INFO\nlog4j.logger.morvane.quiet=ERROR\n";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path settings() const { return m_folder / "quorvane.lcf"; }
    fs::path log() const { return m_folder / "run.log"; }

    // Runs body in a child process with its output and errors in files; its exit status.
    int inChild(const std::function<void()>& body)
    {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0)
        {
            const int out = ::open((m_folder / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open((m_folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
                ::_exit(126);
            body();
            std::fflush(nullptr);
            ::_exit(0);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            return -1;
        m_stdout = fileText(m_folder / "stdout.txt");
        m_stderr = fileText(m_folder / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_folder;
    std::string m_stdout, m_stderr;
};

// What was logged before the file was named comes first in it, then the rest, at the settings'
// thresholds; the console shows neither the events nor the console lines.
TEST_F(ProgramLogChild, HeldLogAndLaterEventsGoToTheFileAtTheSettingsThresholds)
{
    ASSERT_EQ(inChild(
                  [this]
                  {
                      KTV::ProgramLog::setUp(false, settings());
                      KTV::Logger early("morvane.test.early");
                      early.debug("below the threshold");
                      early.info("held one");
                      KTV::writeConsoleLine("a console line");
                      KTV::Logger("morvane.quiet.part").warn("quieter than its prefix allows");
                      if (!KTV::ProgramLog::open(log()))
                          ::_exit(3);
                      KTV::Logger("morvane.test.late").error("after the file");
                      KTV::ProgramLog::append("another program's output\nin two lines");
                  }),
              0);
    const std::string text = fileText(log());
    const std::regex event(
        R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3} (INFO |ERROR) morvane\.test\.[a-z]+ - .+)");
    std::istringstream lines(text);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    ASSERT_EQ(got.size(), 5u) << text;
    EXPECT_TRUE(std::regex_match(got[0], event)) << got[0];
    EXPECT_NE(got[0].find(" INFO  morvane.test.early - held one"), std::string::npos) << got[0];
    EXPECT_EQ(got[1], "a console line");
    EXPECT_TRUE(std::regex_match(got[2], event)) << got[2];
    EXPECT_NE(got[2].find(" ERROR morvane.test.late - after the file"), std::string::npos) << got[2];
    EXPECT_EQ(got[3], "another program's output");
    EXPECT_EQ(got[4], "in two lines");
    EXPECT_EQ(m_stdout, "");
    EXPECT_EQ(m_stderr, "");
}

// With the console on the events and the console lines go to standard error as well, the lines
// meant for standard output too (it holds a program's report); the file still gets both.
TEST_F(ProgramLogChild, ConsoleShowsTheLogToo)
{
    ASSERT_EQ(inChild(
                  [this]
                  {
                      KTV::ProgramLog::setUp(true, settings());
                      if (!KTV::ProgramLog::open(log()))
                          ::_exit(3);
                      KTV::Logger("morvane.test.shown").warn("shown and kept");
                      KTV::writeConsoleLine("a report line");
                      KTV::writeConsoleLine("an error line", KTV::ConsoleStream::Error);
                  }),
              0);
    EXPECT_EQ(m_stdout, "");
    EXPECT_EQ(m_stderr, "WARN  morvane.test.shown - shown and kept\na report line\nan error line\n");
    const std::string text = fileText(log());
    EXPECT_NE(text.find(" WARN  morvane.test.shown - shown and kept\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\na report line\nan error line\n"), std::string::npos) << text;
}

// A move keeps the log going into the renamed file; a second open is refused; reading the settings
// again (as the window's set-up does) leaves the file attached.
TEST_F(ProgramLogChild, MovedFileGoesOnAndTheSettingsReadAgainKeepIt)
{
    const fs::path moved = m_folder / "kept-failed.log";
    ASSERT_EQ(inChild(
                  [&]
                  {
                      KTV::ProgramLog::setUp(false, settings());
                      if (!KTV::ProgramLog::open(log()) || KTV::ProgramLog::open(m_folder / "second.log"))
                          ::_exit(3);
                      KTV::Logger("morvane.test.move").info("before the move");
                      if (!KTV::ProgramLog::move(moved) || KTV::ProgramLog::file() != moved)
                          ::_exit(4);
                      KTV::configureLogging();
                      KTV::Logger("morvane.test.move").info("after the move");
                  }),
              0);
    EXPECT_FALSE(fs::exists(log()));
    EXPECT_FALSE(fs::exists(m_folder / "second.log"));
    const std::string text = fileText(moved);
    EXPECT_NE(text.find("before the move\n"), std::string::npos) << text;
    EXPECT_NE(text.find("after the move\n"), std::string::npos) << text;
}

// Without a settings file the log keeps WARN and ERROR and says which file it missed; without a
// file to name, nothing is held.
TEST_F(ProgramLogChild, MissingSettingsKeepWarningsAndSayWhichFile)
{
    const fs::path missing = m_folder / "none.lcf";
    ASSERT_EQ(inChild(
                  [&]
                  {
                      KTV::ProgramLog::setUp(false, missing);
                      KTV::Logger("morvane.test.missing").info("not kept");
                      KTV::Logger("morvane.test.missing").warn("kept");
                      if (!KTV::ProgramLog::open(log()))
                          ::_exit(3);
                  }),
              0);
    const std::string text = fileText(log());
    EXPECT_NE(text.find("no log settings at " + missing.string()), std::string::npos) << text;
    EXPECT_NE(text.find(" WARN  morvane.test.missing - kept\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("not kept"), std::string::npos) << text;

    ASSERT_EQ(inChild(
                  [&]
                  {
                      KTV::ProgramLog::setUp(true, settings());
                      KTV::ProgramLog::withoutFile();
                      KTV::Logger("morvane.test.nofile").warn("on the console only");
                      if (KTV::ProgramLog::open(log()) == false)
                          ::_exit(3);
                  }),
              0);
    EXPECT_EQ(m_stderr, "WARN  morvane.test.nofile - on the console only\n");
    EXPECT_EQ(fileText(log()), "") << "nothing held after withoutFile";
}

using KTV::test::processesNaming;

// Starts the shell command as a child named for a fatal signal, leading a process group of its own
// with group; the command runs with SIGTERM ignored when ignoring.
pid_t startNamed(const std::string& command, bool group, bool ignoring)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (group)
            ::setpgid(0, 0);
        ::signal(SIGTERM, ignoring ? SIG_IGN : SIG_DFL);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (group)
        ::setpgid(child, child);
    KTV::ProgramLog::stopOnFatalSignal(child, group);
    return child;
}

// A request to stop ends the program only after the children it named: SIGTERM to each and to the
// group it leads, SIGKILL after the grace to those that ignore it, and to what a group leader left
// in its group; then the log is kept and the folders go as before.
TEST_F(ProgramLogChild, RequestToStopFirstStopsTheNamedChildrenAndTheirGroups)
{
    const std::string tag = "." + std::to_string(::getpid()) + "1";
    const fs::path work = m_folder / "work";
    fs::create_directories(work);
    std::fflush(nullptr);
    const pid_t program = ::fork();
    if (program == 0)
    {
        const int err = ::open((m_folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        ::signal(SIGTERM, SIG_DFL);
        KTV::ProgramLog::setUp(false, settings());
        KTV::ProgramLog::noteFatalSignals("programlog-test");
        if (!KTV::ProgramLog::open(log()))
            ::_exit(3);
        KTV::ProgramLog::keepOnCrash(m_folder / "kept.log");
        KTV::ProgramLog::removeOnFatalSignal({work});
        // A leader that ends on SIGTERM and leaves one that ignores it in its group; a leader and
        // its group ignoring it; a child of no group of its own ignoring it.
        startNamed("(trap '' TERM; exec sleep 600" + tag + ") & exec sleep 601" + tag, true, false);
        startNamed("sleep 602" + tag + " & exec sleep 603" + tag, true, true);
        startNamed("exec sleep 604" + tag, false, true);
        // The five sleeps, once the shells have started them.
        const auto sleeping = [&]
        {
            std::size_t count = 0;
            for (const std::string& process : processesNaming(tag))
                count += process.find(": sleep 60") != std::string::npos;
            return count;
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (sleeping() < 5 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (sleeping() != 5)
            ::_exit(4);
        ::kill(::getpid(), SIGTERM);
        ::_exit(5);
    }
    ASSERT_GT(program, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    // What the groups' killing left ends within moments (the named children were waited for).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!processesNaming(tag).empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<std::string> left = processesNaming(tag);
    EXPECT_TRUE(left.empty()) << "left running: " << left.front();
    for (const std::string& process : left)
        ::kill(std::stoi(process), SIGKILL);
    EXPECT_EQ(fileText(m_folder / "stderr.txt"),
              "programlog-test: ended by signal 15; the log: " + (m_folder / "kept.log").string() + "\n");
    EXPECT_TRUE(fs::exists(m_folder / "kept.log"));
    EXPECT_FALSE(fs::exists(work));
}

// A process forked from the program that takes a fatal signal before it runs a program of its own
// ends by it and leaves the program's children, log and folders alone.
TEST_F(ProgramLogChild, ForkedProcessEndsByAFatalSignalLeavingTheProgramsChildrenAndLog)
{
    const std::string tag = "." + std::to_string(::getpid()) + "2";
    const fs::path work = m_folder / "work";
    fs::create_directories(work);
    for (const int signal : {SIGTERM, SIGABRT})
    {
        SCOPED_TRACE(signal);
        ASSERT_EQ(inChild(
                      [&]
                      {
                          ::signal(SIGTERM, SIG_DFL);
                          KTV::ProgramLog::setUp(false, settings());
                          KTV::ProgramLog::noteFatalSignals("programlog-test");
                          if (!KTV::ProgramLog::open(log()))
                              ::_exit(3);
                          KTV::ProgramLog::keepOnCrash(m_folder / "kept.log");
                          KTV::ProgramLog::removeOnFatalSignal({work});
                          const pid_t named = startNamed("exec sleep 605" + tag, true, false);
                          const pid_t forked = ::fork();
                          if (forked == 0)
                          {
                              if (signal == SIGABRT)
                                  std::abort();
                              ::raise(signal);
                              ::_exit(0);
                          }
                          int status = 0;
                          if (::waitpid(forked, &status, 0) != forked || !WIFSIGNALED(status) ||
                              WTERMSIG(status) != signal)
                              ::_exit(4);
                          siginfo_t info = {};
                          const bool runs =
                              ::waitid(P_PID, id_t(named), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                              info.si_pid == 0;
                          KTV::ProgramLog::forgetOnFatalSignal(named);
                          ::kill(named, SIGKILL);
                          ::waitpid(named, nullptr, 0);
                          if (!runs)
                              ::_exit(5);
                      }),
                  0);
        EXPECT_EQ(m_stderr, "");
        EXPECT_TRUE(fs::exists(log())) << "the log stays where it was";
        EXPECT_FALSE(fs::exists(m_folder / "kept.log"));
        EXPECT_TRUE(fs::exists(work));
    }
}

// The sanitizers' builds (GCC names them by macros, Clang by features).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KTV_PROGRAM_LOG_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KTV_PROGRAM_LOG_SANITIZED 1
#endif
#endif

// A fault names where it happened: the faulting thread's calls follow the line that names the kept
// log, on standard error and at the end of the log. (The sanitizers' builds take a fault themselves.)
TEST_F(ProgramLogChild, FaultWritesTheFaultingThreadsCallsBesideTheKeptLog)
{
#ifdef KTV_PROGRAM_LOG_SANITIZED
    GTEST_SKIP() << "the sanitizer reports the fault itself";
#else
    const int status = inChild(
        [&]
        {
            KTV::ProgramLog::setUp(false, settings());
            KTV::ProgramLog::noteFatalSignals("programlog-test");
            if (!KTV::ProgramLog::open(log()))
                ::_exit(3);
            KTV::ProgramLog::keepOnCrash(m_folder / "kept.log");
            volatile int* nowhere = nullptr;
            *nowhere = 1;
            ::_exit(4);
        });
    EXPECT_EQ(status, -1) << "ended by the fault";
    const std::string named =
        "programlog-test: ended by signal 11; the log: " + (m_folder / "kept.log").string() + "\n";
    ASSERT_EQ(m_stderr.rfind(named + "the faulting thread's calls:\n", 0), 0u) << m_stderr;
    // At least the handler's frame and the test's own, each a line naming the program.
    const std::string calls = m_stderr.substr(named.size());
    EXPECT_GE(std::count(calls.begin(), calls.end(), '\n'), 3) << calls;
    EXPECT_NE(calls.find("services_core_tests"), std::string::npos) << calls;
    const std::string kept = fileText(m_folder / "kept.log");
    EXPECT_NE(kept.find("the faulting thread's calls:\n"), std::string::npos) << kept;
#endif
}

} // namespace
