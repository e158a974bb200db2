// Stored settings through the settings files (plain and enciphered) and SQL Server (on SQLite),
// and as the record source of the settings store.
#include "data/access/DAOSysException.h"
#include "data/files/XmlDAO.h"
#include "data/settings/SettingDAOFactory.h"
#include "data/settings/SettingDAOs.h"
#include "data/settings/StoredSettingsSource.h"
#include "services/Config.h"
#include "services/Session.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/OrderFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using KTV::Setting;
using KTV::SettingDAO;
using KTV::test::TempFolder;

namespace
{
// An enciphered settings file without settings, as the cache receives it.
void seedCipheredFile(const std::string& folder)
{
    // The file is made under another name and then copied, so the document object used here stays
    // tied to seed.qmf and not to the settings.qmf that the tests open.
    const std::string seed = folder + "/seed.qmf";
    KTV::XmlDAO* proxy = KTV::XmlDAO::getInstance(true, seed.c_str());
    // The result is not checked, because nothing has written seed.qmf at this point. The save that
    // follows is the step that must succeed.
    proxy->LoadFile();
    ASSERT_TRUE(proxy->SaveFile());
    std::filesystem::copy_file(seed, folder + "/settings.qmf");
}

// Pools "plain" and "ciphered" over the test folder, and "server": SQL Server on a SQLite file
// holding an empty ozt_settings table.
class SettingDAOTest : public KTV::test::OrderFolderTest
{
protected:
    // The base class goes first, because file() needs the test folder. The table is then created
    // before the pool that points at it is added.
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        const std::string database = file("settings.db");
        {
            // The inner block closes this connection before the server pool opens the same
            // database file.
            auto connection = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + database);
            connection
                ->prepareStatement(
                    "CREATE TABLE ozt_settings (Uf_setting_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                    "Uf_type TEXT, Uf_name TEXT, Uf_value TEXT)")
                ->executeUpdate();
        }
        // The URL reports Microsoft SQL Server as its product, which leads the factory to the SQL
        // Server class, while the data lies in the SQLite file named by FILE.
        const std::string text =
            "server.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + database + "\n";
        KTV::DesignConnectionManager::getInstance()->addPools(text);
        KTV::DesignConnectionManager::releaseInstance();
    }

    // Takes ownership of the factory's raw pointer. Each call gives a new object, so a test can
    // write with one and read with another.
    static std::unique_ptr<SettingDAO> dao(const std::string& pool)
    {
        return std::unique_ptr<SettingDAO>(KTV::SettingDAOFactory::getDAO(pool));
    }

    // As a member, the driver exists before SetUp runs and until after TearDown, so it covers the
    // whole life of the server pool that names it.
    KTV::test::DialectDriver m_driver;
};

// The order matters: the file tests compare the whole list as read back, and the server test
// stores the second entry beforehand and expects the first to be added.
const std::vector<Setting> twoSettings = {{"Constants", "Zirconia.MinimumWallThickness", "0.5"},
                                          {"Crown", "CutbackType", "Stored"}};
} // namespace

// The plain object is also checked not to be a QmfSettingDAO, because a successful cast to
// XmlSettingDAO alone would not tell the two apart if one derives from the other.
TEST_F(SettingDAOTest, FactoryGivesTheClassOfEachPoolKind)
{
    EXPECT_NE(dynamic_cast<KTV::QmfSettingDAO*>(dao("ciphered").get()), nullptr);
    auto plain = dao("plain");
    EXPECT_NE(dynamic_cast<KTV::XmlSettingDAO*>(plain.get()), nullptr);
    EXPECT_EQ(dynamic_cast<KTV::QmfSettingDAO*>(plain.get()), nullptr);
    EXPECT_NE(dynamic_cast<KTV::MsSqlSettingDAO*>(dao("server").get()), nullptr);
}

