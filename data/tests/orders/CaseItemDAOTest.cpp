// Order items and case items of single back ends, and the factories that choose them.
#include "data/access/DAOSysException.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/CaseItemDAOs.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/DesignOptionsCaseItemDAOFactory.h"
#include "data/options/TqdCoOption.h"
#include "data/options/XmlDesignCoOption.h"
#include "data/orders/CaseToothIndexDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/orders/CoDAOs.h"
#include "data/orders/CoItem.h"
#include "data/orders/CoItemDAO.h"
#include "data/orders/CoItemDAOs.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/OrderFixtures.h"

#include <memory>

namespace
{
using KTV::CaseItem;
using KTV::CoItem;
using KTV::test::DialectDriver;
using KTV::test::TempFolder;

class CaseItemDAOTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        KTV::CoOptionDAO::cache().clear();
    }

    void erp(const std::vector<std::string>& rows)
    {
        std::vector<std::string> statements = {
            "CREATE TABLE MOATTR (ahcono INTEGER, ahorca TEXT, ahridn TEXT, ahridl INTEGER, ahatid TEXT, "
            "ahatnr "
            "INTEGER, ahanuf NUMERIC, ahaalf TEXT, ahatan INTEGER)",
            "CREATE TABLE MATRMA (aacono INTEGER, aaatid TEXT, aaatgr TEXT, aaatvc INTEGER)",
            "CREATE TABLE ooline (obcono INTEGER, oborno TEXT, obitno TEXT, obatnr INTEGER, obcodt TEXT)",
            "INSERT INTO MATRMA VALUES (1, 'IMPTP          ', 'OPTN', 1), (1, 'PRGRP          ', 'OPTN', 2)"};
        statements.insert(statements.end(), rows.begin(), rows.end());
        DialectDriver::run(file("erp.sqlite"), statements);
        KTV::BusinessConnectionManager::getInstance()->addPools(
            "erp.url=DRIVER={Dialect};PRODUCT=DB2/NT;FILE=" + file("erp.sqlite") + "\n");
        KTV::BusinessConnectionManager::releaseInstance();
    }

    static void option(const std::string& pool, int tooth, const std::string& code, const std::string& value)
    {
        ASSERT_TRUE(KTV::QmfBusinessOptionsCoOptionDAO(pool).create(
            std::make_shared<KTV::TqdCoOption>("     12345", tooth, code, value)));
    }

    DialectDriver m_driver;
};

TEST_F(CaseItemDAOTest, MockOrderItemsAreOneFixedItem)
{
    KTV::MockCoItemDAO dao;
    for (const std::vector<CoItem>& items : {dao.read(1, 2), dao.read(99)})
    {
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].getCoNum(), "100");
        EXPECT_EQ(items[0].getToothNum(), 10);
        EXPECT_EQ(items[0].getItem(), "PRI-1000");
        EXPECT_EQ(items[0].getCaseToothId(), 23456);
    }
    std::unique_ptr<KTV::CoItemDAO> byName(KTV::BusinessOptionsCoItemDAOFactory::getDAO("mock"));
    EXPECT_TRUE(dynamic_cast<KTV::MockCoItemDAO*>(byName.get()));
}

TEST_F(CaseItemDAOTest, CaseFileOrderItemsAreWrittenThroughTheirCaseToothAndReadPerToothOrCase)
{
    KTV::QmfBusinessOptionsCoItemDAO dao("ciphered");
    CoItem item;
    item.setCaseToothId(5);
    item.setItem("ZRX-1");
    EXPECT_FALSE(dao.create(item)) << "an unknown case tooth";

    KTV::QmfCaseToothIndexDAO index("ciphered");
    item.setCaseToothId(index.create(12345, 8));
    item.setCoNum("     12345");
    item.setToothNum(8);
    item.setQuickChangeVersion(3);
    item.setDisc(0.1);
    ASSERT_TRUE(dao.create(item));
    item.setItem("ZRX-2");
    item.setQtyOrdered(2);
    EXPECT_TRUE(dao.update(item));

    std::vector<CoItem> tooth = dao.read(12345, 8);
    ASSERT_EQ(tooth.size(), 1u);
    EXPECT_EQ(tooth[0].getItem(), "ZRX-2");
    EXPECT_EQ(tooth[0].getQtyOrdered(), 2);
    EXPECT_EQ(tooth[0].getQuickChangeVersion(), 3);
    EXPECT_EQ(tooth[0].getCaseToothId(), item.getCaseToothId());
    EXPECT_TRUE(dao.read(12345, 9).empty());
    EXPECT_EQ(dao.read(12345).size(), 1u);
    EXPECT_TRUE(KTV::XmlDesignOptionsCoItemDAO("ciphered").read(12345).empty())
        << "design items are other records";
}

