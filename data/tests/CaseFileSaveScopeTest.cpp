/*
 * Checks how saves of case files behave inside a CaseFileSaveScope: they are held back until the
 * scope closes, a failed closing write is reported by path, and saves killed midway leave a
 * readable file. The tests judge the disk from outside, by inode, by folder entries and by reading
 * the files again. Each test has a TempFolder of its own, so an entry beyond the case files shows
 * a temporary left behind.
 */
#include "data/files/CaseFileSaveScope.h"
#include "data/files/XmlFileProxy.h"

#include "TempFolder.h"
#include "data/tests/support/ProxyFixtures.h"
#include "services/tests/KillDuringSaves.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using KTV::CaseFileSaveScope;
using KTV::test::CaseFile;
using KTV::test::TempFolder;

namespace
{
// Counts the writes of a file by its change of inode: every whole-file write renames a new file
// into place.
ino_t inodeOf(const std::string& path)
{
    struct stat status;
    // A missing file gives 0, so creating one shows as a change just as replacing one does.
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

std::size_t entriesIn(const std::filesystem::path& folder)
{
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}
} // namespace

TEST(CaseFileSaveScope, OperationsInsideWriteEachFileOnceWhenTheScopeCloses)
{
    TempFolder folder("scope");
    const std::string first = folder.file("4711.qmf");
    const std::string second = folder.file("4712.qmf");
    CaseFile a(first, true);
    CaseFile b(second, true);
    a.LoadFile();
    b.LoadFile();
    ASSERT_TRUE(a.SaveFile());
    const ino_t before = inodeOf(first);
    {
        CaseFileSaveScope scope;
        for (int tooth = 1; tooth <= 28; ++tooth)
        {
            EXPECT_EQ(a.insertRecord(tooth, "r", {{"a", "1"}}), 1);
            EXPECT_TRUE(a.SaveFile()) << "the change was made";
            {
                // An inner scope joins the outer one: its close() returns true, yet second must
                // still be missing after the loop, since the writing is left to the outer close().
                CaseFileSaveScope joined;
                EXPECT_EQ(b.insertRecord(tooth, "r", {{"a", "1"}}), 1);
                EXPECT_TRUE(b.SaveFile());
                EXPECT_TRUE(joined.close());
            }
        }
        EXPECT_EQ(inodeOf(first), before) << "nothing written inside the scope";
        EXPECT_FALSE(std::filesystem::exists(second));
        EXPECT_TRUE(scope.close());
        EXPECT_TRUE(scope.getFailedPaths().empty());
    }
    EXPECT_NE(inodeOf(first), before);
    for (const std::string& path : {first, second})
    {
        CaseFile reread(path, true);
        ASSERT_TRUE(reread.LoadFile());
        EXPECT_EQ(reread.getAllRecords("r").size(), 28u) << path;
    }
    EXPECT_EQ(entriesIn(folder.path()), 2u);

    // Outside a scope every save writes at once, as before.
    const ino_t closed = inodeOf(first);
    a.insertRecord(29, "r", {{"a", "1"}});
    EXPECT_TRUE(a.SaveFile());
    EXPECT_NE(inodeOf(first), closed);
}

TEST(CaseFileSaveScope, FailedFinalWriteIsReportedAndLeavesTheFileAsItWas)
{
    TempFolder folder("scope-fails");
    const std::string path = folder.file("4711.qmf");
    CaseFile file(path, true);
    file.LoadFile();
    file.insertRecord(8, "r", {{"a", "1"}});
    ASSERT_TRUE(file.SaveFile());
    const std::string stored = TempFolder::read(path);

    CaseFileSaveScope scope;
    for (int tooth = 9; tooth < 20; ++tooth)
        EXPECT_EQ(file.insertRecord(tooth, "r", {{"a", std::string(4000, 'x')}}), 1);
    EXPECT_TRUE(file.SaveFile());
    // The disk takes no file larger than the stored one.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. The eleven new records hold 44000 characters, far above the 16 bytes allowed beyond
    // the stored size. Lowering the soft limit alone lets the process raise it again.
    small.rlim_cur = stored.size() + 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept in a variable so that the process-wide limit is restored before the
    // checks run.
    const bool written = scope.close();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(written);
    EXPECT_EQ(scope.getFailedPaths(), std::vector<std::string>{path});
    EXPECT_EQ(TempFolder::read(path), stored);
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary file stays";
    // The proxy reads the file again: its document matches the disk.
    EXPECT_TRUE(file.LoadFile());
    // One record, for tooth 8: the records for teeth 9 to 19 are dropped with the failed write.
    EXPECT_EQ(file.getAllRecords("r").size(), 1u);
}

// Saves killed in the middle leave the target whole; the next save removes their temporaries.
TEST(CaseFileSaveScope, KilledSavesLeaveNoPartialFileAndNoLitterAfterTheNextSave)
{
    TempFolder folder("killed");
    const std::string path = folder.file("4711.qmf");
    {
        CaseFile seed(path, true);
        seed.LoadFile();
        // 28 records of 20000 characters make a file above 560000 bytes, so a write takes long
        // enough that a kill can land inside it.
        for (int tooth = 1; tooth <= 28; ++tooth)
            seed.insertRecord(tooth, "r", {{"a", std::string(20000, 'y')}});
        ASSERT_TRUE(seed.SaveFile());
    }
    for (int round = 0; round < 6; ++round)
    {
        std::unique_ptr<CaseFile> file;
        int save = 0;
        ASSERT_TRUE(
            KTV::test::killDuringSaves(2 + round,
                                       [&]
                                       {
                                           if (!file)
                                           {
                                               file = std::make_unique<CaseFile>(path, true);
                                               if (!file->LoadFile())
                                                   return false;
                                           }
                                           file->insertRecord(1, "r", {{"n", std::to_string(++save)}});
                                           return file->SaveFile();
                                       }));
        CaseFile reread(path, true);
        ASSERT_TRUE(reread.LoadFile()) << "round " << round << ": the file is whole";
        // The seed put one record on tooth 1, and how many more survive depends on the moment of
        // the kill, so this is a lower bound.
        EXPECT_GE(reread.getRecords(1, "r").size(), 1u);
    }
    // The folder is counted after this completed save, not within the rounds, because a killed
    // save may leave its temporary behind.
    CaseFile last(path, true);
    ASSERT_TRUE(last.LoadFile());
    last.insertRecord(2, "r", {{"n", "last"}});
    ASSERT_TRUE(last.SaveFile());
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary file stays";
}
