// Order header, order line and order number texts.
#include "data/access/ConnectionManager.h"
#include "data/orders/Co.h"
#include "data/orders/CoDAO.h"
#include "data/orders/CoItem.h"
#include "data/orders/CoItemDAO.h"
#include "data/orders/CoItemHelper.h"
#include "data/orders/OrderNumberText.h"

#include "services/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using KTV::Co;
using KTV::CoItem;

// For several numbers -1 marks a value not yet set, while the hold flag and the cast item counts
// start at 0, so for these a new order cannot be told from one stored with 0.
TEST(Co, NewOrderHasItsDefaultsAndIsModified)
{
    Co order;
    EXPECT_TRUE(order.isModified());
    EXPECT_EQ(order.getCustSeq(), -1);
    EXPECT_EQ(order.getArticulator(), -1);
    EXPECT_EQ(order.getBiteReg(), -1);
    EXPECT_EQ(order.getMatrix(), -1);
    EXPECT_EQ(order.getPhotos(), -1);
    EXPECT_EQ(order.getHoldNotVisibleToCustomer(), 0);
    EXPECT_EQ(order.getWorkflowOrderId(), -1);
    EXPECT_FALSE(order.getZimmerProduct());
    EXPECT_EQ(order.getCoNum(), "");
    for (std::size_t i = 0; i < KTV::CastItem::kCount; ++i)
        EXPECT_EQ(order.getUpperCastItems().get(i), 0);
}

TEST(Co, PaymentCardReachesOnlyAnEncipheredStore)
{
    Co order;
    order.setCoNum("1234567");
    order.setCreditCard("4111111111111111");
    order.setExpirationDate("12/29");
    order.setCreditName("A. Dentist");

    auto has = [](const std::vector<std::pair<std::string, std::string>>& fields, const std::string& column)
    {
        for (const auto& field : fields)
            if (field.first == column)
                return true;
        return false;
    };
    // The argument says whether the store is enciphered. Without it the card number and expiration
    // date are left out of the list, though the name on the card stays; with it the list is longer
    // by just these two, as the size check shows.
    auto plain = order.storedFields(false);
    EXPECT_FALSE(has(plain, "Uf_CreditCard1"));
    EXPECT_FALSE(has(plain, "Uf_ExpirationDate1"));
    EXPECT_TRUE(has(plain, "Uf_CreditName1"));
    EXPECT_TRUE(has(plain, "co_num"));
    auto enciphered = order.storedFields(true);
    EXPECT_TRUE(has(enciphered, "Uf_CreditCard1"));
    EXPECT_TRUE(has(enciphered, "Uf_ExpirationDate1"));
    EXPECT_EQ(enciphered.size(), plain.size() + 2);

    const std::string text = order.describe();
    EXPECT_EQ(text.find("4111111111111111"), std::string::npos) << text;
    EXPECT_EQ(text.find("12/29"), std::string::npos) << text;
    EXPECT_NE(text.find("co_num=1234567"), std::string::npos) << text;
}

TEST(Co, StoredFieldsNameEveryCastItemColumn)
{
    Co order;
    KTV::CastItem lower;
    lower.setDiagWaxUp(2);
    order.setLowerCastItems(lower);
    // Collected in a map so that at() throws, and the test fails, when a column name is absent
    // from the list.
    std::map<std::string, std::string> fields;
    for (const auto& [column, value] : order.storedFields(false))
        fields[column] = value;
    EXPECT_EQ(fields.at("Uf_LowerDiagWaxUp"), "2");
    EXPECT_EQ(fields.at("Uf_UpperVacuumStent"), "0");
    EXPECT_EQ(fields.at("Uf_ZimmerProduct"), "false");
    EXPECT_EQ(fields.at("cust_seq"), "-1");
}

TEST(CoItem, NewOrderLineHasItsDefaults)
{
    CoItem item;
    EXPECT_TRUE(item.isModified());
    EXPECT_EQ(item.getToothNum(), 0);
    EXPECT_EQ(item.getCaseToothId(), -1);
    // An unset line number is 65535, the largest unsigned 16-bit number, so a check for a negative
    // value does not find it.
    EXPECT_EQ(item.getCoLine(), 65535);
    EXPECT_EQ(item.getCoRelease(), -1);
    EXPECT_EQ(item.getQuickChangeVersion(), -1);
    EXPECT_EQ(item.getDisc(), 0.0);
    EXPECT_EQ(item.getUM(), 0.0);
}