TEST_F(CaseItemDAOTest, CaseFileWholeCaseReadTakesEveryToothAndATwiceWrittenToothGivesNothing)
{
    TempFolder::write(
        file("12.xml"),
        "<QUORVANE_CASE_XML_2_4><TOOTH number=\"3\"><RECORD name=\"business_options_coitem\"><PARAMETER "
        "name=\"co_num\">99</PARAMETER><PARAMETER name=\"item\">A</PARAMETER></RECORD></TOOTH><TOOTH "
        "number=\"4\"><RECORD name=\"business_options_coitem\"><PARAMETER name=\"item\">B</PARAMETER>"
        "</RECORD></TOOTH><TOOTH number=\"4\"/></QUORVANE_CASE_XML_2_4>");
    KTV::XmlBusinessOptionsCoItemDAO dao("plain");
    std::vector<CoItem> all = dao.read(12);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].getCoNum(), "99") << "records of another order number are kept";
    EXPECT_EQ(all[1].getQtyOrdered(), 0) << "a missing number reads as 0";
    EXPECT_TRUE(dao.read(12, 4).empty());
}

TEST_F(CaseItemDAOTest, Db2OrderItemsOfAToothAndTheUnavailableWholeCase)
{
    erp({"INSERT INTO MOATTR VALUES (1, '311', '0000012345', 1, 'IMPLL', 7, 21, '', 9)",
         "INSERT INTO ooline VALUES (1, '0000012345', 'ZRX-1', 7, '2026-12-20')"});
    KTV::Db2BusinessOptionsCoItemDAO dao("erp");
    std::vector<CoItem> items = dao.read(12345, 9);
    ASSERT_EQ(items.size(), 1u) << "tooth 9 is ISO 21";
    EXPECT_EQ(items[0].getItem(), "ZRX-1");
    EXPECT_EQ(items[0].getCoNum(), "0000012345");
    EXPECT_TRUE(dao.read(12345, 33).empty());
    try
    {
        dao.read(12345);
        FAIL();
    }
    catch (const KTV::CoItemDAOSysException& e)
    {
        EXPECT_STREQ(e.what(), "SQLException: Db2BusinessOptionsCoItemDAO::read NOT IMPLEMENTED");
    }
}

TEST_F(CaseItemDAOTest, CaseFileCaseItemsQualifyImplantTeethOnly)
{
    option("ciphered", 8, "IMPLANT", "57");
    option("ciphered", 9, "IMPLANT", "61");
    option("ciphered", 10, "PARALLEL", "2");
    option("ciphered", 9, "REMOTESCANTYPE", "iTero");
    KTV::QmfBusinessOptionsCaseItemDAO dao("ciphered");
    std::vector<CaseItem> items = dao.read(12345);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].getToothNumber(), 8);
    EXPECT_EQ(items[0].getCoNum(), "     12345");
    EXPECT_EQ(items[1].getRemoteScanType(), 7);
    CaseItem ten = dao.read(12345, 10);
    EXPECT_TRUE(ten.getCoNum().empty());
    EXPECT_EQ(ten.getToothNumber(), -1);
    EXPECT_EQ(ten.getParallel(), 2) << "options set fields of a tooth that does not qualify";
}

TEST_F(CaseItemDAOTest, Db2CaseItemsDropThePrefixOfTheImplantValue)
{
    erp({"INSERT INTO MOATTR VALUES (1, '311', '0000012345', 1, 'IMPLL', 7, 21, '', 9)",
         "INSERT INTO MOATTR VALUES (1, '311', '0000012345', 1, 'IMPLL', 8, 22, '', 10)",
         "INSERT INTO MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 7, 0, 'IMP', 0)",
         "INSERT INTO MOATTR VALUES (1, '', '', 0, 'IMPTP          ', 8, 0, 'IMP0072', 0)",
         "INSERT INTO MOATTR VALUES (1, '', '', 0, 'PRGRP          ', 8, 5, '', 0)",
         "INSERT INTO ooline VALUES (1, '0000012345', 'zrx-2', 8, '2026-12-20')"});
    KTV::Db2BusinessOptionsCaseItemDAO dao("erp");
    std::vector<CaseItem> items = dao.read(12345);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].getImplantId(), 0) << "a value of exactly three characters";
    EXPECT_EQ(items[1].getImplantId(), 72);
    EXPECT_EQ(items[0].getCoNum(), "0000012345");
    EXPECT_TRUE(items[1].getZirconia()) << "a zirconia order line";
    EXPECT_FALSE(items[0].getZirconia());
    EXPECT_EQ(items[1].getNumber2(), 1);
    EXPECT_EQ(items[0].getNumber2(), -1);
}