TEST_F(SettingDAOTest, FilesTakeWholeListsOnlyAndReadThemBackInOrder)
{
    // The enciphered pool does not start a missing file, so one is provided here. The plain pool
    // needs none.
    seedCipheredFile(folder());
    for (const char* pool : {"plain", "ciphered"})
    {
        SCOPED_TRACE(pool);
        auto settings = dao(pool);
        // Nothing is stored yet, so these refusals do not come from an existing or a missing
        // setting: the file pools turn down single settings and accept a whole list.
        EXPECT_FALSE(settings->create("Crown", "CutbackType", "Single"));
        EXPECT_FALSE(settings->update("Crown", "CutbackType", "Single"));
        EXPECT_TRUE(settings->create(twoSettings));

        // A new object reads the same file object of the process.
        auto reader = dao(pool);
        std::vector<Setting> all;
        reader->read(all);
        EXPECT_EQ(all, twoSettings);
        EXPECT_EQ(reader->read("Crown", "CutbackType"), "Stored");
        // A missing setting reads as an empty string and not as an error, so a caller cannot tell
        // it from a setting stored with an empty value.
        EXPECT_EQ(reader->read("Crown", "Missing"), "");
        EXPECT_EQ(reader->read("Constants"),
                  (std::map<std::string, std::string>{{"Zirconia.MinimumWallThickness", "0.5"}}));
    }
    // The files on disk are checked as well, since the reads above may be served from memory.
    // Type, name and value are kept as PARAMETER entries in a TABLE named settings.
    const std::string plainText = TempFolder::read(file("settings.xml"));
    EXPECT_NE(plainText.find("<TABLE name=\"settings\">"), std::string::npos);
    EXPECT_NE(plainText.find("<PARAMETER name=\"name\">CutbackType</PARAMETER>"), std::string::npos);
    const std::string cipherText = TempFolder::read(file("settings.qmf"));
    // An empty file would pass the search for CutbackType below without proving anything, so it is
    // ruled out first.
    EXPECT_FALSE(cipherText.empty());
    EXPECT_EQ(cipherText.find("CutbackType"), std::string::npos);
}

// Without a seeded file the list is refused with false instead of an exception, and the attempt
// must not leave a settings.qmf behind.
TEST_F(SettingDAOTest, MissingCipheredFileIsNotStartedAndTheListIsRefused)
{
    EXPECT_FALSE(dao("ciphered")->create(twoSettings));
    EXPECT_FALSE(std::filesystem::exists(file("settings.qmf")));
}

// The two ways of reading treat a duplicate differently. Asking for the one name finds two records
// and answers with an empty string, while reading the whole type fills a map in file order, where
// B replaces A.
TEST_F(SettingDAOTest, FileSettingNamedTwiceReadsAsEmpty)
{
    auto settings = dao("plain");
    settings->create({{"Crown", "CutbackType", "A"}, {"Crown", "CutbackType", "B"}});
    EXPECT_EQ(settings->read("Crown", "CutbackType"), "");
    EXPECT_EQ(settings->read("Crown").at("CutbackType"), "B");
}

// A file that is absent counts as having no settings, whereas one that is present but cannot be
// read throws. Callers can so tell a new folder from a damaged one.
TEST_F(SettingDAOTest, MissingFilesGiveNoSettingsAndAnUnreadableOneThrows)
{
    for (const char* pool : {"plain", "ciphered"})
    {
        std::vector<Setting> all;
        dao(pool)->read(all);
        EXPECT_TRUE(all.empty()) << pool;
        EXPECT_EQ(dao(pool)->read("Crown", "CutbackType"), "") << pool;
        EXPECT_TRUE(dao(pool)->read("Crown").empty()) << pool;
    }
    // Reading must not start a file, even in the plain pool, where create would.
    EXPECT_TRUE(std::filesystem::exists(file("settings.xml")) == false);

    TempFolder other("unreadable-settings");
    TempFolder::write(other.file("settings.xml"), "<QUORVANE_SCAN_XML_1_0><TABLE name=\"settings\"><RECORD>");
    TempFolder::write(other.file("settings.qmf"), "not enciphered at all");
    // Points both pool names at the second folder, where the plain file breaks off inside a record
    // and the enciphered one holds ordinary text.
    addPools(other.path().string());
    for (const char* pool : {"plain", "ciphered"})
    {
        std::vector<Setting> all;
        EXPECT_THROW(dao(pool)->read(all), KTV::SettingDAOSysException) << pool;
        // After the exception the caller's list must still be empty, without records from the part
        // that could be read.
        EXPECT_TRUE(all.empty());
    }
}

