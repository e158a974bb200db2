// Whether production still processes a case: the hand-over tables on SQL Server (on SQLite).
#include "data/access/DAOSysException.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/TavishDAOs.h"
#include "data/production/Workflow.h"
#include "services/Config.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/OrderFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Design pool "production" on a SQLite file with the export and Grellan hand-over tables; it is
// also the default design pool.
class TavishDAOTest : public KTV::test::OrderFolderTest
{
protected:
    // The tables are created through a direct SQLite connection before the pools are added, so a
    // DAO from either pool already finds them.
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        const std::string url = "DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + file("production.db");
        m_connection =
            odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file("production.db"));
        run("CREATE TABLE ozt_tavish_export (uf_case_number INTEGER, uf_end_time TEXT)");
        run("CREATE TABLE ozt_tavish_grellan (uf_case_number INTEGER, uf_end_time TEXT)");
        run("CREATE TABLE ozt_export_values (uf_export_values_id INTEGER, uf_case_tooth_id INTEGER)");
        run("CREATE TABLE ccg_co_tooth_index (case_tooth_id INTEGER, co_num TEXT, tooth_num INTEGER)");
        KTV::DesignConnectionManager* manager = KTV::DesignConnectionManager::getInstance();
        // Both pools get the same URL: "checks" for the DAOs made here by name, and the default
        // pool for code that is given no pool name.
        manager->addPools("checks.url=" + url + "\n" + manager->getDefaultPoolName() + ".url=" + url + "\n");
        KTV::DesignConnectionManager::releaseInstance();
    }

    void run(const std::string& sql) { m_connection->prepareStatement(sql)->executeUpdate(); }

    // An export of tooth 8 of the case, handed over with the given end time ("NULL" while open).
    void addExport(int caseNumber, int exportId, const std::string& endTime)
    {
        // The tooth id is kept apart from the export id so that the two cannot be mistaken for
        // each other: export 4711 gets tooth id 5711. The chain runs from the case number through
        // co_num to the tooth id, and from there to the export id.
        const int caseToothId = exportId + 1000;
        run("INSERT INTO ccg_co_tooth_index VALUES (" + std::to_string(caseToothId) + ", '" +
            KTV::toCoNum(caseNumber) + "', 8)");
        run("INSERT INTO ozt_export_values VALUES (" + std::to_string(exportId) + ", " +
            std::to_string(caseToothId) + ")");
        // The column uf_case_number holds the export id in this table, not a case number. The end
        // time is pasted in as SQL text, so a date has to bring its own quotes while NULL must
        // have none.
        run("INSERT INTO ozt_tavish_export VALUES (" + std::to_string(exportId) + ", " + endTime + ")");
    }

    // Ownership passes from the factory's base pointer to the returned one. The release has to
    // come before the new pointer takes over, or the DAO would be deleted twice.
    std::unique_ptr<KTV::MsSqlTavishDAO> dao()
    {
        std::unique_ptr<KTV::TavishDAO> made(KTV::TavishDAOFactory::getDAO("checks"));
        auto* sql = dynamic_cast<KTV::MsSqlTavishDAO*>(made.get());
        EXPECT_NE(sql, nullptr);
        made.release();
        return std::unique_ptr<KTV::MsSqlTavishDAO>(sql);
    }

    // Constructed with the fixture, so the driver exists before SetUp names it in a pool URL.
    // Being declared before the connection, it is also destroyed after it.
    KTV::test::DialectDriver m_driver;
    std::unique_ptr<odbc::Connection> m_connection;
};
} // namespace

