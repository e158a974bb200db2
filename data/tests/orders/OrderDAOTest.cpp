// Orders through the orders file, SQL Server and DB2 back ends.
#include "data/files/XmlDAO.h"
#include "data/orders/Co.h"
#include "data/orders/CoDAO.h"
#include "data/orders/CoDAOs.h"

#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/OrderFixtures.h"

#include <filesystem>

namespace
{
using KTV::Co;
using KTV::CoPtr;
using KTV::test::DialectDriver;
using KTV::test::TempFolder;

// The SQL Server and DB2 tests build their tables with database() in the folder of OrderFolderTest
// and hand the pool name it returns to the DAO.
class OrderDAOTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        // settleTime() is static and returns a reference, so the zero is set for the class and not
        // for one DAO. It has to be in place before a test builds its MsSqlCoDAO.
        KTV::MsSqlCoDAO::settleTime() = std::chrono::milliseconds(0);
    }

    // A business pool "orders" on a SQLite file standing in for the product.
    std::string database(const std::string& product, const std::vector<std::string>& statements)
    {
        std::string file = this->file("orders.db");
        // The statements run before the pool is known, so the tables and rows exist by the time a
        // DAO opens its first connection.
        DialectDriver::run(file, statements);
        KTV::BusinessConnectionManager::getInstance()->addPools(
            "orders.url=DRIVER={Dialect};PRODUCT=" + product + ";FILE=" + file + "\n");
        // This pairs with getInstance() above. The pool has to outlast the release, since the DAO
        // is built from its name only after this method returns.
        KTV::BusinessConnectionManager::releaseInstance();
        return "orders";
    }

    DialectDriver m_driver;
};

// Order 12345 has values to check field by field, 777 is a second open order with just a number
// and a status, and 888 is closed, so that the status list has something to leave out. The blanks
// before the old case number are part of its value.
const std::string ordersFile =
    R"(<?xml version="1.0" encoding="UTF-8"?><QUORVANE_SCAN_XML_1_0><TABLE name="orders">
<RECORD><PARAMETER name="id">12345</PARAMETER><PARAMETER name="type">R</PARAMETER><PARAMETER name="stat">O</PARAMETER>
<PARAMETER name="patient">Doe</PARAMETER><PARAMETER name="old-case-number">   11111</PARAMETER>
<PARAMETER name="Uf_Articulator">2</PARAMETER><PARAMETER name="Uf_UpperCast">3</PARAMETER>
<PARAMETER name="Uf_LowerVacuumStent">4</PARAMETER><PARAMETER name="Uf_ZimmerProduct">1</PARAMETER>
<PARAMETER name="hold-not-visible-to-customer">1</PARAMETER></RECORD>
<RECORD><PARAMETER name="id">777</PARAMETER><PARAMETER name="stat">O</PARAMETER></RECORD>
<RECORD><PARAMETER name="id">888</PARAMETER><PARAMETER name="stat">C</PARAMETER></RECORD>
</TABLE></QUORVANE_SCAN_XML_1_0>)";

