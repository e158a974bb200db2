// One synthetic order read as case items through every back end.
#include "data/CaseItemHelper.h"
#include "data/CoItem.h"
#include "data/CoOptionDAO.h"
#include "data/MsSqlDesignOptionsCoOptionDAO.h"
#include "data/QmfBusinessOptionsCoItemDAO.h"
#include "data/QmfBusinessOptionsCoOptionDAO.h"
#include "data/QmfCaseToothIndexDAO.h"
#include "data/QmfDesignOptionsCoOptionDAO.h"
#include "data/SqlCatalogue.h"
#include "data/TqdCoOption.h"
#include "data/XmlDesignCoOption.h"
#include "services/Conversions.h"

#include "DialectDriver.h"
#include "OrderFixtures.h"

#include <algorithm>
#include <sstream>

namespace
{
using KTV::CaseItem;
using KTV::test::DialectDriver;

const int caseNumber = 12345;
// The same order number as caseNumber, blank-padded to ten characters; the two must change
// together, as must the zero-padded text in the ERP rows.
const std::string padded = "     12345";

struct Option
{
    int tooth;
    const char* code;
    const char* value;
};

// The order: implants on teeth 8 and 9 carrying a bridge whose pontic is tooth 10, tooth 11 a
// neighbour with a healing abutment; a zirconia line on tooth 8.
const std::vector<Option> businessOptions = {
    {8, "IMPLANT", "57"}, {8, "INTERFACE", "12"}, {8, "PARALLEL", "1"}, {8, "PARVEX", "1"},
    {9, "IMPLANT", "61"}, {9, "INTERFACE", "14"}, {9, "PARALLEL", "1"}, {9, "MATERIAL", "ZR"},
};
// Teeth 10 and 11 appear here and in no business option, so their case items come from the design
// side alone. The H_OPPOSING row of tooth 8 has no counterpart in expected().
const std::vector<Option> designOptions = {
    {8, "H_OPPOSING", "1"},
    {10, "H_NEIGHBOR", "2"},
    {11, "H_NEIGHBOR", "3"},
    {11, "HEALINGABUTMENTDIAMETER", "4.1"},
};

// Every field the case-item readers set; the case number by its value (the DB2 text is
// zero-padded, the others blank-padded).
std::string describe(const std::vector<CaseItem>& items)
{
    // One text line per item makes a mismatch show the fields of both sides, and it makes the
    // order of the items part of the comparison.
    std::ostringstream out;
    for (const CaseItem& i : items)
        out << "case " << KTV::toInt(i.getCoNum()) << " tooth " << i.getToothNumber() << " implant "
            << i.getImplantId() << " interface " << i.getInterfaceId() << " group " << i.getParallel() << "/"
            << i.getNumber2() << " zirconia " << i.getZirconia() << " parvex " << i.getParvex() << " n2 "
            << i.getNeighborKind2() << " n3 " << i.getNeighborKind3() << " healing "
            << i.getHealingAbutmentDiameter() << " scan " << i.getRemoteScan() << "/" << i.getRemoteScanType()
            << " ostrel " << i.getOstrelOrder() << "\n";
    return out.str();
}

// Builds by hand the items that the option rows must lead to, in tooth order, and renders them
// through describe() for comparison with what a back end reads.
std::string expected()
{
    CaseItem t8, t9, t10, t11;
    for (CaseItem* item : {&t8, &t9, &t10, &t11})
        item->setCoNum(padded);
    // Teeth 8 and 9 both carry PARALLEL 1, which gives group 1; the 2 stands in no option row and
    // matches the two teeth sharing the group.
    t8.setToothNumber(8), t8.setImplantId(57), t8.setInterfaceId(12), t8.setParallel(1), t8.setNumber2(2);
    // Tooth 8 has no MATERIAL row: its zirconia flag comes from the order line zrx-1, while tooth
    // 9 gets the flag from MATERIAL ZR.
    t8.setParvex(true), t8.setZirconia(true);
    t9.setToothNumber(9), t9.setImplantId(61), t9.setInterfaceId(14), t9.setParallel(1), t9.setNumber2(2);
    t9.setZirconia(true);
    // The H_NEIGHBOR value chooses the flag: 2 on tooth 10 sets kind 2, 3 on tooth 11 sets kind 3.
    t10.setToothNumber(10), t10.setNeighborKind2(true);
    t11.setToothNumber(11), t11.setNeighborKind3(true);
    // The diameter has passed through a float, so it is about 4.0999999; the stream's six
    // significant digits print it as 4.1.
    t11.setHealingAbutmentDiameter(static_cast<double>(4.1f));
    return describe({t8, t9, t10, t11});
}

class CaseOrderTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "TQD"), 0);
        // The option cache is static and outlives a test, so options left by an earlier one have
        // to go first.
        KTV::CoOptionDAO::cache().clear();
    }

    // Writes the order into the case files through the file back ends of one form.
    void writeCaseFiles(bool enciphered)
    {
        const std::string pool = enciphered ? "ciphered" : "plain";
        // The Qmf classes derive from the Xml ones, so one set of calls through the base pointer
        // writes either form.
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
        // The order line refers to its tooth by the id that the tooth index holds for case 12345
        // and tooth 8, so the index is asked before the line is created.
        KTV::CoItem line;
        line.setCoNum(padded);
        line.setToothNum(8);
        // Small letters here and ZRX-1 in the ERP table must both mark tooth 8 as zirconia.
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
        // The attribute number in ahatnr ties the rows together. An IMPLL row links an order to a
        // number and a tooth: order 0000012345 has 801 for tooth 8, and the 801 rows then give
        // implant IMP57 and interface 12. The 990 rows belong to order 0000099999, so IMP99 must
        // not show up. MATRMA tells where a value stands: 1 for the text column ahaalf, as with
        // IMP57, and 2 for the number column ahanuf, as with 12.
        DialectDriver::run(
            erp,
            {
                "CREATE TABLE MOATTR (ahcono INTEGER, ahorca TEXT, ahridn TEXT, ahridl INTEGER, ahatid TEXT, "
                "ahatnr INTEGER, ahanuf NUMERIC, ahaalf TEXT, ahatan INTEGER)",
                "CREATE TABLE MATRMA (aacono INTEGER, aaatid TEXT, aaatgr TEXT, aaatvc INTEGER)",
                "CREATE TABLE ooline (obcono INTEGER, oborno TEXT, obitno TEXT, obatnr INTEGER, obcodt TEXT)",
                // Implant positions (location: ISO number) and their attributes.
                "INSERT INTO MOATTR VALUES (1, '311', '0000012345', 1, 'IMPLL', 801, 11, '', 8)",
                "INSERT INTO MOATTR VALUES (1, '311', '0000012345', 1, 'IMPLL', 901, 21, '', 9)",
                "INSERT INTO MOATTR VALUES (1, '311', '0000099999', 1, 'IMPLL', 990, 11, '', 8)",
                "INSERT INTO MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 801, 0, 'IMP57', 0)",
                "INSERT INTO MOATTR VALUES (1, '', '', 0, 'INTFC          ', 801, 12, '', 0)",
                "INSERT INTO MOATTR VALUES (1, '', '', 0, 'PRGRP          ', 801, 1, '', 0)",
                "INSERT INTO MOATTR VALUES (1, '', '', 0, 'PVX00          ', 801, 1, '', 0)",
                "INSERT INTO MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 901, 0, 'IMP61', 0)",
                "INSERT INTO MOATTR VALUES (1, '', '', 0, 'INTFC          ', 901, 14, '', 0)",
                "INSERT INTO MOATTR VALUES (1, '', '', 0, 'PRGRP          ', 901, 1, '', 0)",
                "INSERT INTO MOATTR VALUES (1, '', '', 0, 'MTRL           ', 901, 0, 'ZR             ', 0)",
                "INSERT INTO MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 990, 0, 'IMP99', 0)",
                "INSERT INTO MATRMA VALUES (1, 'IMPTP          ', 'OPTN', 1)",
                "INSERT INTO MATRMA VALUES (1, 'INTFC          ', 'OPTN', 2)",
                "INSERT INTO MATRMA VALUES (1, 'PRGRP          ', 'OPTN', 2)",
                "INSERT INTO MATRMA VALUES (1, 'PVX00          ', 'OPTN', 2)",
                "INSERT INTO MATRMA VALUES (1, 'MTRL           ', 'OPTN', 1)",
                "INSERT INTO ooline VALUES (1, '0000012345', 'ZRX-1', 801, '2026-12-20')",
                "INSERT INTO ooline VALUES (1, '0000012345', 'PRI-1000', 901, '2026-12-20')",
            });
        // The design tables start empty; the DAO below fills them, and the database hands out
        // case_tooth_id.
        DialectDriver::run(
            designDb,
            {
                "CREATE TABLE ccg_co_tooth_index (case_tooth_id INTEGER PRIMARY KEY AUTOINCREMENT, co_num "
                "TEXT, "
                "tooth_num INTEGER)",
                "CREATE TABLE ccg_co_options (case_tooth_id INTEGER, opt_code TEXT, opt_value TEXT)",
            });
        // Both managers get a pool named sql, and PRODUCT names the database it presents itself
        // as: DB2 for the ERP file, SQL Server for the design file.
        std::string business = "sql.url=DRIVER={Dialect};PRODUCT=DB2/NT;FILE=" + erp + "\n";
        std::string design = "sql.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + designDb + "\n";
        KTV::BusinessConnectionManager::getInstance()->addPools(business);
        KTV::DesignConnectionManager::getInstance()->addPools(design);
        // Each getInstance() above is matched by one releaseInstance().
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
        // With both caches emptied, a pool cannot be answered from what the previous pool left in
        // memory.
        KTV::XmlCaseDAO::clearCache();
        KTV::CoOptionDAO::cache().clear();
        std::vector<CaseItem> items = KTV::CaseItemHelper(pool).read(caseNumber);
        EXPECT_EQ(describe(items), expected()) << pool;
        // Stops the test before items[0] and items[2] are used on a shorter list.
        ASSERT_EQ(items.size(), 4u) << pool;
        EXPECT_EQ(items[0].getCoNum(), std::string(pool) == "sql" ? "0000012345" : padded) << pool;
        EXPECT_EQ(items[2].getCoNum(), padded) << "design items keep the blank-padded text";

        CaseItem nine = KTV::CaseItemHelper(pool).read(caseNumber, 9);
        EXPECT_EQ(nine.getImplantId(), 61) << pool;
        CaseItem ten = KTV::CaseItemHelper(pool).read(caseNumber, 10);
        EXPECT_TRUE(ten.getNeighborKind2()) << pool << ": the design item of a tooth without implant";
        // A tooth without data gives a default item, with an empty order number and tooth -1,
        // rather than an error.
        CaseItem twelve = KTV::CaseItemHelper(pool).read(caseNumber, 12);
        EXPECT_TRUE(twelve.getCoNum().empty()) << pool;
        EXPECT_EQ(twelve.getToothNumber(), -1) << pool;
    }
}

