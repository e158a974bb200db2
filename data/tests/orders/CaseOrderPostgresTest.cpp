// The synthetic order through the DB2 and SQL Server back ends on the PostgreSQL server.
#include "data/options/CaseItemHelper.h"
#include "data/options/CoOptionDAO.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/MsSqlCoOption.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/OrderFixtures.h"
#include "data/tests/support/Postgres.h"
#include "data/tests/support/SyntheticOrder.h"

#include <unistd.h>

namespace
{
using namespace KTV::test::order;
using KTV::test::DialectDriver;

class CaseOrderPostgresTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "TQD"), 0);
        KTV::CoOptionDAO::cache().clear();
    }
    void TearDown() override
    {
        if (m_created)
            DialectDriver::runOnPostgres(
                {"DROP SCHEMA " + m_library + " CASCADE", "DROP SCHEMA " + m_design + " CASCADE"});
        KTV::setEnv("M3_LIBRARY", "");
        OrderFolderTest::TearDown();
    }

    // The ERP tables in a library of this process (M3_LIBRARY), the design tables in a schema of
    // its own, and the pool "pg" of both managers on them.
    void writeDatabases()
    {
        const std::string pid = std::to_string(::getpid());
        m_library = "KO" + pid.substr(pid.size() > 8 ? pid.size() - 8 : 0);
        m_design = "ktvdesign" + pid;
        DialectDriver::runOnPostgres({"DROP SCHEMA IF EXISTS " + m_library + " CASCADE",
                                      "DROP SCHEMA IF EXISTS " + m_design + " CASCADE",
                                      "CREATE SCHEMA " + m_library, "CREATE SCHEMA " + m_design});
        m_created = true;
        DialectDriver::runOnPostgres(erpStatements(m_library + "."));
        std::vector<std::string> design = {"SET search_path TO " + m_design};
        for (const std::string& statement : designStatements("SERIAL PRIMARY KEY"))
            design.push_back(statement);
        DialectDriver::runOnPostgres(design);
        KTV::setEnv("M3_LIBRARY", m_library);

        KTV::BusinessConnectionManager::getInstance()->addPools(
            "pg.url=DRIVER={Dialect};PRODUCT=DB2/NT;SCHEMA=" + m_library + "\n");
        KTV::DesignConnectionManager::getInstance()->addPools(
            "pg.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;SCHEMA=" + m_design + "\n");
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();
        KTV::MsSqlDesignOptionsCoOptionDAO options("pg");
        for (const Option& o : designOptions)
            ASSERT_TRUE(
                options.create(std::make_shared<KTV::MsSqlCoOption>(padded, o.tooth, o.code, o.value)));
    }

    DialectDriver m_driver;
    std::string m_library, m_design;
    bool m_created = false;
};

TEST_F(CaseOrderPostgresTest, DatabaseBackEndsGiveTheCaseItemsOfTheFileBackEnds)
{
    KTV_REQUIRE_POSTGRES();
    KTV::test::LogCapture log;
    writeDatabases();
    EXPECT_EQ(log.text("ERROR"), "");
    std::vector<KTV::CaseItem> items = KTV::CaseItemHelper("pg").read(caseNumber);
    EXPECT_EQ(describe(items), expected());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].getCoNum(), "0000012345");
    EXPECT_EQ(KTV::CaseItemHelper("pg").read(caseNumber, 11).getHealingAbutmentDiameter(),
              static_cast<double>(4.1f));
}

} // namespace