// On the server create and update exclude each other: create returns false once a value exists and
// leaves it alone, and update returns false when there is no row and does not add one.
TEST_F(SettingDAOTest, ServerInsertsOnlyNewSettingsAndUpdatesExistingOnes)
{
    auto settings = dao("server");
    EXPECT_TRUE(settings->create("Crown", "CutbackType", "First"));
    EXPECT_FALSE(settings->create("Crown", "CutbackType", "Second")) << "a value exists";
    EXPECT_EQ(settings->read("Crown", "CutbackType"), "First");
    EXPECT_EQ(settings->read("Crown", "Missing"), "");

    EXPECT_TRUE(settings->update("Crown", "CutbackType", "Changed"));
    EXPECT_FALSE(settings->update("Crown", "Missing", "x")) << "no row to change";
    EXPECT_EQ(settings->read("Crown", "CutbackType"), "Changed");

    // A list is not all or nothing. Crown/CutbackType exists and is skipped, which makes the
    // answer false, yet Constants/Zirconia.MinimumWallThickness is still inserted. The table then
    // holds the "Changed" row followed by the new one.
    EXPECT_TRUE(settings->create(twoSettings) == false) << "one of the two exists already";
    std::vector<Setting> all;
    settings->read(all);
    EXPECT_EQ(all, (std::vector<Setting>{{"Crown", "CutbackType", "Changed"}, twoSettings[0]}));
}

// An empty stored value looks the same to create as no value, so the second create succeeds and
// adds a row instead of refusing. Both rows remain in the full list, and in the map by name the
// later one wins.
TEST_F(SettingDAOTest, ServerLaterRowOfANameWinsAndEmptyValueGetsASecondRow)
{
    auto settings = dao("server");
    EXPECT_TRUE(settings->create("Crown", "CutbackType", ""));
    EXPECT_TRUE(settings->create("Crown", "CutbackType", "Later"));
    EXPECT_EQ(settings->read("Crown").at("CutbackType"), "Later");
    std::vector<Setting> all;
    settings->read(all);
    EXPECT_EQ(all.size(), 2u);
}

// Dropping the table makes the next query fail inside the database. The exception must begin with
// "SQLException: " and pass on the database's own text, recognised here by the table name.
TEST_F(SettingDAOTest, ServerErrorsCarryTheDatabaseReason)
{
    auto connection = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file("settings.db"));
    connection->prepareStatement("DROP TABLE ozt_settings")->executeUpdate();
    auto settings = dao("server");
    // The message is examined, so the exception is caught by hand; FAIL covers the case that the
    // read returns normally.
    try
    {
        settings->read("Crown");
        FAIL() << "no error";
    }
    catch (const KTV::SettingDAOSysException& e)
    {
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("SQLException: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("ozt_settings"), std::string::npos) << e.what();
    }
}

namespace
{
// The settings store of a fresh session whose default design pool is one of the file pools, with
// a defaults file in the public folder.
class StoredSettingsSourceTest : public KTV::test::OrderFolderTest
{
protected:
    // The defaults file sets just ContactThreshold. CutbackType is left out so that a test can see
    // whether a record or the built-in value supplies it.
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        KTV::setEnv("QUORVANE_PUBLIC", file("public"));
        std::filesystem::create_directories(file("public"));
        TempFolder::write(file("public/defaults.txt"), "*Crown*ContactThreshold: file\n");
    }
    // The record source and the public folder are cleared before the session is reset, so that a
    // store built afterwards does not draw on this test's files.
    void TearDown() override
    {
        KTV::setSettingsRecordSource({});
        KTV::setEnv("QUORVANE_PUBLIC", "");
        KTV::Session::reset();
        OrderFolderTest::TearDown();
    }

