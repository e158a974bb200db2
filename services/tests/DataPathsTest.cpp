#include "services/DataPaths.h"

#include "services/Config.h"
#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

namespace fs = std::filesystem;
using KTV::Session;
using KTV::test::LogCapture;
using KTV::test::ScopedEnv;
using KTV::test::SettingsTempFolder;
namespace DataPaths = KTV::DataPaths;
namespace DataPath = KTV::DataPath;

class DataPathsTest : public ::testing::Test
{
protected:
    void SetUp() override { Session::reset(); }
    void TearDown() override { Session::reset(); }

    std::vector<std::string> messages() const { return log.messages(); }

    SettingsTempFolder folder;
    ScopedEnv root{"QUORVANE_ROOT", ""};
    ScopedEnv app{"QUORVANE_APP", ""};
    ScopedEnv publicFolder{"QUORVANE_PUBLIC", folder.path() + "/public"};
    LogCapture log{"morvane.utils.datapaths"};
};

TEST_F(DataPathsTest, JoinAddsOneSeparatorOnlyWhenNeeded)
{
    EXPECT_EQ(DataPaths::join("a", "b"), "a/b");
    EXPECT_EQ(DataPaths::join("a/", "b"), "a/b");
    EXPECT_EQ(DataPaths::join("", "b"), "b");
    EXPECT_EQ(DataPaths::join("a", ""), "a");
}