TEST_F(OrderDAOTest, OrdersFileReadsUpdatesAndListsByStatus)
{
    TempFolder::write(file("orders.xml"), ordersFile);
    KTV::XmlCoDAO dao(folder());
    CoPtr order = dao.read(12345);
    EXPECT_EQ(order->getCoNum(), "12345");
    EXPECT_EQ(order->getCharfld1(), "Doe");
    EXPECT_EQ(order->getGPCoNum(), "   11111");
    EXPECT_EQ(order->getArticulator(), 2);
    EXPECT_EQ(order->getBiteReg(), 0) << "a missing key reads as 0";
    EXPECT_EQ(order->getUpperCastItems().getCast(), 3);
    EXPECT_EQ(order->getLowerCastItems().getVacuumStent(), 4);
    EXPECT_TRUE(order->getZimmerProduct());
    EXPECT_EQ(order->getHoldNotVisibleToCustomer(), 1);

    // An unknown number is no error: the caller gets an order with status C and no number, so it
    // is the empty number that tells it from a real closed order such as 888.
    CoPtr missing = dao.read("4711");
    EXPECT_EQ(missing->getStat(), "C");
    EXPECT_TRUE(missing->getCoNum().empty());

    // Open orders come in the sequence of the file, 12345 before 777; the SQL Server test below
    // gets them the other way round.
    std::vector<int> open;
    dao.read("O", open);
    EXPECT_EQ(open, (std::vector<int>{12345, 777}));

    // The two trailing blanks must not hide the record with id 12345: the update still finds it,
    // and then stores the number with its blanks.
    order->setCoNum("12345  ");
    order->setContact(std::string(35, 'c'));
    order->setStat("C");
    EXPECT_TRUE(dao.update(order));
    KTV::XmlDAO::getInstance(false, file("orders.xml").c_str());
    std::string written = TempFolder::read(file("orders.xml"));
    EXPECT_NE(written.find(">12345  <"), std::string::npos) << "the number is written as given";
    EXPECT_NE(written.find(std::string(29, 'c') + "<"), std::string::npos) << "contact cut to 29 characters";
    EXPECT_EQ(written.find("Uf_UpperCast"), std::string::npos) << "keys outside the update are not kept";

    // No record has the id 999. The update reports that with false and does not throw, and create
    // gives false too although the number is free.
    CoPtr stranger = std::make_shared<Co>();
    stranger->setCoNum("999");
    EXPECT_FALSE(dao.update(stranger));
    EXPECT_FALSE(dao.create(stranger));
    EXPECT_FALSE(dao.destroy(stranger));
}

// No orders file is written here, so the read also shows that a missing file gives the closed
// placeholder order and no exception.
TEST_F(OrderDAOTest, EncipheredOrdersFileIsItsOwnFile)
{
    KTV::QmfCoDAO dao(folder());
    EXPECT_EQ(dao.ordersFilePath(), file("orders.qmf"));
    EXPECT_EQ(dao.read(1)->getStat(), "C");
}

// The table has no unique key on co_num, which lets order 22 go in twice for the duplicate case.
// Numbers are texts of ten characters filled with blanks on the left, five before 12345 and seven
// before 777, and they must keep that width to be found.
const std::vector<std::string> coTable = {
    "CREATE TABLE co (RowPointer TEXT, type TEXT, co_num TEXT, cust_num TEXT, cust_seq INTEGER, "
    "Uf_OrderByNum TEXT, "
    "contact TEXT, phone TEXT, stat TEXT, Uf_GPCoNum TEXT, Uf_Articulator INTEGER, Uf_BiteReg INTEGER, "
    "Uf_IncomingNotes TEXT, Uf_Matrix INTEGER, Uf_Photos INTEGER, Uf_Email TEXT, Uf_CreditCard1 TEXT, "
    "Uf_CreditCompany1 TEXT, Uf_CreditName1 TEXT, Uf_ExpirationDate1 TEXT, terms_code TEXT, ship_code TEXT, "
    "charfld1 TEXT, charfld2 TEXT, datefld TEXT, Uf_LowerAnalog INTEGER, Uf_LowerCast INTEGER, "
    "Uf_LowerDiagModel "
    "INTEGER, Uf_LowerDiagWaxUp INTEGER, Uf_LowerFixtureLevelIndex INTEGER, Uf_LowerFLIScrew INTEGER, "
    "Uf_LowerImpressionTray INTEGER, Uf_LowerITCoping INTEGER, Uf_LowerITScrew INTEGER, "
    "Uf_LowerOcclusalBiteRim "
    "INTEGER, Uf_LowerSoftTissue INTEGER, Uf_LowerVacuumStent INTEGER, Uf_UpperAnalog INTEGER, Uf_UpperCast "
    "INTEGER, "
    "Uf_UpperDiagModel INTEGER, Uf_UpperDiagWaxUp INTEGER, Uf_UpperFixtureLevelIndex INTEGER, "
    "Uf_UpperFLIScrew "
    "INTEGER, Uf_UpperImpressionTray INTEGER, Uf_UpperITCoping INTEGER, Uf_UpperITScrew INTEGER, "
    "Uf_UpperOcclusalBiteRim INTEGER, Uf_UpperSoftTissue INTEGER, Uf_UpperVacuumStent INTEGER, "
    "Uf_ZimmerProduct "
    "INTEGER, slsman TEXT, pricecode TEXT, Uf_ConfigDate TEXT, Uf_ship_notice TEXT, cust_po TEXT, "
    "Uf_hold_not_visible_to_customer INTEGER, Uf_helddate TEXT, whse TEXT, tax_code1 TEXT, orig_site TEXT, "
    "Uf_billtochanged INTEGER)",
    "INSERT INTO co (co_num, stat, contact, Uf_Articulator, Uf_UpperCast, Uf_ZimmerProduct, Uf_CreditCard1) "
    "VALUES ('     12345', 'O', 'Ann', 4, 2, 1, '4111111111111111')",
    "INSERT INTO co (co_num, stat) VALUES ('       777', 'O')",
    "INSERT INTO co (co_num, stat) VALUES ('        22', 'C')",
    "INSERT INTO co (co_num, stat) VALUES ('        22', 'C')",
};