TEST_F(TavishDAOTest, DefaultTablesAreCheckedWithOpenRowsOnly)
{
    struct Row
    {
        const char* exportEnd;  // "" for no export row
        const char* grellanEnd; // "" for no Grellan row
        bool exportOpen;
        bool grellanOpen;
    };
    const Row rows[] = {{"", "", false, false},
                        {"NULL", "", true, false},
                        {"'2026-12-01 10:00:00'", "NULL", false, true},
                        {"NULL", "'2026-12-01 10:00:00'", true, false}};
    // Each row gets its own case number, 4711 to 4714, because earlier rows stay in the tables.
    // Export ids are ten times that, such as 47110, with 47111 for the neighbouring case 5711.
    int caseNumber = 4711;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(caseNumber);
        if (*row.exportEnd)
            addExport(caseNumber, caseNumber * 10, row.exportEnd);
        if (*row.grellanEnd)
            run("INSERT INTO ozt_tavish_grellan VALUES (" + std::to_string(caseNumber) + ", " +
                row.grellanEnd + ")");
        // Rows of the neighbouring case number never count.
        addExport(caseNumber + 1000, caseNumber * 10 + 1, "NULL");
        run("INSERT INTO ozt_tavish_grellan VALUES (" + std::to_string(caseNumber + 1000) + ", NULL)");

        const std::map<std::string, bool> all = dao()->checkAll(caseNumber);
        // Both tables appear in the map even when the case has no row in them. In the third row
        // the export has an end time and the Grellan row has none, which gives false and true.
        EXPECT_EQ(all, (std::map<std::string, bool>{{"ozt_tavish_export", row.exportOpen},
                                                    {"ozt_tavish_grellan", row.grellanOpen}}));
        ++caseNumber;
    }
}

TEST_F(TavishDAOTest, ExportTableMapsExportIdsWhileOtherNamesCheckTheCaseNumber)
{
    // Export id 4711 belongs to case 99; case 4711 has no export.
    addExport(99, 4711, "NULL");
    auto checks = dao();
    // Case 4711 has no tooth entry, so no export id is found for it, although the table does hold
    // the number 4711. Case 99 leads to tooth id 5711 and from there to the open export 4711.
    EXPECT_FALSE(checks->isProcessing(4711, "ozt_tavish_export"));
    EXPECT_TRUE(checks->isProcessing(99, "ozt_tavish_export"));
    // The name in capitals is another table name: its rows are read by case number.
    EXPECT_TRUE(checks->isProcessing(4711, "OZT_TAVISH_EXPORT"));
    // SQLite ignores case in table names, so both spellings reach the same rows and only the
    // lookup differs: 4711 now matches directly and 99 matches nothing.
    EXPECT_FALSE(checks->isProcessing(99, "OZT_TAVISH_EXPORT"));
}

TEST_F(TavishDAOTest, ConfiguredTablesAreCheckedOnceAndOnlyAsPlainNames)
{
    run("INSERT INTO ozt_tavish_grellan VALUES (5, NULL)");
    // The empty pieces between and after the bars add no entry, and the repeated name yields a
    // single one.
    ASSERT_EQ(KTV::Config::overrideItem("TavishDAO", "DefaultTablesToCheck",
                                        "ozt_tavish_grellan||ozt_tavish_grellan|"),
              0);
    EXPECT_EQ(dao()->checkAll(5), (std::map<std::string, bool>{{"ozt_tavish_grellan", true}}));

    ASSERT_EQ(KTV::Config::overrideItem(
                  "TavishDAO", "DefaultTablesToCheck",
                  "ozt_tavish_grellan|ozt_tavish_grellan WHERE 1=1; DROP TABLE ozt_tavish_export --"),
              0);
    EXPECT_THROW(dao()->checkAll(5), std::invalid_argument);
    // Selecting from the table would throw if the DROP in the configured text had been executed.
    EXPECT_NO_THROW(run("SELECT * FROM ozt_tavish_export")) << "nothing ran";

    // This is a plain name, so it passes the name check and fails only in the database. The error
    // then arrives as the DAO's own exception, with text that starts with "SQLException: ".
    ASSERT_EQ(KTV::Config::overrideItem("TavishDAO", "DefaultTablesToCheck", "ozt_tavish_missing"), 0);
    try
    {
        dao()->checkAll(5);
        FAIL() << "no error";
    }
    catch (const KTV::TavishDAOSysException& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("SQLException: ", 0), 0u) << e.what();
    }
}

TEST_F(TavishDAOTest, WorkflowGivesEachProcessingTableToItsStation)
{
    addExport(321, 3210, "NULL");
    // An end time closes the Grellan row, so station 2 is reported as false rather than left out
    // of the map.
    run("INSERT INTO ozt_tavish_grellan VALUES (321, '2026-12-01')");
    KTV::Workflow workflow("", 0, true);
    // 2 "Grellan", 3 "Export".
    EXPECT_EQ(workflow.getStations("321"), (std::map<int, bool>{{2, false}, {3, true}}));
}
