// The program's log: set up once per process, so each case runs in a child process of its own, its
// standard output and error in files.
#include "services/ProgramLog.h"

#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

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

} // namespace
