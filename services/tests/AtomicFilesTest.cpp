#include "services/AtomicFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The id of a process that has ended and been reaped.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
} // namespace

TEST(AtomicFiles, StaleTemporariesOfTheTargetGoAndAllOthersStay)
{
    const fs::path folder = fs::temp_directory_path() / ("ktv-atomic-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string dead = std::to_string(endedProcess());
    const std::string self = std::to_string(::getpid());
    const std::string target = (folder / "cast.bin").string();
    std::ofstream(target) << "old";
    const std::set<std::string> stale = {".cast.bin.ktv-" + dead + "-a1B2c3",
                                         ".cast.bin.ktv-" + dead + "-zzzzzz"};
    const std::set<std::string> kept = {
        "cast.bin",
        ".cast.bin.ktv-" + self + "-a1B2c3",  // a save of this process still running
        ".other.bin.ktv-" + dead + "-a1B2c3", // another target
        ".cast.bin.ktv-" + dead + "-short",   // not one of ours
        ".cast.bin.ktv-x" + dead + "-a1B2c3",
        "cast.bin.ktv-" + dead + "-a1B2c3",
    };
    for (const std::string& name : stale)
        std::ofstream(folder / name) << "partial";
    fs::create_directories(folder / (".cast.bin.ktv-" + dead + "-folder") / "inside");
    for (const std::string& name : kept)
        std::ofstream(folder / name) << "keep";

    EXPECT_EQ(KTV::removeStaleTemporaries(target), 3);
    EXPECT_EQ(namesIn(folder), kept);

    std::string error;
    ASSERT_TRUE(KTV::replaceFileWith(
        target, [](std::ostream& out) { return bool(out << "new"); }, error))
        << error;
    EXPECT_EQ(namesIn(folder), kept) << "the save adds no file";
    std::ifstream in(target);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "new");

    EXPECT_FALSE(KTV::replaceFileWith(
        target, [](std::ostream& out) { return !(out << "half"); }, error));
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_EQ(namesIn(folder), kept) << "a failed save removes its temporary";
    fs::remove_all(folder);
}