TEST(OptionCaseItemDAO, ParallelGroupSizesCountTheItemsOfEachGroup)
{
    std::vector<CaseItem> items(4);
    for (int i = 0; i < 3; ++i)
        items[i].setParallel(5);
    KTV::OptionCaseItemDAO::fillParallelGroupSizes(items);
    EXPECT_EQ(items[0].getNumber2(), 3);
    EXPECT_EQ(items[2].getNumber2(), 3);
    EXPECT_EQ(items[3].getNumber2(), -1);
}

TEST_F(CaseItemDAOTest, HealingAbutmentDiameterIsStoredInSinglePrecision)
{
    ASSERT_TRUE(KTV::QmfDesignOptionsCoOptionDAO("ciphered")
                    .create(std::make_shared<KTV::XmlDesignCoOption>("     12345", 6,
                                                                     "H_HEALINGABUTMENTDIAMETER", "4.1")));
    CaseItem item = KTV::QmfDesignOptionsCaseItemDAO("ciphered").read(12345, 6);
    EXPECT_EQ(item.getHealingAbutmentDiameter(), static_cast<double>(4.1f));
    EXPECT_NE(item.getHealingAbutmentDiameter(), 4.1);
}

TEST_F(CaseItemDAOTest, FactoriesChooseTheClassOfThePoolKind)
{
    erp({});
    std::unique_ptr<KTV::CaseItemDAO> plain(KTV::BusinessOptionsCaseItemDAOFactory::getDAO("plain"));
    std::unique_ptr<KTV::CaseItemDAO> ciphered(KTV::DesignOptionsCaseItemDAOFactory::getDAO("ciphered"));
    std::unique_ptr<KTV::CaseItemDAO> db2(KTV::BusinessOptionsCaseItemDAOFactory::getDAO("erp"));
    EXPECT_TRUE(dynamic_cast<KTV::XmlBusinessOptionsCaseItemDAO*>(plain.get()));
    EXPECT_FALSE(dynamic_cast<KTV::QmfBusinessOptionsCaseItemDAO*>(plain.get()));
    EXPECT_TRUE(dynamic_cast<KTV::QmfDesignOptionsCaseItemDAO*>(ciphered.get()));
    EXPECT_TRUE(dynamic_cast<KTV::Db2BusinessOptionsCaseItemDAO*>(db2.get()));
    std::unique_ptr<KTV::CoDAO> orders(KTV::CoDAOFactory::getDAO("ciphered"));
    auto* qmf = dynamic_cast<KTV::QmfCoDAO*>(orders.get());
    ASSERT_TRUE(qmf);
    EXPECT_EQ(qmf->ordersFilePath(), file("orders.qmf"));
    std::unique_ptr<KTV::CoOptionDAO> options(KTV::BusinessOptionsCoOptionDAOFactory::getDAO("erp"));
    EXPECT_TRUE(dynamic_cast<KTV::Db2BusinessOptionsCoOptionDAO*>(options.get()));
}

} // namespace

namespace
{
class MockCaseItemDAOTest : public KTV::test::OrderFolderTest
{
};

TEST_F(MockCaseItemDAOTest, ToothItemsAreFixedAndTheCaseFollowsTheDefaultPoolsIndex)
{
    std::unique_ptr<KTV::CaseItemDAO> dao(KTV::BusinessOptionsCaseItemDAOFactory::getDAO("mock"));
    ASSERT_TRUE(dynamic_cast<KTV::MockCaseItemDAO*>(dao.get()));
    CaseItem item = dao->read(std::string("0000000055"), 4);
    EXPECT_EQ(item.getCoNum(), "55");
    EXPECT_EQ(item.getToothNumber(), 4);
    EXPECT_EQ(item.getImplantId(), 57);
    EXPECT_EQ(item.getInterfaceId(), 57);
    EXPECT_EQ(item.getParallel(), 1);
    EXPECT_EQ(item.getNumber2(), 1);

    KTV::DesignConnectionManager::getInstance()->addPools("test.SE.url=DRIVER={XML File};PATH=" + folder() +
                                                          "\n");
    KTV::DesignConnectionManager::releaseInstance();
    KTV::XmlCaseToothIndexDAO index("");
    for (int tooth : {7, 40, 3})
        index.create(55, tooth);
    std::unique_ptr<KTV::CaseToothIndexDAO> byFactory(KTV::CaseToothIndexDAOFactory::getDAO(""));
    ASSERT_TRUE(dynamic_cast<KTV::XmlCaseToothIndexDAO*>(byFactory.get()));
    EXPECT_EQ(byFactory->read(55).size(), 3u);
    std::vector<CaseItem> items = dao->read(55);
    ASSERT_EQ(items.size(), 2u) << "teeth outside 1 to 32 are left out";
    EXPECT_EQ(items[0].getToothNumber(), 7);
    EXPECT_EQ(items[1].getToothNumber(), 3);
}
} // namespace
