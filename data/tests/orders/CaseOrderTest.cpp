// One synthetic order read as case items through every back end.
#include "data/options/CaseItemHelper.h"
#include "data/options/CoOptionDAO.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/TqdCoOption.h"
#include "data/options/XmlDesignCoOption.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/orders/CoItem.h"
#include "data/orders/CoItemDAOs.h"
#include "data/sql/SqlCatalogue.h"
#include "services/Conversions.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/OrderFixtures.h"
#include "data/tests/support/SyntheticOrder.h"

#include <algorithm>
#include <sstream>

namespace
{
using KTV::CaseItem;
using KTV::test::DialectDriver;

using namespace KTV::test::order;

class CaseOrderTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "TQD"), 0);
        KTV::CoOptionDAO::cache().clear();
    }

    // Writes the order into the case files through the file back ends of one form.
    void writeCaseFiles(bool enciphered)
    {
        const std::string pool = enciphered ? "ciphered" : "plain";
        std::unique_ptr<KTV::XmlBusinessOptionsCoOptionDAO> business(
            enciphered ? new KTV::QmfBusinessOptionsCoOptionDAO(pool)
                       : new KTV::XmlBusinessOptionsCoOptionDAO(pool));
        for (const Option& o : businessOptions)
            ASSERT_TRUE(
                business->create(std::make_shared<KTV::TqdCoOption>(padded, o.tooth, o.code, o.value)));
        std::unique_ptr<KTV::XmlDesignOptionsCoOptionDAO> design(
            enciphered ? new KTV::QmfDesignOptionsCoOptionDAO(pool)
                       : new KTV::XmlDesignOptionsCoOptionDAO(pool));
        KTV::CoOptionList list;
        for (const Option& o : designOptions)
            list.push_back(std::make_shared<KTV::XmlDesignCoOption>(padded, o.tooth, o.code, o.value));
        ASSERT_TRUE(design->create(list));

        std::unique_ptr<KTV::XmlCaseToothIndexDAO> index(enciphered ? new KTV::QmfCaseToothIndexDAO(pool)
                                                                    : new KTV::XmlCaseToothIndexDAO(pool));
        KTV::CoItem line;
        line.setCoNum(padded);
        line.setToothNum(8);
        line.setItem("zrx-1");
        line.setCaseToothId(index->find(caseNumber, 8));
        std::unique_ptr<KTV::XmlBusinessOptionsCoItemDAO> items(
            enciphered ? new KTV::QmfBusinessOptionsCoItemDAO(pool)
                       : new KTV::XmlBusinessOptionsCoItemDAO(pool));
        ASSERT_TRUE(items->create(line));
    }

    // The ERP (DB2) and design (SQL Server) databases as SQLite files behind the pool "sql".
    void writeDatabases()
    {
        const std::string erp = file("erp.db"), designDb = file("design.db");
        DialectDriver::run(erp, erpStatements(""));
        DialectDriver::run(designDb, designStatements("INTEGER PRIMARY KEY AUTOINCREMENT"));
        std::string business = "sql.url=DRIVER={Dialect};PRODUCT=DB2/NT;FILE=" + erp + "\n";
        std::string design = "sql.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + designDb + "\n";
        KTV::BusinessConnectionManager::getInstance()->addPools(business);
        KTV::DesignConnectionManager::getInstance()->addPools(design);
        KTV::BusinessConnectionManager::releaseInstance();
        KTV::DesignConnectionManager::releaseInstance();

        KTV::MsSqlDesignOptionsCoOptionDAO options("sql");
        for (const Option& o : designOptions)
            ASSERT_TRUE(
                options.create(std::make_shared<KTV::MsSqlCoOption>(padded, o.tooth, o.code, o.value)));
    }

    DialectDriver m_driver;
};

TEST_F(CaseOrderTest, EveryBackEndGivesTheSameCaseItems)
{
    writeCaseFiles(false);
    writeCaseFiles(true);
    writeDatabases();
    for (const char* pool : {"plain", "ciphered", "sql"})
    {
        KTV::XmlCaseDAO::clearCache();
        KTV::CoOptionDAO::cache().clear();
        std::vector<CaseItem> items = KTV::CaseItemHelper(pool).read(caseNumber);
        EXPECT_EQ(describe(items), expected()) << pool;
        ASSERT_EQ(items.size(), 4u) << pool;
        EXPECT_EQ(items[0].getCoNum(), std::string(pool) == "sql" ? "0000012345" : padded) << pool;
        EXPECT_EQ(items[2].getCoNum(), padded) << "design items keep the blank-padded text";

        CaseItem nine = KTV::CaseItemHelper(pool).read(caseNumber, 9);
        EXPECT_EQ(nine.getImplantId(), 61) << pool;
        CaseItem ten = KTV::CaseItemHelper(pool).read(caseNumber, 10);
        EXPECT_TRUE(ten.getNeighborKind2()) << pool << ": the design item of a tooth without implant";
        CaseItem twelve = KTV::CaseItemHelper(pool).read(caseNumber, 12);
        EXPECT_TRUE(twelve.getCoNum().empty()) << pool;
        EXPECT_EQ(twelve.getToothNumber(), -1) << pool;
    }
}

TEST_F(CaseOrderTest, DatabaseBackEndsRunTheCatalogueTextsUnchanged)
{
    writeDatabases();
    KTV::test::DialectConnection::statements().clear();
    KTV::CaseItemHelper("sql").read(caseNumber);
    const auto& ran = KTV::test::DialectConnection::statements();
    for (const char* name : {"Db2BusinessOptionsCaseItemDAO.readTeeth", "Db2BusinessOptionsCoOptionDAO.read",
                             "Db2BusinessOptionsCoItemDAO.read"})
        EXPECT_NE(std::find(ran.begin(), ran.end(), KTV::SqlCatalogue::getDb2(name).text), ran.end()) << name;
    for (const char* name : {"MsSqlDesignOptionsCoOptionDAO.readTooth"})
        EXPECT_NE(std::find(ran.begin(), ran.end(), KTV::SqlCatalogue::get(name).text), ran.end()) << name;
    EXPECT_EQ(KTV::SqlCatalogue::getDb2("Db2BusinessOptionsCaseItemDAO.readTeeth").text,
              "select ahatan as tooth_number from MVXCDTA901.MOATTR where ahcono = 1 and ahorca = '311' and "
              "ahridn = ? "
              "and ahridl <> 0 and ahatid = 'IMPLL'");
}

} // namespace
