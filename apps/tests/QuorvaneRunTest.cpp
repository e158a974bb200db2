// The main job run as a user runs it: a case folder in, an output folder out.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every entry below folder (relative name to content; folders as "<folder>").
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries[fs::relative(entry.path(), folder).string()] =
            entry.is_directory() ? std::string("<folder>") : slurp(entry.path());
    return entries;
}

class QuorvaneRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("ktv-run-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "case" / "1001");
        fs::create_directories(m_root / "out" / "output");
        for (const char* side : {"lower", "upper"})
            fs::copy_file(fs::path(KTV_SAMPLE_CASE) / "1001" / (std::string("1001-") + side + ".stl"),
                          m_root / "case" / "1001" / (std::string("1001-") + side + ".stl"));
        // What an earlier run of another case left.
        std::ofstream(m_root / "out" / "output" / "0999-summary.txt") << "an earlier run\n";
        std::ofstream(m_root / "out" / "output" / "1001-lower-octree.bin") << "old cache";
    }
    void TearDown() override { fs::remove_all(m_root); }

    int run(std::string& errors) const
    {
        const std::string log = (m_root / "stderr.txt").string();
        const std::string command = std::string(KTV_QUORVANE_RUN) + " " + (m_root / "case").string() + " " +
                                    output().string() + " >/dev/null 2>" + log;
        const int status = std::system(command.c_str());
        errors = slurp(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path output() const { return m_root / "out" / "output"; }
    mode_t outputMode() const
    {
        struct stat status;
        return ::stat(output().c_str(), &status) == 0 ? status.st_mode & 07777 : mode_t(0);
    }
    // Starts the run in the background; its output goes nowhere.
    pid_t start() const
    {
        const std::string program = KTV_QUORVANE_RUN, caseFolder = (m_root / "case").string(),
                          target = output().string();
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(caseFolder.c_str()),
                              const_cast<char*>(target.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0)
            child = -1;
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }
    // True once a folder beside the output holds the summary: the run's last file is written.
    bool summaryStaged() const
    {
        std::error_code error;
        for (fs::directory_iterator it(m_root / "out", error); !error && it != fs::directory_iterator();
             it.increment(error))
            if (it->path() != output() && fs::exists(it->path() / "1001-summary.txt"))
                return true;
        return false;
    }
    fs::path upper() const { return m_root / "case" / "1001" / "1001-upper.stl"; }

    fs::path m_root;
};

} // namespace