TEST_F(OrderDAOTest, SqlServerOrdersAreReadByTheBlankPaddedNumberAndUpdatedWithBoundValues)
{
    KTV::test::LogCapture log;
    KTV::MsSqlCoDAO dao(database("Microsoft SQL Server", coTable));
    CoPtr order = dao.read(12345);
    EXPECT_EQ(order->getCoNum(), "     12345");
    EXPECT_EQ(order->getContact(), "Ann");
    EXPECT_EQ(order->getArticulator(), 4);
    EXPECT_EQ(order->getUpperCastItems().getCast(), 2);
    EXPECT_TRUE(order->getZimmerProduct());

    // No row gives an order with an empty number and the -1 values of a new Co, whereas the two
    // rows of order 22 leave no single answer and make the read throw.
    CoPtr none = dao.read(4711);
    EXPECT_TRUE(none->getCoNum().empty());
    EXPECT_EQ(none->getCustSeq(), -1);
    EXPECT_EQ(none->getMatrix(), -1);
    EXPECT_THROW(dao.read(22), std::runtime_error);

    // The sort compares texts: at the sixth character 777 still has a blank where 12345 has its 1,
    // and a blank sorts before a digit. Both texts are ten characters long, so this is also the
    // numeric order.
    std::vector<int> open;
    dao.read("O", open);
    EXPECT_EQ(open, (std::vector<int>{777, 12345})) << "ascending order-number texts";

    // The text before the x's has 26 characters. With ten x's it is 36 long and is cut to 29,
    // which leaves three of them. The quote and the semicolons have to come back unchanged, as
    // plain data of a bound value.
    order->setContact("O'Brien; DROP TABLE co; --" + std::string(10, 'x'));
    order->setPhone(std::string(30, '1'));
    EXPECT_TRUE(dao.update(order));
    CoPtr again = dao.read(12345);
    EXPECT_EQ(again->getContact(), std::string("O'Brien; DROP TABLE co; --xxx"));
    EXPECT_EQ(again->getPhone(), std::string(24, '1'));

    CoPtr stranger = std::make_shared<Co>();
    stranger->setCoNum("  nothing");
    EXPECT_FALSE(dao.update(stranger));
    EXPECT_TRUE(log.contains("Update count is not one (1): 0", "ERROR"));
    EXPECT_EQ(log.text().find("4111111111111111"), std::string::npos) << "card numbers are never logged";

    // The number TBD is put into the object that create() is given. The same object then serves
    // for destroy(), which gives true once and false when nothing is left to delete.
    CoPtr created = std::make_shared<Co>();
    EXPECT_TRUE(dao.create(created));
    EXPECT_EQ(created->getCoNum(), "TBD");
    EXPECT_TRUE(dao.destroy(created));
    EXPECT_FALSE(dao.destroy(created));
}

