// The main job run as a user runs it: a case folder in, an output folder out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
        fs::create_directories(m_root / "case");
        fs::create_directories(m_root / "out" / "output");
        for (const char* side : {"lower", "upper"})
            fs::copy_file(fs::path(KTV_SAMPLE_CASE) / (std::string("1001-") + side + ".stl"),
                          m_root / "case" / (std::string("1001-") + side + ".stl"));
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
    fs::path upper() const { return m_root / "case" / "1001-upper.stl"; }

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
