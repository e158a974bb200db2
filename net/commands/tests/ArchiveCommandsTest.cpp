// Archiving earlier export zips and zipping export folders on real folders with the real archiver
// (p7zip) and, for the failure, a stand-in archiver that exits 2.
#include "commands/ArchiveEarlierZipCmd.h"
#include "commands/FolderZipCmd.h"

#include "InstallationFixture.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace KTV::test
{
namespace
{
namespace fs = std::filesystem;

// Runs two zip commands against folders built on disk, then compares the failed flag, the message
// text and the files left behind. The first fixture works on export and archive paths under
// dataRoot(); the second fills a small work folder before a test starts. The table-driven tests
// run their cases inside one test, so the cases share those folders, and each turn wipes or tidies
// what the one before could have left. revisionMessage gives the refusal text that two table rows
// expect.
const std::string revisionMessage(const std::string& revision)
{
    return "Will not archive revision prior to revision '" + revision +
           "'. Revision must be one of the following characters:\n"
           "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z.\n";
}

// Zip names are put together from the order number, the suffix, a dash, the number 8 and the
// revision letter, as in 12345_ab-8b.zip. The same parts go to the command's constructor, so a
// change to one must be made to the other.
class ArchiveEarlierZipTest : public InstallationTest
{
protected:
    std::string exported(const std::string& name) const { return dataRoot() + "/export/" + name; }
    // Archived zips lie in a folder named after the order number, while exported ones share one
    // flat folder.
    std::string archived(const std::string& name) const { return dataRoot() + "/archive/12345/" + name; }
};

TEST_F(ArchiveEarlierZipTest, MovesTheZipsOfEveryRevisionUpToTheGivenOne)
{
    // moved lists the letters that must leave the export folder. An empty revision moves a and
    // leaves b, without a message; a capital letter or a digit is refused and nothing moves.
    const struct
    {
        std::string revision;
        std::vector<char> exportedLetters;
        std::vector<char> moved;
        std::string messages;
    } cases[] = {
        {"b", {'a', 'b', 'c'}, {'a', 'b'}, ""},
        {"b", {'b'}, {'b'}, ""}, // the zip of a is missing: skipped silently
        {"", {'a', 'b'}, {'a'}, ""},
        {"A", {'a', 'b'}, {}, revisionMessage("A")},
        {"1", {'a'}, {}, revisionMessage("1")},
    };
    for (const auto& c : cases)
    {
        // Without this, zips left by the previous case would count as exported or archived in the
        // next one.
        fs::remove_all(dataRoot());
        for (char letter : c.exportedLetters)
            writeFile(exported(std::string("12345_ab-8") + letter + ".zip"), std::string("new ") + letter);
        // With b already in the archive, a case that moves b must overwrite it, and a case that
        // does not must leave this text alone.
        writeFile(archived("12345_ab-8b.zip"), "archived earlier");

        LogCapture log("morvane.zpr.commands.archiveearlierzipcmd");
        ArchiveEarlierZipCmd command(12345, 8, c.revision, "_ab");
        command.execute();
        const std::vector<std::string> logged = log.messages();
        // Since b is the one letter with an archived predecessor, the overwrite line is due once
        // when b moves and otherwise not at all: once for revision b, zero times for the empty
        // revision.
        const bool overwritten = std::find(c.moved.begin(), c.moved.end(), 'b') != c.moved.end();
        EXPECT_EQ(
            std::count(logged.begin(), logged.end(), "Overwriting file... " + archived("12345_ab-8b.zip")),
            overwritten ? 1 : 0)
            << c.revision;

        // The flag and the text go together: a case that expects no message also expects success,
        // even when a zip in the range is missing.
        EXPECT_EQ(command.failed, !c.messages.empty()) << c.revision;
        EXPECT_EQ(command.messages, c.messages) << c.revision;
        for (char letter : c.exportedLetters)
        {
            const std::string name = std::string("12345_ab-8") + letter + ".zip";
            const bool moved = std::find(c.moved.begin(), c.moved.end(), letter) != c.moved.end();
            // The zip must be moved, not copied, so the exported file disappears exactly when its
            // letter is in moved.
            EXPECT_EQ(fs::exists(exported(name)), !moved) << c.revision << " " << name;
            if (moved)
            {
                EXPECT_EQ(readFile(archived(name)), std::string("new ") + letter) << "replaced " << name;
            }
        }
        if (std::find(c.moved.begin(), c.moved.end(), 'b') == c.moved.end())
        {
            EXPECT_EQ(readFile(archived("12345_ab-8b.zip")), "archived earlier") << c.revision;
        }
    }
}

// The revision is valid here, so the failure comes from the disk and not from the check of the
// letter.
TEST_F(ArchiveEarlierZipTest, AFileSystemErrorFailsTheCommandAndEndsTheLoop)
{
    writeFile(exported("12345_ab-8a.zip"), "a");
    // A plain file under the folder's name keeps the archive folder from being made or entered.
    writeFile(dataRoot() + "/archive/12345", "a file where the order's archive folder belongs");
    ArchiveEarlierZipCmd command(12345, 8, "a", "_ab");
    command.execute();
    EXPECT_TRUE(command.failed);
    // rfind with position 0 is a starts-with test; the text after the prefix is left open.
    EXPECT_EQ(command.messages.rfind("Error moving file: ", 0), 0u) << command.messages;
    EXPECT_TRUE(fs::exists(exported("12345_ab-8a.zip")));
}

// The work folder holds two plain files and a sub-folder, and listed names just the two files. The
// count check accepts that, so a sub-folder does not count as a file.
class FolderZipTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        writeFile(work("a.stl"), "solid a");
        // A shell would split this name at the semicolon and try to run the part in brackets.
        writeFile(work("semi;colon $(x).txt"), "shell characters in a name");
        fs::create_directories(work("sub"));
        writeFile(work("sub/inner.txt"), "inside a sub-folder");
    }
    std::string work(const std::string& name = "") const
    {
        return name.empty() ? path("work") : path("work/" + name);
    }
    const std::vector<std::string> listed{"a.stl", "semi;colon $(x).txt"};
};