TEST_F(OrderDAOTest, Db2OrderChainsHeadMaterialMailAndOldNumber)
{
    // In the ZORECV row the numbers differ from column to column, so a swapped pair shows up as a
    // wrong value. The 99s must not appear in the order: the lower FLI screw and the upper IT
    // coping stay 0.
    const std::vector<std::string> erp = {
        "CREATE TABLE OOHEAD (oacono INTEGER, oaorno TEXT, oaorsl INTEGER, oaofno TEXT)",
        "CREATE TABLE ZORECV (zocono INTEGER, zoorno TEXT, ZOARTZ INTEGER, ZOBITZ INTEGER, ZOLANZ INTEGER, "
        "ZOLCAZ "
        "INTEGER, ZOLMOZ INTEGER, ZOLWAZ INTEGER, ZOLFIZ INTEGER, ZOLFSZ INTEGER, ZOLIMZ INTEGER, ZOLCOZ "
        "INTEGER, "
        "ZOLISZ INTEGER, ZOLOCZ INTEGER, ZOLSOZ INTEGER, ZOLVAZ INTEGER, ZOMATZ INTEGER, ZOPHOZ INTEGER, "
        "ZOUANZ "
        "INTEGER, ZOUCAZ INTEGER, ZOUMOZ INTEGER, ZOUWAZ INTEGER, ZOUFIZ INTEGER, ZOUIMZ INTEGER, ZOUCOZ "
        "INTEGER, "
        "ZOUISZ INTEGER, ZOUOCZ INTEGER, ZOUSOZ INTEGER, ZOUVAZ INTEGER)",
        "CREATE TABLE ozhead (ozcono INTEGER, ozorno TEXT, ozemal TEXT)",
        "CREATE TABLE OOLINE (obcono INTEGER, oborno TEXT, obitno TEXT, oborst INTEGER)",
        "CREATE TABLE MITMAS (mmcono INTEGER, mmitno TEXT, mmitgr TEXT)",
        "INSERT INTO OOHEAD VALUES (1, '0000012345', 65, '0000011111')",
        "INSERT INTO OOHEAD VALUES (1, '0000012346', 66, '')",
        "INSERT INTO ZORECV VALUES (1, '0000012345', 1, 2, 3, 4, 5, 6, 7, 99, 8, 99, 99, 9, 10, 11, 12, 13, "
        "21, 22, "
        "23, 24, 25, 26, 99, 99, 27, 28, 29)",
        "INSERT INTO ozhead VALUES (1, '0000012345', 'lab@example.com')",
        "INSERT INTO OOLINE VALUES (1, '0000012345', 'DA-1', 10)",
        "INSERT INTO OOLINE VALUES (1, '0000012345', 'DA-2', 20)",
        "INSERT INTO OOLINE VALUES (1, '0000012346', 'DA-1', 66)",
        "INSERT INTO OOLINE VALUES (1, '0000012347', 'XX-1', 10)",
        "INSERT INTO MITMAS VALUES (1, 'DA-1', 'DAB'), (1, 'DA-2', 'DAC'), (1, 'XX-1', 'XX')",
    };
    KTV::Db2CoDAO dao(database("DB2/400 SQL", erp));
    CoPtr order = dao.read(12345);
    EXPECT_EQ(order->getCoNum(), "0000012345");
    // The head row decides the status: oaorsl 65 gives O here, and order 12346 with 66 gives C.
    EXPECT_EQ(order->getStat(), "O");
    EXPECT_EQ(order->getArticulator(), 1);
    EXPECT_EQ(order->getBiteReg(), 2);
    EXPECT_EQ(order->getMatrix(), 12);
    EXPECT_EQ(order->getPhotos(), 13);
    KTV::CastItem lower = order->getLowerCastItems(), upper = order->getUpperCastItems();
    EXPECT_EQ(lower.getAnalog(), 3);
    EXPECT_EQ(lower.getImpressionTray(), 8);
    EXPECT_EQ(lower.getFLIScrew(), 0) << "not read from the ERP";
    EXPECT_EQ(lower.getVacuumStent(), 11);
    EXPECT_EQ(upper.getAnalog(), 21);
    EXPECT_EQ(upper.getOcclusalBiteRim(), 27);
    EXPECT_EQ(upper.getITCoping(), 0);
    EXPECT_EQ(order->getEmail(), "lab@example.com");
    EXPECT_EQ(order->getGPCoNum(), "0000011111");
    EXPECT_EQ(dao.read("0000012346")->getStat(), "C");

    // The 99 has to vanish, so the list is replaced and not added to. Order 12345 has two lines
    // but appears once. Order 12346 stays out with its line at status 66, and so does 12347, whose
    // item is in group XX and which has no head row.
    std::vector<int> open = {99};
    dao.read("ignored", open);
    EXPECT_EQ(open, std::vector<int>{12345});
    EXPECT_FALSE(dao.update(order));
}

} // namespace