    // The default design pool of the session: the folder's plain or enciphered files.
    void useDefaultPool(const std::string& folder, bool enciphered)
    {
        // The URL is added under the default pool's own name, because the settings store asks that
        // pool for its records. The loops below do this twice for one name, so the later URL has
        // to replace the earlier.
        KTV::DesignConnectionManager::getInstance()->addPools(defaultPoolName() + ".url=DRIVER={" +
                                                              (enciphered ? "QMF" : "XML") +
                                                              " File};PATH=" + folder + "\n");
        KTV::DesignConnectionManager::releaseInstance();
    }

    // The name under which the manager keeps its default pool.
    static std::string defaultPoolName()
    {
        // The name is copied into a string before the manager is released, so the result does not
        // depend on the manager still being there.
        std::string name = KTV::DesignConnectionManager::getInstance()->getDefaultPoolName();
        KTV::DesignConnectionManager::releaseInstance();
        return name;
    }

    // A new store built with the stored settings between the built-in values and defaults.txt.
    static void rebuildStore()
    {
        // The source has to be installed before the reset, since the store built for the new
        // session takes its records from it.
        KTV::installStoredSettingsSource();
        KTV::Session::reset();
    }
};

// One record for each situation: CutbackType also has a built-in value, ContactThreshold is also
// set in defaults.txt, and Record/Only appears nowhere else.
const std::vector<Setting> recordSettings = {{"Crown", "CutbackType", "record"},
                                             {"Crown", "ContactThreshold", "record"},
                                             {"Record", "Only", "record"}};
} // namespace

// Later sources replace earlier ones: built-in values, then records, then defaults.txt.
// CutbackType therefore changes from "NoCutback" to "record", while ContactThreshold ends as
// "file" although a record exists for it.
TEST_F(StoredSettingsSourceTest, RecordsTakeTheirPlaceBetweenBuiltInValuesAndTheDefaultsFile)
{
    for (bool enciphered : {false, true})
    {
        SCOPED_TRACE(enciphered ? "qmf" : "xml");
        // Written in one folder, read from a copy in another: the store reads the file from disk.
        TempFolder writer(std::string("settings-writer-") + (enciphered ? "qmf" : "xml"));
        KTV::DesignConnectionManager::getInstance()->addPools(std::string("writer.url=DRIVER={") +
                                                              (enciphered ? "QMF" : "XML") +
                                                              " File};PATH=" + writer.path().string() + "\n");
        KTV::DesignConnectionManager::releaseInstance();
        // An enciphered list can be written to an existing file alone, so the writer's folder gets
        // an empty one first; the plain file is started by create.
        if (enciphered)
            seedCipheredFile(writer.path().string());
        ASSERT_TRUE(
            std::unique_ptr<SettingDAO>(KTV::SettingDAOFactory::getDAO("writer"))->create(recordSettings));
        const std::string name = enciphered ? "settings.qmf" : "settings.xml";
        // The folder name includes the file kind, so the two passes of the loop do not share a
        // path or a document object held for it.
        TempFolder cache(std::string("settings-cache-") + (enciphered ? "qmf" : "xml"));
        std::filesystem::copy_file(writer.file(name), cache.file(name));
        useDefaultPool(cache.path().string(), enciphered);

        rebuildStore();
        EXPECT_EQ(KTV::Config::getString("Crown", "CutbackType"), "record")
            << "record over the built-in value";
        EXPECT_EQ(KTV::Config::getString("Crown", "ContactThreshold"), "file")
            << "defaults.txt over the record";
        EXPECT_EQ(KTV::Config::getString("Record", "Only"), "record");
    }
}

