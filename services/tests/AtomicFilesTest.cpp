/*
 * Runs the file replacement functions on real folders and checks complete listings of names,
 * contents and permissions. Stale temporaries are recognised by name: a dot, the target's file
 * name, .ktv-, a process id, a hyphen and six characters. The first test covers the clean-up after
 * an ended process, then one good and one failed save; the second repeats replacements with
 * flushes deferred and not deferred.
 */
#include "services/AtomicFiles.h"
#include "services/tests/EndedProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
using KTV::test::endedProcess;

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
    // The process id keeps test runs at the same time apart, and remove_all clears what an earlier
    // run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("ktv-atomic-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The id of an ended process, next to the id of this running one: the clean-up treats
    // temporaries differently by that alone.
    const std::string dead = std::to_string(endedProcess());
    const std::string self = std::to_string(::getpid());
    const std::string target = (folder / "cast.bin").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything looks at it.
    std::ofstream(target) << "old";
    const std::set<std::string> stale = {".cast.bin.ktv-" + dead + "-a1B2c3",
                                         ".cast.bin.ktv-" + dead + "-zzzzzz"};
    // Besides the target itself, each name departs from the stale pattern in one respect: a
    // running process, another target, five characters instead of six, an x before the id, no
    // leading dot.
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
    // The ending "folder" also has six characters, so this directory counts as stale although it
    // is not empty.
    fs::create_directories(folder / (".cast.bin.ktv-" + dead + "-folder") / "inside");
    for (const std::string& name : kept)
        std::ofstream(folder / name) << "keep";

    // Two files and the directory.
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

    // Writes and then reports failure: the output succeeds, and the negation turns that into
    // false.
    EXPECT_FALSE(KTV::replaceFileWith(
        target, [](std::ostream& out) { return !(out << "half"); }, error));
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_EQ(namesIn(folder), kept) << "a failed save removes its temporary";
    fs::remove_all(folder);
}

// Deferred or not, a replacement is whole: the old content until the rename, the mode kept, no
// temporary left behind. Deferral is a process-wide switch that the test puts back.
TEST(AtomicFiles, ReplacementsAreWholeWithFlushesDeferredOrNot)
{
    const fs::path folder = fs::temp_directory_path() / ("ktv-atomic-defer-" + std::to_string(::getpid()));
    const auto contentOf = [](const fs::path& file)
    {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const bool deferred : {false, true})
    {
        SCOPED_TRACE(deferred ? "deferred" : "flushed");
        fs::remove_all(folder);
        fs::create_directories(folder);
        KTV::deferFlushes(deferred);
        EXPECT_EQ(KTV::flushesDeferred(), deferred);
        const fs::path fresh = folder / "fresh.xml";
        const fs::path kept = folder / "kept.xml";
        std::ofstream(kept) << "old";
        // Owner-only, unlike the mode expected of a new file above, so a replacement that lost the
        // old mode would show.
        fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);

        std::string error;
        EXPECT_TRUE(KTV::replaceFileWith(
            fresh.string(), [](std::ostream& out) { return bool(out << "one"); }, error))
            << error;
        EXPECT_EQ(contentOf(fresh), "one");
        EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read);

        // The writer succeeds and the last callable throws. The caller expects false here, not an
        // exception.
        EXPECT_FALSE(KTV::replaceFileWith(
            kept.string(), [](std::ostream& out) { return bool(out << "two"); }, error,
            [] { throw std::runtime_error("interrupted"); }));
        EXPECT_EQ(contentOf(kept), "old") << "an interrupted save leaves the file as it was";
        EXPECT_TRUE(KTV::replaceFileWith(
            kept.string(), [](std::ostream& out) { return bool(out << "three"); }, error))
            << error;
        EXPECT_EQ(contentOf(kept), "three");
        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(namesIn(folder), (std::set<std::string>{"fresh.xml", "kept.xml"}));
    }
    // The checks in the loop are EXPECTs, so a failed one still reaches this line and the deferral
    // does not carry over to later tests.
    KTV::deferFlushes(false);
    fs::remove_all(folder);
}