TEST_F(CaseOrderTest, DatabaseBackEndsRunTheCatalogueTextsUnchanged)
{
    writeDatabases();
    // writeDatabases() runs statements too; clearing the record afterwards leaves those of the
    // read.
    KTV::test::DialectConnection::statements().clear();
    KTV::CaseItemHelper("sql").read(caseNumber);
    const auto& ran = KTV::test::DialectConnection::statements();
    for (const char* name : {"Db2BusinessOptionsCaseItemDAO.readTeeth", "Db2BusinessOptionsCoOptionDAO.read",
                             "Db2BusinessOptionsCoItemDAO.read"})
        EXPECT_NE(std::find(ran.begin(), ran.end(), KTV::SqlCatalogue::getDb2(name).text), ran.end()) << name;
    for (const char* name : {"MsSqlDesignOptionsCoOptionDAO.readTooth"})
        EXPECT_NE(std::find(ran.begin(), ran.end(), KTV::SqlCatalogue::get(name).text), ran.end()) << name;
    // The loops above compare what ran with the catalogue and would still pass after an edit of a
    // catalogue text; this literal pins one text down.
    EXPECT_EQ(KTV::SqlCatalogue::getDb2("Db2BusinessOptionsCaseItemDAO.readTeeth").text,
              "select ahatan as tooth_number from MVXCDTA901.MOATTR where ahcono = 1 and ahorca = '311' and "
              "ahridn = ? "
              "and ahridl <> 0 and ahatid = 'IMPLL'");
}

} // namespace