// Everything in the folder is packed, including the unlisted sub; the list decides what is checked
// beforehand and removed afterwards.
TEST_F(FolderZipTest, ZipsTheFolderRemovesTheListedFilesAndListsTheArchive)
{
    CapturedOutput output;
    LogCapture log("morvane.zpr.commands.folderzipcmd");
    FolderZipCmd command(work(), listed, path("out/case"), false);
    fs::create_directories(path("out"));
    // Plain text is no zip archive that 7za could add to, so the exact set of entries below needs
    // the old file to have made way.
    writeFile(path("out/case.zip"), "an earlier archive");
    command.execute();
    const std::string console = output.finish();

    EXPECT_FALSE(command.failed) << command.messages;
    EXPECT_EQ(zipEntries(path("out/case.zip")),
              (std::set<std::string>{"a.stl", "semi;colon $(x).txt", "sub/", "sub/inner.txt"}));
    EXPECT_FALSE(fs::exists(work("a.stl")));
    EXPECT_FALSE(fs::exists(work("semi;colon $(x).txt")));
    EXPECT_TRUE(fs::exists(work("sub/inner.txt"))) << "only the listed files are removed";
    // The zip name was given without an extension, and the command adds ".zip".
    const std::string commandLine = "/usr/bin/7za a -tzip " + path("out/case.zip") + " " + work() + "/*\n";
    EXPECT_EQ(console.rfind(commandLine, 0), 0u) << console;
    EXPECT_NE(console.find("semi;colon $(x).txt", commandLine.size()), std::string::npos)
        << "the listing follows: " << console;
    // back() on an empty list is undefined, hence an assertion that stops the test.
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages().back(), "FolderZipCmd::execute() ended with success");
}

