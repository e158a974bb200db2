// The abutment's export dates from the case schedule of the default business pool, a SQL Server
// database on SQLite.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/tests/AbutmentFixtures.h"
#include "data/access/ConnectionManager.h"
#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/OrderFixtures.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Builds a small routing database in one SQLite file and checks the dates an abutment reads back
// from it. The fixture holds two ways into that file: a direct connection, through which the tests
// insert rows, and the default pool, redirected to present the file as SQL Server. Each test fills
// the tables first and then creates the abutment under test. TearDown points the pool elsewhere
// again, because the pool setting outlives the fixture.
class AbutmentExportDates : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        m_erp = odbc::DriverManager::getConnection("DRIVER={SQLite3};Database=" + file("erp.db"));
        run("CREATE TABLE jobroute (job TEXT, suffix INTEGER, oper_num INTEGER, wc TEXT)");
        // The operation number is spelt opernum here but oper_num in jobroute, so a query pairing
        // the tables must use both spellings.
        run("CREATE TABLE CCGRouting (job TEXT, suffix INTEGER, opernum INTEGER, Uf_EndDate TEXT, "
            "Uf_OpComplete INTEGER, Uf_HoldOp INTEGER, CreatedBy TEXT)");
        KTV::BusinessConnectionManager* manager = KTV::BusinessConnectionManager::getInstance();
        // Kept so that TearDown redefines the same pool that is redirected here.
        m_defaultPool = manager->getDefaultPoolName();
        manager->addPools(m_defaultPool +
                          ".url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + file("erp.db") + "\n");
        KTV::BusinessConnectionManager::releaseInstance();
    }
    void TearDown() override
    {
        // Later tests of the program find the default pool on the case files again.
        KTV::BusinessConnectionManager::getInstance()->addPools(
            m_defaultPool + ".url=DRIVER={XML File};PATH=" + folder() + "\n");
        KTV::BusinessConnectionManager::releaseInstance();
        OrderFolderTest::TearDown();
    }
    void run(const std::string& sql) { m_erp->prepareStatement(sql)->executeUpdate(); }

    // Declared before m_erp, so it is destroyed after that connection.
    KTV::test::DialectDriver m_driver;
    std::unique_ptr<odbc::Connection> m_erp;
    std::string m_defaultPool;
};

TEST_F(AbutmentExportDates, MachineDateIsTheEndOfTheCasesMachiningRoute)
{
    // Suffix 0 ends on 1 December at MOD-01 and suffix 1 on 9 December at MAC-02; the expected
    // date is the MAC row's, although that operation is not complete.
    run("INSERT INTO jobroute VALUES ('8123', 0, 10, 'MOD-01')");
    run("INSERT INTO jobroute VALUES ('8123', 1, 30, 'MAC-02')");
    run("INSERT INTO CCGRouting VALUES ('8123', 0, 10, '2026-12-01 00:00:00', 1, 0, 'a')");
    run("INSERT INTO CCGRouting VALUES ('8123', 1, 30, '2026-12-09 12:00:00', 0, 0, 'b')");
    KTV::TitaniumAbutmentComp abutment("TitaniumAbutment", brandel::CaseId(8123), 14, false);
    KTV::test::LogCapture log("morvane.zpr.components.titaniumabutmentcomp");
    // The "old" values show that the call itself empties both strings.
    std::string machine, duplicate = "old", second = "old";
    abutment.getExportDates(machine, duplicate, second);
    EXPECT_EQ(machine, "2026-12-09 12:00:00");
    EXPECT_EQ(duplicate, "");
    EXPECT_EQ(second, "") << "the server has no second date";
    EXPECT_TRUE(log.messagesAt("INFO").empty());
}

TEST_F(AbutmentExportDates, CaseWithoutAMachiningRouteLogsAndKeepsTheSecondDate)
{
    run("INSERT INTO jobroute VALUES ('8124', 0, 10, 'MOD-01')");
    run("INSERT INTO CCGRouting VALUES ('8124', 0, 10, '2026-12-01 00:00:00', 1, 0, 'a')");
    // A machining route of another case is not this case's.
    run("INSERT INTO jobroute VALUES ('81245', 0, 10, 'MAC-01')");
    // Job 81245 begins with 8124, so matching by prefix instead of the whole number would wrongly
    // find 3 December.
    run("INSERT INTO CCGRouting VALUES ('81245', 0, 10, '2026-12-03 00:00:00', 1, 0, 'a')");
    KTV::TitaniumAbutmentComp abutment("TitaniumAbutment", brandel::CaseId(8124), 14, false);
    KTV::test::expectNoMachiningRoute(abutment, "morvane.zpr.components.titaniumabutmentcomp");
}

} // namespace