TEST_F(DataPathsTest, RootJoinsTheEnvironmentFolder)
{
    struct Case
    {
        const char* environment;
        const char* expected;
    };
    const Case cases[] = {
        {"production", "/data/Live"},
        {"development", "/data/Dev"},
        {"pilot", "/data/Pilot"},
        {"test", "/data/Test"},
        {"initcrown", "/data/InitCrown"},
        {"training", "/data/Training"},
        {"xml", "/data/xml"},
        {"unittest", "/data"},
        {"local", "/data"},
        {"", "/data"},
        {"Production", "/data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataPaths::resolveRoot("/data", c.environment, "US"), c.expected) << c.environment;
    EXPECT_EQ(DataPaths::resolveRoot("/data/", "production", "US"), "/data/Live");
}

TEST_F(DataPathsTest, RootWithoutDataDirUsesTheSiteSetting)
{
    ScopedEnv dataDir("QUORVANE_DATA_DIR", "");
    ScopedEnv environment("QUORVANE_ENV", "test");
    ScopedEnv facility("QUORVANE_FACILITY", "SE");
    EXPECT_EQ(DataPaths::root(), KTV::Config::getString("DataPaths", "dir_SE_test") + "Test");
    EXPECT_TRUE(messages().empty());
}

TEST_F(DataPathsTest, RootWithoutDataDirOrSettingWarnsAndUsesTheCurrentFolder)
{
    EXPECT_EQ(DataPaths::resolveRoot("", "production", "US"), "./Live");
    EXPECT_EQ(messages(), (std::vector<std::string>{"No default location found for QUORVANE_DATA_DIR"}));
}

TEST_F(DataPathsTest, InstallationFoldersFollowRootAndApplication)
{
    EXPECT_EQ(DataPaths::bin(), "./bin");
    ScopedEnv installation("QUORVANE_ROOT", "/opt/q");
    ScopedEnv application("QUORVANE_APP", "3D Arever");
    EXPECT_EQ(DataPaths::bin(), "/opt/q/3D Arever/bin");
    EXPECT_EQ(DataPaths::conf(), "/opt/q/3D Arever/conf");
    EXPECT_EQ(DataPaths::acm(), "/opt/q/3D Arever/templates/acm");
    EXPECT_EQ(DataPaths::conusStructureTemplates(), "/opt/q/3D Arever/templates/ConusStructure");
    EXPECT_EQ(DataPaths::loggingConfigFile(), "/opt/q/3D Arever/conf/quorvane.lcf");
}

TEST_F(DataPathsTest, DataFoldersFollowTheRootAndLogsThePublicFolder)
{
    ScopedEnv dataDir("QUORVANE_DATA_DIR", "/data");
    ScopedEnv environment("QUORVANE_ENV", "production");
    EXPECT_EQ(DataPaths::viewer(), "/data/Live/viewer");
    EXPECT_EQ(DataPaths::exportDir(), "/data/Live/export");
    EXPECT_EQ(DataPaths::models(""), "/data/Live/models");
    EXPECT_EQ(DataPaths::models("/m"), "/m/models");
    EXPECT_EQ(DataPaths::vtkOutputLog(), folder.path() + "/public/logs/VtkOutput.log");
}

// Files that name a folder or file of the data root name it from the root, so the names hold where
// the root's folders are moved to; anything else keeps its name.
TEST_F(DataPathsTest, PathsBelowTheRootAreNamedFromIt)
{
    ScopedEnv dataDir("QUORVANE_DATA_DIR", "/work/.out-work.ktv-1-abcdef/data/");
    ScopedEnv environment("QUORVANE_ENV", "production");
    const struct
    {
        const char* path;
        const char* named;
    } cases[] = {
        {"/work/.out-work.ktv-1-abcdef/data/Live/viewer/1001", "viewer/1001"},
        {"/work/.out-work.ktv-1-abcdef/data/Live/export/1001-8a/1001-8a_margin.igs",
         "export/1001-8a/1001-8a_margin.igs"},
        {"/work/.out-work.ktv-1-abcdef/data/Live//labExport/./1001/", "labExport/1001"},
        {"/work/.out-work.ktv-1-abcdef/data/Live", "."},
        {"/work/.out-work.ktv-1-abcdef/data/Live/../Dev/viewer",
         "/work/.out-work.ktv-1-abcdef/data/Live/../Dev/viewer"},
        {"/work/.out-work.ktv-1-abcdef/data/Lives/viewer", "/work/.out-work.ktv-1-abcdef/data/Lives/viewer"},
        {"/data/lab & co/4711", "/data/lab & co/4711"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataPaths::relativeToRoot(c.path), c.named) << c.path;

    // A relative root is the current folder's.
    ScopedEnv relative("QUORVANE_DATA_DIR", "data");
    EXPECT_EQ(DataPaths::relativeToRoot((fs::current_path() / "data/Live/viewer/1001").string()),
              "viewer/1001");
    EXPECT_EQ(DataPaths::relativeToRoot("data/Live/viewer/1001"), "viewer/1001");
    // No root known: nothing is renamed, and nothing is warned.
    ScopedEnv none("QUORVANE_DATA_DIR", "");
    EXPECT_EQ(DataPaths::relativeToRoot("./Live/viewer/1001"), "./Live/viewer/1001");
    EXPECT_TRUE(messages().empty());
}

TEST_F(DataPathsTest, LabExportIsCreatedWhenMissing)
{
    ScopedEnv dataDir("QUORVANE_DATA_DIR", folder.path() + "/data");
    ScopedEnv environment("QUORVANE_ENV", "test");
    const std::string labExport = DataPaths::labExport();
    EXPECT_EQ(labExport, folder.path() + "/data/Test/labExport");
    EXPECT_TRUE(fs::is_directory(labExport));
}

TEST_F(DataPathsTest, TempFallsBackToTmpdirThenTmp)
{
    {
        ScopedEnv temp("TEMP", "/scratch");
        EXPECT_EQ(DataPaths::temp(), "/scratch");
    }
    ScopedEnv temp("TEMP", "");
    {
        ScopedEnv tmpdir("TMPDIR", "/var/tmp/me");
        EXPECT_EQ(DataPaths::temp(), "/var/tmp/me");
    }
    ScopedEnv tmpdir("TMPDIR", "");
    EXPECT_EQ(DataPaths::temp(), "/tmp");
}

TEST_F(DataPathsTest, TempShortensTheFirstLongFolderNames)
{
    ScopedEnv temp("TEMP", "C:/Documents and Settings/u/Local Settings/Temp/Local Settings");
    EXPECT_EQ(DataPaths::temp(), "C:/DOCUME~1/u/LOCALS~1/Temp/Local Settings");
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(DataPathsTest, ProgramDirOfTheProcessWideSessionIsEmpty)
{
    EXPECT_EQ(DataPaths::programDir(), "");
}

TEST_F(DataPathsTest, EnsureDirectoryReportsAFileInPlaceOfTheFolder)
{
    const std::string file = folder.write("plain.txt", "x");
    EXPECT_EQ(DataPath::ensureDirectory(file, true), -2);
    EXPECT_EQ(DataPath::ensureDirectory(file, false), 0);
    EXPECT_EQ(DataPath::ensureDirectory(folder.file("a/b/c"), false), -1);
    EXPECT_FALSE(fs::exists(folder.file("a")));
    EXPECT_EQ(DataPath::ensureDirectory(folder.file("a/b/c"), true), 0);
    EXPECT_TRUE(fs::is_directory(folder.file("a/b/c")));
    EXPECT_EQ(DataPath::ensureDirectory(folder.file("a/b/c"), true), 0);
    EXPECT_EQ(DataPath::ensureDirectory(folder.file("plain.txt/sub"), true), -2);
}

TEST_F(DataPathsTest, BackupOfMissingPathTouchesNothing)
{
    EXPECT_EQ(DataPath::backupFile(folder.file("absent.xml"), folder.path()), 1);
    EXPECT_FALSE(fs::exists(folder.file("archive")));
}

TEST_F(DataPathsTest, BackupOfAFileReplacesItsArchivedCopy)
{
    folder.write("out/a.xml", "new");
    folder.write("out/b.xml", "other");
    folder.write("out/archive/a.xml", "old");
    EXPECT_EQ(DataPath::backupFile(folder.file("out/a.xml"), folder.file("out")), 0);
    EXPECT_FALSE(fs::exists(folder.file("out/a.xml")));
    EXPECT_EQ(DataPath::readFileToString(folder.file("out/archive/a.xml")), "new");
    EXPECT_TRUE(fs::exists(folder.file("out/b.xml")));
}

TEST_F(DataPathsTest, BackupOfAFolderMovesItsFilesAndKeepsSubfolders)
{
    folder.write("viewer/a.stl", "a");
    folder.write("viewer/b.xml", "b");
    folder.write("viewer/s/inner.txt", "s");
    EXPECT_EQ(DataPath::backupFile(folder.file("viewer"), ""), 0);
    EXPECT_TRUE(fs::exists(folder.file("viewer/archive/a.stl")));
    EXPECT_TRUE(fs::exists(folder.file("viewer/archive/b.xml")));
    EXPECT_FALSE(fs::exists(folder.file("viewer/a.stl")));
    EXPECT_TRUE(fs::exists(folder.file("viewer/s/inner.txt")));
}

TEST_F(DataPathsTest, BackupInFileModeNeedsAnExistingFolder)
{
    const std::string file = folder.write("out/a.xml", "x");
    EXPECT_EQ(DataPath::backupFile(file, ""), -1);
    EXPECT_EQ(DataPath::backupFile(file, folder.file("none")), -1);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Invalid parent directory!", "Invalid parent directory!"}));
}

TEST_F(DataPathsTest, BackupFailsWhenAFileBlocksTheArchiveFolder)
{
    folder.write("out/a.xml", "x");
    folder.write("out/archive", "not a folder");
    EXPECT_EQ(DataPath::backupFile(folder.file("out/a.xml"), folder.file("out")), -1);
    EXPECT_TRUE(fs::exists(folder.file("out/a.xml")));
}

TEST_F(DataPathsTest, ClearPathRemovesFilesAndOptionallySubfolders)
{
    folder.write("c/a.txt", "a");
    folder.write("c/s/b.txt", "b");
    EXPECT_EQ(DataPath::clearPath(folder.file("c"), true), 0);
    EXPECT_FALSE(fs::exists(folder.file("c/a.txt")));
    EXPECT_TRUE(fs::exists(folder.file("c/s/b.txt")));
    EXPECT_EQ(DataPath::clearPath(folder.file("c"), false), 0);
    EXPECT_TRUE(fs::is_empty(folder.file("c")));
    EXPECT_EQ(DataPath::clearPath(folder.file("missing"), false), -1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(DataPathsTest, VerifyPathToRemoveRemovesFilesAndFolders)
{
    folder.write("r/s/b.txt", "b");
    const std::string file = folder.write("f.txt", "f");
    EXPECT_EQ(DataPath::VerifyPathToRemove(folder.file("r"), true), 0);
    EXPECT_TRUE(fs::exists(folder.file("r")));
    EXPECT_EQ(DataPath::VerifyPathToRemove(folder.file("r"), false), 0);
    EXPECT_FALSE(fs::exists(folder.file("r")));
    EXPECT_EQ(DataPath::VerifyPathToRemove(file, false), 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(DataPath::VerifyPathToRemove(folder.file("gone"), false), 0);
}

TEST_F(DataPathsTest, FileTestsAndReading)
{
    const std::string file = folder.write("x.bin", std::string("a\0b\r\n", 5));
    EXPECT_TRUE(DataPath::isFile(file));
    EXPECT_FALSE(DataPath::isDirectory(file));
    EXPECT_TRUE(DataPath::isDirectory(folder.path()));
    EXPECT_FALSE(DataPath::isFile(folder.file("none")));
    EXPECT_FALSE(DataPath::isDirectory(folder.file("none")));
    EXPECT_EQ(DataPath::readFileToString(file), std::string("a\0b\r\n", 5));
    EXPECT_EQ(DataPath::readFileToString(folder.file("none")), "");
}

TEST_F(DataPathsTest, PathTextsAreCut)
{
    const std::pair<const char*, const char*> parents[] = {{"C:\\a\\b.txt", "C:\\a"},
                                                           {"C:\\a\\", "C:\\a"},
                                                           {"b.txt", ""},
                                                           {"a/b\\c", "a/b"},
                                                           {"", ""},
                                                           {"/x/y", "/x"}};
    for (const auto& [path, expected] : parents)
        EXPECT_EQ(DataPath::parentDirectory(path), expected) << path;
    const std::pair<const char*, const char*> stems[] = {
        {"/a/b.tar.gz", "b.tar"}, {"b", "b"}, {".", "."}, {"..", ".."}, {"/a/.hidden", ""}, {"c.xml", "c"}};
    for (const auto& [path, expected] : stems)
        EXPECT_EQ(DataPath::stemString(path), expected) << path;
}

TEST_F(DataPathsTest, UserNameIsTheTechnicianWhenSet)
{
    const std::string login = KTV::getUserName();
    EXPECT_FALSE(login.empty());
    ASSERT_EQ(KTV::Config::overrideItem("Workflow", "ADTName", "tech01"), 0);
    EXPECT_EQ(KTV::getUserName(), "tech01");
}

TEST_F(DataPathsTest, LoggingIsConfiguredFromTheConfFolder)
{
    ScopedEnv installation("QUORVANE_ROOT", folder.path());
    folder.write("conf/quorvane.lcf", "log4j.logger.morvane.test.configured=ERROR\n");
    KTV::configureLogging();
    const log4cxx::LevelPtr level = log4cxx::Logger::getLogger("morvane.test.configured")->getLevel();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->toInt(), log4cxx::Level::ERROR_INT);
}

TEST_F(DataPathsTest, ComputerNameIsTheHostName)
{
    EXPECT_FALSE(KTV::getComputerName().empty());
}

} // namespace