// The default archive lies beside the folder, not in it, so it outlives the removal of the folder.
TEST_F(FolderZipTest, RemoveFolderRemovesTheWholeFolderAndTheZipNameDefaultsToIt)
{
    FolderZipCmd command(work(), listed, std::nullopt, true);
    command.execute();
    EXPECT_FALSE(command.failed) << command.messages;
    EXPECT_FALSE(fs::exists(work()));
    EXPECT_EQ(zipEntries(work() + ".zip").count("a.stl"), 1u);
}

TEST_F(FolderZipTest, FailedChecksAndArchiverLeaveTheInputs)
{
    // A case with several missing names expects one message for each, which shows that the check
    // does not stop at the first. The extra file makes three files against two listed.
    const struct
    {
        std::string why;
        std::string folder;
        std::vector<std::string> files;
        std::string extraFile;
        bool archiverFails;
        std::string messages;
    } cases[] = {
        {"empty list", "work", {}, "", false, "FolderZipCmd - empty list of files specified\n"},
        {"no folder", "nothing", listed, "", false, "FolderZipCmd - folder to zip does not exist at "},
        {"a file as folder", "work/a.stl", listed, "", false,
         "FolderZipCmd - folder to zip does not exist at "},
        {"all missing names checked",
         "work",
         {"a.stl", "b.stl", "c.stl"},
         "",
         false,
         "FolderZipCmd - missing file: b.stl\nFolderZipCmd - missing file: c.stl\n"},
        {"one extra file", "work", listed, "extra.txt", false,
         "FolderZipCmd - number of files in the folder does not match content requested to be zipped\n"},
        {"archiver exits 2", "work", listed, "", true, "FolderZipCmd - failure during running 7za.exe\n"},
    };
    for (const auto& c : cases)
    {
        if (!c.extraFile.empty())
            writeFile(work(c.extraFile), "extra");
        // A 7za in bin() is found before the one in /usr/bin, so the real archiver is not reached.
        if (c.archiverFails)
            installProgram("7za", "exit 2\n");
        // Removal of the whole folder is requested, so a command that went on after a failure
        // would be seen by the loss of a.stl.
        FolderZipCmd command(path(c.folder), c.files, path("out/case"), true);
        command.execute();
        EXPECT_TRUE(command.failed) << c.why;
        EXPECT_EQ(command.messages.rfind(c.messages, 0), 0u) << c.why << ": " << command.messages;
        EXPECT_TRUE(fs::exists(work("a.stl"))) << c.why;
        EXPECT_FALSE(fs::exists(path("out/case.zip"))) << c.why;
        // An empty name would make work() answer the folder itself, and fs::remove throws on a
        // folder that is not empty. Removing the absent "none" does nothing.
        fs::remove(work(c.extraFile.empty() ? "none" : c.extraFile));
        fs::remove(bin() + "/7za");
    }
}

TEST_F(FolderZipTest, ASecondExecuteAfterAFailureDoesNothing)
{
    FolderZipCmd command(work(), {"a.stl"}, path("out/case"), false);
    command.execute();
    ASSERT_TRUE(command.failed) << "two files in the folder, one listed";
    const std::string firstMessages = command.messages;
    // With the check switched off the same command would now pass, so the unchanged messages and
    // the absent zip show that the earlier failure alone stops it.
    command.checkFileCount = false;
    command.execute();
    EXPECT_EQ(command.messages, firstMessages);
    EXPECT_FALSE(fs::exists(path("out/case.zip")));
}

TEST_F(FolderZipTest, WithoutTheCountCheckAListedFolderIsZippedThenThrowsAtRemoval)
{
    // The list is worked through in order: a.stl is already gone when the removal reaches sub and
    // throws. By then the archive has been written.
    FolderZipCmd command(work(), {"a.stl", "sub"}, path("out/case"), false);
    command.checkFileCount = false;
    try
    {
        command.execute();
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "FolderZipCmd - file to remove is a folder: " + work("sub"));
    }
    EXPECT_TRUE(fs::exists(path("out/case.zip")));
    EXPECT_FALSE(fs::exists(work("a.stl")));
}

} // namespace
} // namespace KTV::test
