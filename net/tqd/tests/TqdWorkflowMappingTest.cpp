// The workflow records made of the workflow server's records, and the grouping of the work list.

#include "http/tests/HttpTestSupport.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "tqd/TqdClientOrder.h"
#include "tqd/TqdClientOrderItem.h"
#include "tqd/TqdClientOrderRecords.h"
#include "tqd/TqdClientRecords.h"
#include "tqd/TqdWorkflowImpHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace KTV
{
namespace test
{
namespace
{

// Sets the stage of a US production site with its data directory inside the temporary settings
// folder. The order of the members matters: dataDir asks settings for its folder, so settings must
// be built first, and it is destroyed last, after the variables have been released. Tests change
// site or environment with a further ScopedEnv in an inner scope.
class TqdWorkflowMappingTest : public ::testing::Test
{
protected:
    void TearDown() override { detail::resetTqdWorkflowImpHelper(); }

    ScopedSettings settings{""};
    ScopedEnv facility{"QUORVANE_FACILITY", "US"};
    ScopedEnv environment{"QUORVANE_ENV", "production"};
    ScopedEnv dataDir{"QUORVANE_DATA_DIR", settings.folder().path() + "/data"};
};

// An item with just the two fields that decide its type; the others keep their defaults.
TqdClientOrderItem serverItem(const std::string& product, int attributeModel)
{
    TqdClientOrderItem item;
    item.ProductReference = product;
    item.AttributeModelID = attributeModel;
    return item;
}

TEST_F(TqdWorkflowMappingTest, OrderItemTypesAndCodes)
{
    struct Case
    {
        std::string product;
        int attributeModel;
        int itemType;
    };
    // The two 35030 products give 100 whatever the attribute model, 1 or 8. For other products the
    // attribute model itself is the type if it is a known one, so 8 stays 8 and 5 becomes 0.
    const Case cases[] = {
        {"35030M", 1, 100},
        {"35030", 8, 100},
        {"36000", 8, 8},
        {"36000", 5, 0},
        // Without a product reference the item is no insertion guide.
        {"", 1, 1},
        {"", 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TqdWorkflowImpHelper::MapOrderItem(serverItem(c.product, c.attributeModel)).getItemType(),
                  c.itemType)
            << c.product << " " << c.attributeModel;

    TqdClientOrderItem item = serverItem("36000", 8);
    // The reference is text and must keep its leading zeros.
    item.OrderReference = "0000012345";
    item.OrderID = 501;
    item.OrderItemID = 9001;
    item.ToothID = 11;
    item.ManufacturingOrderNumber = 3;
    item.QuickChangeVersion = 2;
    item.RestorationTypeReference = "HEAL-ABUT";
    // 7 is no known operation status, so the mapped record carries -666 below.
    item.ManufacturingOperationStatusID = 7;
    // Taken from the settings and not written as a number, so the test follows the configured
    // table; the mapping has to translate it back to workcenter 1.
    item.ManufacturingOperationID = Config::getInt("TqdManufacturingOperationId", "Modeling.US");
    const WF::OrderItem mapped = TqdWorkflowImpHelper::MapOrderItem(item);
    EXPECT_EQ(mapped.getOrderReference(), "0000012345");
    EXPECT_EQ(mapped.getOrderId(), 501);
    EXPECT_EQ(mapped.getOrderItemId(), 9001);
    EXPECT_EQ(mapped.getToothId(), 11);
    EXPECT_EQ(mapped.getManufacturingOrderNumber(), 3);
    EXPECT_EQ(mapped.getQuickChangeVersion(), 2);
    EXPECT_EQ(mapped.getProductReference(), "36000");
    EXPECT_EQ(mapped.getRestorationType(), 6);
    EXPECT_EQ(mapped.getOperationStatus(), -666);
    EXPECT_EQ(mapped.getWorkcenter(), 1);
}

TEST_F(TqdWorkflowMappingTest, OrderInfoTrimsCountryCodes)
{
    TqdClientOrderInfo info;
    info.OrderID = 501;
    info.WBXID = 77;
    info.CustomerID = 12;
    // The blanks differ at the two ends, so trimming only one side would be noticed.
    info.CountryCode = " US  ";
    info.DeliveryCountryCode = "  SE ";
    // An unknown production status is replaced by -666; the known 1 set further down passes
    // unchanged.
    info.ProductionStatusID = 2;
    info.DesignApproved = true;
    info.OrderFolder = "f";
    info.OrderGuid = "g";
    WF::OrderInfo mapped = TqdWorkflowImpHelper::MapOrderInfo(info);
    EXPECT_EQ(mapped.getCountryCode(), "US");
    EXPECT_EQ(mapped.getDeliveryCountryCode(), "SE");
    EXPECT_EQ(mapped.getProductionStatus(), -666);
    EXPECT_EQ(mapped.getOrderId(), 501);
    EXPECT_EQ(mapped.getWbxId(), 77);
    EXPECT_EQ(mapped.getCustomerId(), 12);
    EXPECT_TRUE(mapped.getDesignApproved());
    EXPECT_EQ(mapped.getOrderFolder(), "f");
    EXPECT_EQ(mapped.getOrderGuid(), "g");
    info.ProductionStatusID = 1;
    EXPECT_EQ(TqdWorkflowImpHelper::MapOrderInfo(info).getProductionStatus(), 1);
}

// The link is a configured address followed by the customer number, chosen by site and
// environment. The blocks below each change one variable from the US production setting and
// restore it at their end, so their results do not mix.
TEST_F(TqdWorkflowMappingTest, CustomerPreferenceLinkBySiteAndEnvironment)
{
    TqdClientCustomerInfo info;
    info.setCustomerID(1234);
    info.setCustomerName("Lab");
    info.setTotalOrders(9);
    EXPECT_EQ(TqdWorkflowImpHelper::MapCustomerInfo(info).getPreferenceProfileLink(), "");

    // The link depends on this flag; the mapping above ran without it and made none.
    info.setHasAutomationPreferenceProfile(true);
    const WF::CustomerInfo mapped = TqdWorkflowImpHelper::MapCustomerInfo(info);
    EXPECT_EQ(mapped.getPreferenceProfileLink(), Config::getString("Workflow", "CPPUSLink") + "1234");
    EXPECT_EQ(mapped.getCustomerName(), "Lab");
    EXPECT_EQ(mapped.getTotalOrders(), 9);
    EXPECT_TRUE(mapped.getHasAutomationPreferenceProfile());
    {
        ScopedEnv test("QUORVANE_ENV", "test");
        // The test environment uses a setting of its own but appends the number in the same way.
        EXPECT_EQ(TqdWorkflowImpHelper::MapCustomerInfo(info).getPreferenceProfileLink(),
                  Config::getString("Workflow", "CPPUSTestLink") + "1234");
    }
    {
        // An environment without a link, like the site SE below, is no error.
        ScopedEnv pilot("QUORVANE_ENV", "pilot");
        EXPECT_EQ(TqdWorkflowImpHelper::MapCustomerInfo(info).getPreferenceProfileLink(), "");
    }
    {
        ScopedEnv se("QUORVANE_FACILITY", "SE");
        EXPECT_EQ(TqdWorkflowImpHelper::MapCustomerInfo(info).getPreferenceProfileLink(), "");
    }
    // BE differs from SE: here the missing setting reaches the caller as ConfigItemNotFound. This
    // scope comes last because it lasts to the end of the test.
    ScopedEnv be("QUORVANE_FACILITY", "BE");
    EXPECT_THROW(TqdWorkflowImpHelper::MapCustomerInfo(info), ConfigItemNotFound);
}

// The first name decides whether there is a full name: a last name alone gives none, and both are
// joined by one blank. The mail address is copied in either case.
TEST_F(TqdWorkflowMappingTest, UserNeedsAFirstName)
{
    TqdClientUser user;
    user.setLastName("Berg");
    user.setEMail("a@b.example");
    EXPECT_EQ(TqdWorkflowImpHelper::MapUser(user).getFullName(), "");
    EXPECT_EQ(TqdWorkflowImpHelper::MapUser(user).getEmail(), "a@b.example");
    user.setFirstName("Ann");
    EXPECT_EQ(TqdWorkflowImpHelper::MapUser(user).getFullName(), "Ann Berg");
}

// One work-list row. The reference is derived from the id, 5 giving "10005", and it is this
// reference that later appears as the order number 10005 and as the folder name of the conus test.
TqdClientOrder row(int orderId, int tooth, int attributeModel, const std::string& restoration = "")
{
    TqdClientOrder order;
    order.setOrderID(orderId);
    order.setOrderReference(std::to_string(10000 + orderId));
    order.setToothID(tooth);
    order.setAttributeModelID(attributeModel);
    order.setRestorationTypeReference(restoration);
    return order;
}

TEST_F(TqdWorkflowMappingTest, ModelingQueueFlagsOfRows)
{
    // Two abutment teeth and a crown on one of them without a titanium base.
    TqdClientOrder first = row(5, 8, 1);
    // Only the first ten characters, the date, survive the mapping; the time is cut off.
    first.setOperationDueDate("2026-12-18T10:30:00");
    first.setRegisterDate("2026-12-01");
    first.setCustomerName(L"Zahnlabor \u00d6");
    first.setCountryCode("DE");
    // A second run marks the order as a rerun.
    first.setRunNumber(2);
    // Remake type 3 sets the general remake mark and not the one reserved for type 4.
    first.setOrderRemakeTypeID(3);
    first.setCustomerTotalOrders(40);
    first.setImageProcessingID(2);
    first.setLabScannerReference("LS1");
    first.setOrderFolder("orders/10005");
    // Shares tooth 8 with the first row but has attribute model 8, so it adds crown marks and no
    // abutment.
    TqdClientOrder crown = row(5, 8, 8);
    crown.setoiv_ValueString1("Full");
    crown.setoiv_ValueString3("angled");
    // The rows of one order become one entry: the descriptive fields set on the first row show up
    // in it, and the marks are gathered from the rows together.
    std::vector<TqdClientOrder> rows{first, row(5, 9, 1), crown};
    WF::ModelingQueue queue = TqdWorkflowImpHelper::MapModelingQueue(rows, 2);
    EXPECT_EQ(queue.getQueueCategory(), 2);
    // Teeth 8 and 9 have rows with attribute model 1; the crown row on tooth 8 does not raise the
    // count to 3.
    EXPECT_EQ(queue.getAbutmentCount(), 2);
    EXPECT_TRUE(queue.getCrownWithoutTiBase());
    EXPECT_FALSE(queue.getTiBase());
    EXPECT_TRUE(queue.getFullContour());
    EXPECT_FALSE(queue.getCutback());
    // The angled mark comes from the third value string of the crown row, the full contour from
    // its first.
    EXPECT_TRUE(queue.getAngled());
    EXPECT_EQ(queue.getDueDate(), "2026-12-18");
    EXPECT_EQ(queue.getRegisterDate(), "2026-12-01");
    EXPECT_EQ(queue.getOrderNumber(), 10005);
    EXPECT_EQ(queue.getCustomerName(), L"Zahnlabor \u00d6");
    EXPECT_EQ(queue.getCountryCode(), "DE");
    EXPECT_TRUE(queue.getRerun());
    EXPECT_TRUE(queue.getRemake());
    EXPECT_FALSE(queue.getRemakeType4());
    EXPECT_EQ(queue.getCustomerTotalOrders(), 40);
    EXPECT_TRUE(queue.getSendImagesHold());
    EXPECT_TRUE(queue.getRemoteScanAttention());
    EXPECT_EQ(queue.getOrderFolder(), "orders/10005");
    EXPECT_EQ(queue.getFinalizingEmployee(), "");

    // A titanium-base row later leaves the crown mark set and adds the base mark.
    rows.push_back(row(5, 8, 1, "SCR_TI_BAS"));
    queue = TqdWorkflowImpHelper::MapModelingQueue(rows, 1);
    EXPECT_TRUE(queue.getCrownWithoutTiBase());
    EXPECT_TRUE(queue.getTiBase());
    EXPECT_FALSE(queue.getRemoteScanAttention());

    // An eight-character due date stays whole.
    rows[0].setOperationDueDate("20261218");
    EXPECT_EQ(TqdWorkflowImpHelper::MapModelingQueue(rows, 0).getDueDate(), "20261218");
}

// Each case maps an order of a single row, so a mark can come from that row alone and not from a
// neighbour.
TEST_F(TqdWorkflowMappingTest, ModelingQueueRestorationAndItemFlags)
{
    TqdClientOrder cutback = row(5, 8, 10);
    cutback.setoiv_ValueString1("Cutback");
    // The contour text is case-sensitive: full is not Full, so the row counts as a crown but gets
    // no full contour.
    TqdClientOrder fullLower = row(5, 8, 10);
    fullLower.setoiv_ValueString1("full");
    // Attribute model 14 is a temporary crown. It counts as full contour without a contour text,
    // and its angled text stands in the fifth value string where the crown of the previous test
    // has it in the third.
    TqdClientOrder temp = row(5, 8, 14);
    temp.setoiv_ValueString5("Angled");
    TqdClientOrder split = row(5, 8, 4);
    split.setIsSplit(true);
    TqdClientOrder tolvek = row(5, 8, 4);
    tolvek.setOrderContainsTolvek(true);
    TqdClientOrder tagged = row(5, 8, 4);
    // The tag counts in its quoted form within the list; the bare word of the row after it does
    // not set the mark.
    tagged.setOrderTags("\"A\",\"TOLVEKREST\"");
    TqdClientOrder untagged = row(5, 8, 4);
    untagged.setOrderTags("TOLVEKREST");
    // Type 4 has a mark of its own and must leave the general remake mark unset.
    TqdClientOrder remake4 = row(5, 8, 4);
    remake4.setOrderRemakeTypeID(4);

    using Q = WF::ModelingQueue;
    // Pairs a row with the condition its entry must meet. The negated parts matter as much as the
    // others: a titanium-base row, for example, must not be marked as a crown without base.
    const std::vector<std::pair<TqdClientOrder, std::function<bool(const Q&)>>> cases = {
        {row(5, 8, 4, "SCREW-RE"), [](const Q& q) { return q.getScrewRetained(); }},
        {row(5, 8, 4, "CONUS_OVER"), [](const Q& q) { return q.getConusOverdenture(); }},
        {row(5, 8, 4, "CONUS_BRDG"), [](const Q& q) { return q.getConusBridge(); }},
        {row(5, 8, 4, "HEAL-ABUT"), [](const Q& q) { return q.getHealingAbutment(); }},
        {row(5, 8, 4, "SCR_TI_BAS"), [](const Q& q) { return q.getTiBase() && !q.getCrownWithoutTiBase(); }},
        {cutback, [](const Q& q) { return q.getCutback() && !q.getFullContour(); }},
        {fullLower, [](const Q& q) { return !q.getFullContour() && q.getCrownWithoutTiBase(); }},
        {temp, [](const Q& q) { return q.getTempCrown() && q.getFullContour() && q.getAngled(); }},
        {split, [](const Q& q) { return q.getSplit(); }},
        {tolvek, [](const Q& q) { return q.getContainsTolvek(); }},
        {tagged, [](const Q& q) { return q.getTolvekSecond(); }},
        {untagged, [](const Q& q) { return !q.getTolvekSecond(); }},
        {remake4, [](const Q& q) { return q.getRemakeType4() && !q.getRemake(); }},
    };
    // The cases have no names, so a failure reports the index, counted from 0.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(cases[i].second(TqdWorkflowImpHelper::MapModelingQueue({cases[i].first}, 2)))
            << "case " << i;
}

TEST_F(TqdWorkflowMappingTest, ModelingQueueConusStructureMarks)
{
    TqdClientOrder conus = row(5, 8, 6);
    conus.setoiv_ValueString4("conus");
    // The marks come from files in a folder named after the order reference, 10005 for order id 5.
    const std::string folder = DataPaths::conusStructure() + "/10005";
    // The folder must exist first: std::ofstream creates files but no directories, and would fail
    // here without a word.
    std::filesystem::create_directories(folder);

    WF::ModelingQueue queue = TqdWorkflowImpHelper::MapModelingQueue({conus}, 2);
    EXPECT_TRUE(queue.getConus());
    // An existing but empty folder gives neither mark.
    EXPECT_FALSE(queue.getReadyForStructureDesign());
    EXPECT_FALSE(queue.getConusStructureFile());

    // The temporary stream creates an empty file and closes it at the end of the statement, before
    // the next mapping looks for it. The mark lies in the existence of the file.
    std::ofstream(folder + "/status.ready-for-structure-design");
    // The same row is mapped again: the files are looked up at every mapping, so the entry changes
    // though the row did not.
    queue = TqdWorkflowImpHelper::MapModelingQueue({conus}, 2);
    EXPECT_TRUE(queue.getReadyForStructureDesign());
    EXPECT_FALSE(queue.getConusStructureFile());

    std::ofstream(folder + "/10005-ConusStructure.stl") << "solid";
    queue = TqdWorkflowImpHelper::MapModelingQueue({conus}, 2);
    EXPECT_TRUE(queue.getConusStructureFile());
    // The status file is still there, but the finished structure file takes precedence and clears
    // the ready mark.
    EXPECT_FALSE(queue.getReadyForStructureDesign());

    // The conus mark depends on this text too; attribute model 6 alone is not enough.
    conus.setoiv_ValueString4("BAR");
    EXPECT_FALSE(TqdWorkflowImpHelper::MapModelingQueue({conus}, 2).getConus());
}

// Packs an entry into one number so that order and count can be compared together: order 10005
// with 2 abutments gives 100052. This works for counts below 10.
std::vector<int> abutmentCounts(const std::vector<WF::ModelingQueue>& queue)
{
    std::vector<int> counts;
    for (const WF::ModelingQueue& entry : queue)
        counts.push_back(entry.getOrderNumber() * 10 + entry.getAbutmentCount());
    return counts;
}

TEST_F(TqdWorkflowMappingTest, AppendGroupsRowsByOrder)
{
    struct Case
    {
        std::vector<TqdClientOrder> rows;
        std::vector<int> entries; // order number * 10 + abutment count
    };
    // Entries stand in the order in which their order numbers first appear. In the second case the
    // rows of order 5 are separated by one of order 7 and must still end in a single first entry.
    const Case cases[] = {
        {{row(5, 8, 1), row(5, 9, 1), row(7, 8, 1)}, {100052, 100071}},
        {{row(5, 8, 1), row(7, 8, 1), row(5, 9, 1)}, {100052, 100071}},
        // Every row of a split order counts, the ones that came together too.
        {{row(5, 8, 1), row(5, 9, 1), row(7, 8, 1), row(5, 10, 1)}, {100053, 100071}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<WF::ModelingQueue> queue;
        TqdWorkflowImpHelper::AppendModelingQueue(queue, c.rows, 2);
        EXPECT_EQ(abutmentCounts(queue), c.entries);
    }

    // A split order rebuilds the entries of its order number that earlier calls appended too.
    std::vector<WF::ModelingQueue> queue;
    TqdWorkflowImpHelper::AppendModelingQueue(queue, {row(5, 8, 1)}, 0);
    TqdWorkflowImpHelper::AppendModelingQueue(queue, {row(5, 9, 1), row(7, 8, 1), row(5, 10, 1)}, 1);
    // The second call brings teeth 9 and 10 for order 5, split by order 7. The entry left by the
    // first call, which had counted tooth 8 alone, is rebuilt from the rows of the second call and
    // so shows 2, like the new entry beside it, and not 3.
    EXPECT_EQ(abutmentCounts(queue), (std::vector<int>{100052, 100052, 100071}));
    // The rebuilt entry also takes over the category of the later call, 1 in place of 0.
    EXPECT_EQ(queue[0].getQueueCategory(), 1);
}

TEST(ModelingQueueRecord, DefaultsAndChangeMarks)
{
    WF::ModelingQueue queue;
    EXPECT_EQ(queue.getQueueCategory(), 2);
    EXPECT_EQ(queue.getOrderNumber(), -1);
    EXPECT_EQ(queue.getCustomerTotalOrders(), -1);
    EXPECT_EQ(queue.getExtraValue(), -1);
    EXPECT_EQ(queue.getAbutmentCount(), 0);
    // A fresh record counts as modified, so the mark has to be cleared by hand before the setters
    // can be tested.
    EXPECT_TRUE(queue.isModified());
    queue.setModified(false);
    // 2 is already the value, and a setter that changes nothing must leave the mark alone; the new
    // customer name below sets it.
    queue.setQueueCategory(2);
    EXPECT_FALSE(queue.isModified());
    queue.setCustomerName(L"x");
    EXPECT_TRUE(queue.isModified());
    const WF::ModelingQueue copy = queue;
    // Copying keeps the mark along with the values, so a copy of a changed record still counts as
    // changed.
    EXPECT_TRUE(copy.isModified());
    EXPECT_EQ(copy.getCustomerName(), L"x");
}

} // namespace
} // namespace test
} // namespace KTV