// A damaged settings file must not stop the session from starting. The records are left out, the
// built-in "NoCutback" and the "file" value from defaults.txt still apply, and an error goes to
// the log.
TEST_F(StoredSettingsSourceTest, UnreadableRecordFileKeepsTheEarlierSourcesAndIsLogged)
{
    for (bool enciphered : {false, true})
    {
        SCOPED_TRACE(enciphered ? "qmf" : "xml");
        TempFolder cache(std::string("settings-broken-") + (enciphered ? "qmf" : "xml"));
        // A plain file cut short, and an enciphered one that is not enciphered.
        TempFolder::write(cache.file("settings.xml"),
                          "<QUORVANE_SCAN_XML_1_0><TABLE name=\"settings\"><RECORD><PARAMETER name=\"name\">"
                          "CutbackType</PARAMETER><PARAMETER name=\"type\">Crown</PARAMETER>");
        TempFolder::write(cache.file("settings.qmf"), "<QUORVANE_SCAN_XML_1_0/>");
        useDefaultPool(cache.path().string(), enciphered);

        // The capture starts before the rebuild and is checked after the Config reads, so the
        // error is caught whether the file is read at the reset or at the first question.
        KTV::test::LogCapture log;
        rebuildStore();
        EXPECT_EQ(KTV::Config::getString("Crown", "CutbackType"), "NoCutback") << "built-in value kept";
        EXPECT_EQ(KTV::Config::getString("Crown", "ContactThreshold"), "file");
        EXPECT_TRUE(log.contains("exception: ", "ERROR")) << log.text();
    }
}

// A mock pool has no settings class behind it. readStoredSettings then answers false and adds no
// records, and the store is still built, with CutbackType at its built-in value.
TEST_F(StoredSettingsSourceTest, PoolWithoutSettingsBackEndAddsNothing)
{
    KTV::DesignConnectionManager::getInstance()->addPools(defaultPoolName() + ".url=DRIVER={mock}\n");
    KTV::DesignConnectionManager::releaseInstance();
    std::vector<KTV::SettingsRecordText> records;
    EXPECT_FALSE(KTV::readStoredSettings(records));
    EXPECT_TRUE(records.empty());
    rebuildStore();
    EXPECT_EQ(KTV::Config::getString("Crown", "CutbackType"), "NoCutback");
}

TEST_F(StoredSettingsSourceTest, ServerRowsTakeTheSamePlace)
{
    // Declared first so that the driver outlives the connection, the pool setup and the Config
    // reads in this test.
    KTV::test::DialectDriver driver;
    const std::string database = file("server-settings.db");
    {
        auto connection = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + database);
        connection
            ->prepareStatement("CREATE TABLE ozt_settings (Uf_setting_id INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "Uf_type TEXT, Uf_name TEXT, Uf_value TEXT)")
            ->executeUpdate();
        connection
            ->prepareStatement("INSERT INTO ozt_settings (Uf_type, Uf_name, Uf_value) VALUES ('Crown', "
                               "'CutbackType', 'row'), ('Crown', 'ContactThreshold', 'row')")
            ->executeUpdate();
    }
    // Puts the server database in the place of the default pool, so its rows reach the store by
    // the same way as the file records do.
    KTV::DesignConnectionManager::getInstance()->addPools(
        defaultPoolName() + ".url=" + "DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + database +
        "\n");
    KTV::DesignConnectionManager::releaseInstance();

    rebuildStore();
    // The row replaces the built-in CutbackType, but ContactThreshold stays "file", because
    // defaults.txt comes after the records whichever back end holds them.
    EXPECT_EQ(KTV::Config::getString("Crown", "CutbackType"), "row");
    EXPECT_EQ(KTV::Config::getString("Crown", "ContactThreshold"), "file");
}