TEST_F(QuorvaneRun, BadUpperCastFailsAndLeavesTheOutputFolderAsItWas)
{
    const std::string good = slurp(upper());
    const struct
    {
        const char* what;
        std::string bytes; // empty with folder: a folder in the file's place
        bool folder;
        const char* reason;
    } cases[] = {
        {"empty", "", false, "holds no facets"},
        {"cut off", good.substr(0, 84 + 1000 * 50), false, "cut off"},
        {"ascii", "solid cast\n  facet normal 0 0 1\n    outer loop\n", false, "ASCII STL"},
        {"folder", "", true, "not a regular file"},
    };
    const auto before = snapshot(output());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(upper());
        if (c.folder)
            fs::create_directories(upper());
        else
            std::ofstream(upper(), std::ios::binary) << c.bytes;
        std::string errors;
        EXPECT_EQ(run(errors), 1);
        EXPECT_NE(errors.find(upper().string() + ": "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        EXPECT_TRUE(snapshot(output()) == before) << "the output folder changed";
        EXPECT_EQ(snapshot(m_root / "out").size(), before.size() + 1) << "no folder left beside the output";
    }
}

TEST_F(QuorvaneRun, SuccessfulRunReplacesItsFilesAndKeepsOthers)
{
    std::string errors;
    ASSERT_EQ(run(errors), 0) << errors;
    const auto after = snapshot(output());
    EXPECT_EQ(after.at("0999-summary.txt"), "an earlier run\n");
    EXPECT_NE(after.at("1001-lower-octree.bin"), "old cache");
    EXPECT_NE(after.at("1001-summary.txt").find("Smallest occlusal clearance"), std::string::npos);
    EXPECT_EQ(after.count("1001-upper-octree.bin"), 1u);
    EXPECT_EQ(after.size(), 4u);
    EXPECT_EQ(snapshot(m_root / "out").size(), 5u) << "only the output folder and its files";

    fs::remove_all(output());
    ASSERT_EQ(run(errors), 0) << errors;
    EXPECT_EQ(snapshot(output()).size(), 3u) << "a new output folder holds the run's files";
}

TEST_F(QuorvaneRun, OutputFolderIsWholeOldOrWholeNewWhereverTheRunIsKilled)
{
    ::chmod(output().c_str(), 0750);
    const auto old = snapshot(output());
    const fs::path pristine = m_root / "pristine";
    fs::copy(output(), pristine);
    auto reset = [&]
    {
        fs::remove_all(m_root / "out");
        fs::create_directories(m_root / "out");
        fs::copy(pristine, output());
        ::chmod(output().c_str(), 0750);
    };

    const auto began = std::chrono::steady_clock::now();
    std::string errors;
    ASSERT_EQ(run(errors), 0) << errors;
    const auto runTime = std::chrono::steady_clock::now() - began;
    const auto whole = snapshot(output());
    ASSERT_NE(whole, old);

    // Kills spread over the run, then kills aimed at the moments after its last file is written.
    std::vector<std::chrono::microseconds> afterStart, afterSummary;
    for (int i = 0; i < 24; ++i)
        afterStart.push_back(std::chrono::duration_cast<std::chrono::microseconds>(runTime * i / 20));
    for (int us : {0, 0, 0, 20, 50, 100, 200, 300, 500, 700, 1000, 1500, 2000, 3000, 5000, 8000})
        afterSummary.push_back(std::chrono::microseconds(us));
    int oldSeen = 0, newSeen = 0;
    auto killAndLook = [&](bool aimed, std::chrono::microseconds delay)
    {
        reset();
        const pid_t child = start();
        ASSERT_GT(child, 0);
        int status = 0;
        bool ended = false;
        while (aimed && !summaryStaged() && !(ended = ::waitpid(child, &status, WNOHANG) == child))
            ;
        if (!ended)
        {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        const auto now = snapshot(output());
        if (now == old)
        {
            ++oldSeen;
            EXPECT_EQ(outputMode(), 0750u);
        }
        else if (now == whole)
        {
            ++newSeen;
            EXPECT_EQ(outputMode(), 0750u) << "the output folder keeps its mode";
        }
        else
            ADD_FAILURE() << "a mixed output folder after a kill " << delay.count() << " us after the "
                          << (aimed ? "summary was written" : "start");
    };
    for (const auto delay : afterStart)
        killAndLook(false, delay);
    for (const auto delay : afterSummary)
        killAndLook(true, delay);
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0) << "no kill came after the folder was in place";

    // The next run clears what the killed ones left beside the output folder.
    ASSERT_EQ(run(errors), 0) << errors;
    EXPECT_EQ(snapshot(output()), whole);
    EXPECT_EQ(snapshot(m_root / "out").size(), whole.size() + 1) << "only the output folder and its files";
}

TEST_F(QuorvaneRun, NewOutputFolderTakesTheUmasksModeAndAnOldOneKeepsItsOwn)
{
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)})
    {
        SCOPED_TRACE(mask);
        fs::remove_all(output());
        const mode_t before = ::umask(mask);
        std::string errors;
        const int status = run(errors);
        ::umask(before);
        ASSERT_EQ(status, 0) << errors;
        EXPECT_EQ(outputMode(), 0777 & ~mask);
    }
    ::chmod(output().c_str(), 0711);
    std::string errors;
    ASSERT_EQ(run(errors), 0) << errors;
    EXPECT_EQ(outputMode(), 0711u);
}