TEST(CoItem, ItemCodeListsCompareTheUpperCasedCodeWithTokensAsTheyStand)
{
    struct Case
    {
        const char* item;
        const char* list;
        bool listed;
    };
    // Only the item code is upper-cased: a1 becomes A1 and matches the entry A1 but not the entry
    // a1. Entries are compared whole and with their blanks, so 3501 is not found in 35010, and B2
    // is not found behind a comma and a blank. An empty entry, as in A,,B, does not end the
    // search.
    const Case cases[] = {
        {"a1", "A1,B2", true}, {"a1", "a1,b2", false},   {"B2", "A1, B2", false},  {"B", "A,,B", true},
        {"", "A,,B", false},   {"35010", "35010", true}, {"3501", "35010", false}, {"B2", "A1,B2,", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KTV::detail::itemCodeListed(c.item, c.list), c.listed) << c.item << " in " << c.list;
}

TEST(CoItem, CfoAndZirconiaItemsComeFromTheSettings)
{
    CoItem item;
    item.setItem("35010");
    EXPECT_TRUE(item.isCfoItem()) << "built-in CFOItemReference";
    item.setItem("x1");
    // The list is not kept from the first call, so an override made in between already counts. The
    // item x1 is found because it is compared as X1.
    ASSERT_EQ(KTV::Config::overrideItem("TqdClient", "CFOItemReference", "X1,Y2"), 0);
    EXPECT_TRUE(item.isCfoItem());
    // No zirconia list is set here, and that gives an exception and not false, so callers must
    // have the setting in place.
    EXPECT_THROW(item.isZirconiaExportItem(), KTV::ConfigItemNotFound);
}

// Both forms fill up to ten characters, an order number with blanks and an order reference with
// zeros. The filling goes by text length alone, so -5 gets its zeros before the sign, and of the
// eleven digits of 12345678901 the last ten are kept.
TEST(OrderNumberText, PaddedFormsOfTheNumber)
{
    EXPECT_EQ(KTV::toCoNum(123), "       123");
    EXPECT_EQ(KTV::toOrderReference(123), "0000000123");
    EXPECT_EQ(KTV::toOrderReference(-5), "00000000-5");
    EXPECT_EQ(KTV::toOrderReference(std::string("12345678901")), "2345678901");
    EXPECT_EQ(KTV::toOrderReference(std::string("77")), "0000000077");
    EXPECT_EQ(KTV::toCoNum(2147483647), "2147483647");
    std::string text;
    KTV::toCoNum(9, text);
    EXPECT_EQ(text, "         9");
    KTV::toOrderReference(9, text);
    EXPECT_EQ(text, "0000000009");
}

// The text is turned into a number and back, which drops the leading zeros and makes 0 of abc.
// Writes report false and the status list stays empty.
TEST(MockCoDAO, OrderNumberTextBecomesTheCaseNumber)
{
    KTV::MockCoDAO dao("mock");
    EXPECT_EQ(dao.read(std::string("0000000123"))->getCoNum(), "123");
    EXPECT_EQ(dao.read(std::string("abc"))->getCoNum(), "0");
    EXPECT_EQ(dao.read(77)->getCustSeq(), -1);
    EXPECT_FALSE(dao.create(std::make_shared<Co>()));
    EXPECT_FALSE(dao.update(std::make_shared<Co>()));
    EXPECT_FALSE(dao.destroy(std::make_shared<Co>()));
    std::vector<int> numbers;
    dao.read(std::string("O"), numbers);
    EXPECT_TRUE(numbers.empty());
}

namespace
{
// Goes up and down with the constructor and destructor below, so a count of 0 shows that the
// helper deleted each object it was given.
int liveItemObjects = 0;

class ListCoItemDAO : public KTV::CoItemDAO
{
public:
    explicit ListCoItemDAO(const std::string& pool) : CoItemDAO(pool) { ++liveItemObjects; }
    ~ListCoItemDAO() override { --liveItemObjects; }

    std::vector<CoItem> read(int caseNumber, int tooth) override
    {
        std::vector<CoItem> items = read(caseNumber);
        // The call to remove_if() only moves the kept lines to the front; the second argument of
        // erase() is what cuts off the whole tail.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const CoItem& i) { return i.getToothNum() != tooth; }),
                    items.end());
        return items;
    }
    std::vector<CoItem> read(int caseNumber) override
    {
        std::vector<CoItem> items(3);
        for (int i = 0; i < 3; ++i)
        {
            items[i].setCoNum(std::to_string(caseNumber));
            // Teeth run 8, 9, 8 for i = 0, 1, 2, so tooth 9 has one line, ITEM1, and tooth 8 has
            // two.
            items[i].setToothNum(8 + i % 2);
            items[i].setItem("ITEM" + std::to_string(i));
        }
        return items;
    }
};

// Makes the business manager's default pool a mock pool.
void useMockDefaultPool()
{
    KTV::BusinessConnectionManager* manager = KTV::BusinessConnectionManager::getInstance();
    manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={mock}\n");
    KTV::BusinessConnectionManager::releaseInstance();
}
} // namespace

TEST(CoItemHelper, ReadsTheOrderLinesOfTheDefaultBusinessPool)
{
    useMockDefaultPool();
    KTV::BusinessOptionsCoItemDAOFactory::backEnds().add(KTV::DAOBackEnd::Mock,
                                                         [](const std::string& pool, KTV::ConnectionManager&)
                                                         { return new ListCoItemDAO(pool); });
    KTV::CoItemHelper helper;
    std::vector<CoItem> all = helper.read(1001);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].getItem(), "ITEM2");
    std::vector<CoItem> tooth = helper.read(1001, 9);
    ASSERT_EQ(tooth.size(), 1u);
    EXPECT_EQ(tooth[0].getItem(), "ITEM1");
    EXPECT_EQ(liveItemObjects, 0) << "the data access object is deleted";

    // A second add() for the same back end takes the place of the first. The helper has to cope
    // with the null pointer and answers with an empty list.
    KTV::BusinessOptionsCoItemDAOFactory::backEnds().add(
        KTV::DAOBackEnd::Mock,
        [](const std::string&, KTV::ConnectionManager&) -> KTV::CoItemDAO* { return nullptr; });
    EXPECT_TRUE(helper.read(1001).empty()) << "no data access object: no order lines";
}

TEST(CoDAOFactory, MockPoolGivesTheMockOrderSource)
{
    useMockDefaultPool();
    // Ownership passes to the caller of getDAO(), hence the unique_ptr. An unknown pool name gives
    // a null pointer and no exception.
    std::unique_ptr<KTV::CoDAO> dao(KTV::CoDAOFactory::getDAO(""));
    ASSERT_NE(dao, nullptr);
    EXPECT_NE(dynamic_cast<KTV::MockCoDAO*>(dao.get()), nullptr);
    EXPECT_EQ(dao->read(42)->getCoNum(), "42");
    EXPECT_EQ(KTV::CoDAOFactory::getDAO("no-such-pool"), nullptr);
}
