/*
 * Checks the query side of the client in two steps: which target each query requests, and how the
 * XML answer becomes order, item, customer and event records. Each test sets the fixture's body,
 * runs a query against the local server and compares the result. Many answers hold elements that
 * are empty, repeated, nested or ignored on purpose, because the expected values pin down the
 * defaults: an absent number is mostly -1, an empty one 0.
 */
#include "tqd/TqdClientQuery.h"
#include "tqd/tests/TqdTestSupport.h"

namespace KTV
{
namespace test
{
namespace
{

using TqdOrderQueriesTest = TqdFixture;
using Call = std::function<void(TqdClientQuery&)>;

const std::string crownTag = "Varnholt.QRB.Contracts.ItemTypes.V1.HardCrowns.HardCrown";
const std::string tempCrownTag = "Varnholt.QRB.Contracts.ItemTypes.V1.TempCrowns.TempCrown";
const std::string modelTag = "Varnholt.QRB.Contracts.ItemTypes.V1.PrintedModels.PrintedModel";

TEST_F(TqdOrderQueriesTest, EachQuerySendsItsPathAndParametersInOrder)
{
    // Holds the element that each strict query looks for, so none of them throws. CustomerInfo has
    // a child because an empty one counts as missing. The attribute-model query finds no element
    // here and gives an empty result instead.
    body = "<r><OrderInfo/><CustomerInfo><CustomerID>1</CustomerID></CustomerInfo><OrderItems/><Table1/>"
           "<D_18_1/><WorkInProcess/><OrderItemOperations/></r>";
    TqdClientOrderInfo info;
    std::vector<TqdClientOrderItem> items;
    // The expected text is the exact target, so parameter order and escaping count: "12 & 3"
    // becomes 12%20%26%203, and the zeros of 0000012345 are kept because the reference is sent as
    // text. A third argument to getOrderItemsByAttributeModel switches the call to operation 3 and
    // adds OnlyActive.
    const std::vector<std::pair<Call, std::string>> cases = {
        {[](TqdClientQuery& q) { q.getOrderIDFromReference("12 & 3"); },
         "/GetOrderIDFromReference?OrderReference=12%20%26%203"},
        {[](TqdClientQuery& q) { q.getOrderIDFromReference("0000012345"); },
         "/GetOrderIDFromReference?OrderReference=0000012345"},
        {[](TqdClientQuery& q) { q.getOrderInfo(-5); }, "/GetOrderInfo?OrderID=-5"},
        {[](TqdClientQuery& q) { q.getCustomerInfo(9); }, "/GetCustomerInfo?CustomerID=9"},
        {[](TqdClientQuery& q) { q.getOrderItems(7); }, "/GetOrderItems?OrderID=7"},
        {[&](TqdClientQuery& q)
         { q.getOrderItemAbutmentDataFromReference("0000012345", 8, false, info, items); },
         "/GetOrderItemAbutmentDataFromReference2?OrderReference=0000012345&ToothID=8&OnlyPrimary=false"},
        {[](TqdClientQuery& q) { q.getManufacturingEvents(7); }, "/GetManufacturingEvents?OrderID=7"},
        {[](TqdClientQuery& q) { q.getOrderItemsByAttributeModel(12345, 8); },
         "/GetOrderItemsByAttributeModel?OrderID=12345&AttributeModelId=8"},
        {[](TqdClientQuery& q) { q.getOrderItemsByAttributeModel(12345, 8, "true"); },
         "/GetOrderItemsByAttributeModel3?OrderID=12345&AttributeModelId=8&OnlyActive=true"},
        {[](TqdClientQuery& q) { q.getOrderCustomerMaterial(77); }, "/GetOrderCustomerMaterial?OrderID=77"},
        {[](TqdClientQuery& q) { q.getWorkInProcess(2, ""); }, "/GetWorkInProcess?ItemType=2&RowFilter="},
        {[](TqdClientQuery& q) { q.getWorkInProcess(2, "[A]='b c'"); },
         "/GetWorkInProcess?ItemType=2&RowFilter=%5BA%5D%3D%27b%20c%27"},
        {[&](TqdClientQuery& q) { q.getOrderWithProvidedOrderItemId(items, 5); },
         "/GetOrderWithProvidedOrderItemId?OrderItemId=5"},
        {[](TqdClientQuery& q) { q.getOrderItemOperations(5); }, "/GetOrderItemOperations?OrderItemID=5"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].second);
        TqdClientQuery query(serviceUrl());
        ASSERT_NO_THROW(cases[i].first(query));
        ASSERT_EQ(server->requestCount(), i + 1);
        EXPECT_EQ(server->requests().back().target, "/TqdService" + cases[i].second);
    }
}

// A version setting is appended to the operation name. It also decides the parameters: the same
// call with "false" omits OnlyActive under version 2 and sends it under version 4.
TEST_F(TqdOrderQueriesTest, VersionSettingsNameTheOperation)
{
    body = "<r/>";
    struct Case
    {
        std::string settings;
        std::string itemsPath;
        std::string abutmentPath;
    };
    const std::vector<Case> cases = {
        {"*TqdVersion*GetOrderItemsByAttributeModel: 2\n*TqdVersion*GetOrderItemAbutmentDataFromReference: "
         "3\n",
         "/GetOrderItemsByAttributeModel2?OrderID=1&AttributeModelId=8",
         "/GetOrderItemAbutmentDataFromReference3?OrderReference=r&ToothID=8&OnlyPrimary=true"},
        {"*TqdVersion*GetOrderItemsByAttributeModel: 4\n*TqdVersion*GetOrderItemAbutmentDataFromReference: "
         "7\n",
         "/GetOrderItemsByAttributeModel4?OrderID=1&AttributeModelId=8&OnlyActive=false",
         "/GetOrderItemAbutmentDataFromReference7?OrderReference=r&ToothID=8&OnlyPrimary=true"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.settings);
        detail::resetTqdClient();
        // Destroys the old settings before the new ones are made; a plain assignment would
        // construct the new object first and destroy the old one after it.
        settings.reset();
        settings =
            std::make_unique<ScopedSettings>("*TqdClient*ServiceURL: " + serviceUrl() + "\n" + c.settings);
        TqdClientQuery(serviceUrl()).getOrderItemsByAttributeModel(1, 8, "false");
        EXPECT_EQ(server->requests().back().target, "/TqdService" + c.itemsPath);
        TqdClientOrderInfo info;
        std::vector<TqdClientOrderItem> items;
        TqdClientQuery(serviceUrl()).getOrderItemAbutmentDataFromReference("r", 8, true, info, items);
        EXPECT_EQ(server->requests().back().target, "/TqdService" + c.abutmentPath);
    }
}

// A missing element is an error for some queries and an empty result for others. The table holds
// the first kind; the checks after the loop add the second.
TEST_F(TqdOrderQueriesTest, AnswersWithoutTheirElementFailOrGiveTheEmptyResult)
{
    const std::vector<std::pair<Call, std::string>> failing = {
        {[](TqdClientQuery& q) { q.getOrderInfo(1); }, "Invalid server response - no order info found"},
        {[](TqdClientQuery& q) { q.getCustomerInfo(1); }, "Invalid server response - no customer info found"},
        {[](TqdClientQuery& q) { q.getOrderItems(1); }, "Invalid server response - no order item found"},
        {[](TqdClientQuery& q) { q.getManufacturingEvents(1); },
         "Invalid server response - no manufacturing event found"},
        {[](TqdClientQuery& q) { q.getOrderCustomerMaterial(1); },
         "Invalid server response - no order customer material found"},
        {[](TqdClientQuery& q) { q.getWorkInProcess(2, ""); },
         "Invalid server response - no work in process found"},
        {[](TqdClientQuery& q)
         {
             std::vector<TqdClientOrderItem> items;
             q.getOrderWithProvidedOrderItemId(items, 1);
         },
         "Invalid server response - no order item found"},
        {[](TqdClientQuery& q) { q.getOrderItemOperations(5); },
         "Invalid server response - no order item operation found"},
    };
    // The second answer has an OrderInfo one level below another element. getOrderInfo must still
    // fail, so the element counts only as a child of the root.
    for (const std::string answerText : {"<r/>", "<r><other><OrderInfo/></other><x/></r>"})
        for (const auto& [call, message] : failing)
        {
            body = answerText;
            SCOPED_TRACE(answerText + " " + message);
            // The init capture gives the structured binding an ordinary name, since C++17 does not
            // let a lambda capture a structured binding directly.
            EXPECT_EQ(messageOf(
                          [&, &c = call]
                          {
                              TqdClientQuery query(serviceUrl());
                              c(query);
                          }),
                      message);
        }
    body = "<r><CustomerInfo/></r>";
    EXPECT_EQ(messageOf([&] { TqdClientQuery(serviceUrl()).getCustomerInfo(1); }),
              "Invalid server response - no customer info found");
    body = "<r><x/></r>";
    // Item 0 gives an empty list for an answer without operations, whereas item 5 in the table
    // above throws.
    EXPECT_TRUE(TqdClientQuery(serviceUrl()).getOrderItemOperations(0).empty());
    EXPECT_TRUE(TqdClientQuery(serviceUrl()).getOrderItemsByAttributeModel(1, 8).empty());
    TqdClientOrderInfo info;
    // The preset values show that an answer without abutment data leaves both output parameters as
    // they were: the order ID stays 4 and the list keeps its one item.
    info.OrderID = 4;
    std::vector<TqdClientOrderItem> items(1);
    TqdClientQuery(serviceUrl()).getOrderItemAbutmentDataFromReference("r", 8, true, info, items);
    EXPECT_EQ(info.OrderID, 4);
    EXPECT_EQ(items.size(), 1u);
}

TEST_F(TqdOrderQueriesTest, OrderAndCustomerInformation)
{
    body = "<r><int>0042</int></r>";
    // The int must be the root element: nested, it gives -1. As the root, 0042 reads as decimal 42
    // and an empty element gives 0, so 0 and -1 tell an empty value from a missing one.
    EXPECT_EQ(TqdClientQuery(serviceUrl()).getOrderIDFromReference("x"), -1);
    body = "<int>0042</int>";
    EXPECT_EQ(TqdClientQuery(serviceUrl()).getOrderIDFromReference("x"), 42);
    body = "<int/>";
    EXPECT_EQ(TqdClientQuery(serviceUrl()).getOrderIDFromReference("x"), 0);

    // With two OrderInfo elements the second decides: the first one's quantity of 3 does not show
    // and Quantity is -1. An empty OrderID reads as 0, not -1, and text inside a nested tag joins
    // its surroundings, giving "A B".
    body = "<r><OrderInfo><Quantity>3</Quantity><OrderID>1</OrderID></OrderInfo>"
           "<OrderInfo><OrderID></OrderID><DesignApproved>TRUE</DesignApproved>"
           "<CustomerName>A <b>B</b></CustomerName><OrderRemakeTypeID>2</OrderRemakeTypeID></OrderInfo></r>";
    const TqdClientOrderInfo info = TqdClientQuery(serviceUrl()).getOrderInfo(1);
    EXPECT_EQ(info.OrderID, 0);
    EXPECT_EQ(info.Quantity, -1);
    EXPECT_TRUE(info.DesignApproved);
    EXPECT_EQ(info.CustomerName, "A B");
    EXPECT_EQ(info.OrderRemakeTypeID, -1);
    body = "<r><OrderInfo><DesignApproved>1</DesignApproved></OrderInfo></r>";
    EXPECT_FALSE(TqdClientQuery(serviceUrl()).getOrderInfo(1).DesignApproved);

    // Unlike order information, customer elements are merged: the number 5 comes from the first,
    // the second overwrites the name and adds the profile flag, and the total that neither gives
    // stays -1.
    body = "<r><CustomerInfo><CustomerID>5</CustomerID><CustomerName>first</CustomerName></CustomerInfo>"
           "<CustomerInfo><CustomerName>second</CustomerName><HasAutomationPreferenceProfile>True"
           "</HasAutomationPreferenceProfile></CustomerInfo></r>";
    const TqdClientCustomerInfo customer = TqdClientQuery(serviceUrl()).getCustomerInfo(5);
    EXPECT_EQ(customer.getCustomerID(), 5);
    EXPECT_EQ(customer.getCustomerName(), "second");
    EXPECT_TRUE(customer.getHasAutomationPreferenceProfile());
    EXPECT_EQ(customer.getTotalOrders(), -1);
    // An element without children counted as missing in the test before; a single child, even an
    // unknown one, is enough to be accepted, and the number keeps its default of -1.
    body = "<r><CustomerInfo><Unknown>1</Unknown></CustomerInfo></r>";
    EXPECT_EQ(TqdClientQuery(serviceUrl()).getCustomerInfo(5).getCustomerID(), -1);
}

TEST_F(TqdOrderQueriesTest, ItemsEventsAndAbutmentData)
{
    // An empty OrderItems element still makes an item, filled with defaults, among them 2.0 for a
    // collar height. The ImplantID of 3 in the second one is not taken by this query and stays -1.
    body = "<r><OrderItems/><OrderItems><OrderItemID>9</OrderItemID><ToothNumberUS>8</ToothNumberUS>"
           "<ImplantID>3</ImplantID></OrderItems></r>";
    const auto items = TqdClientQuery(serviceUrl()).getOrderItems(1);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].OrderItemID, -1);
    EXPECT_EQ(items[0].CollarHeightFacial, 2.0);
    EXPECT_EQ(items[0].NumberOfPieces, 0);
    EXPECT_EQ(items[1].OrderItemID, 9);
    EXPECT_EQ(items[1].ToothNumberUS, 8);
    EXPECT_EQ(items[1].ImplantID, -1);

    body = "<r><Table1><EventDate>2024-01-02T03:04:05</EventDate><MachineID>4</MachineID></Table1>"
           "<Table1/><Table1><ControlCodeType>X</ControlCodeType></Table1></r>";
    const auto events = TqdClientQuery(serviceUrl()).getManufacturingEvents(1);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].EventDate, "2024-01-02T03:04:05");
    EXPECT_EQ(events[0].MachineID, 4);
    EXPECT_EQ(events[2].ControlCodeType, "X");

    // The odd spellings are the element names the client matches, so they must stay as they are.
    // DesignApproved and the item's OrderReference are present to show that this query leaves them
    // out.
    body = "<r><OrderInfo><OrderReference>R</OrderReference><OrderRemakeTypeID>2</OrderRemakeTypeID>"
           "<DesignApproved>true</DesignApproved></OrderInfo>"
           "<OrderItemsByAttributeModel><ConusTaper>2.5</ConusTaper><Parvex>True</Parvex>"
           "<DesignMarginDistanceDisital>0.7</DesignMarginDistanceDisital><ParallellGroup>2</ParallellGroup>"
           "<OrderReference>not read</OrderReference></OrderItemsByAttributeModel>"
           "<OrderItemsByAttributeModel><ConusTaper></ConusTaper></OrderItemsByAttributeModel></r>";
    // The answer fills the given object instead of replacing it: it has no OrderID, so 12 stays.
    // Items are appended after the one already there, 1 + 2 = 3.
    TqdClientOrderInfo info;
    info.OrderID = 12;
    std::vector<TqdClientOrderItem> appended(1);
    TqdClientQuery(serviceUrl()).getOrderItemAbutmentDataFromReference("R", 8, false, info, appended);
    EXPECT_EQ(info.OrderID, 12);
    EXPECT_EQ(info.OrderReference, "R");
    EXPECT_EQ(info.OrderRemakeTypeID, 2);
    EXPECT_FALSE(info.DesignApproved);
    ASSERT_EQ(appended.size(), 3u);
    EXPECT_EQ(appended[1].ConusTaper, 2.5);
    EXPECT_TRUE(appended[1].Parvex);
    EXPECT_EQ(appended[1].DesignMarginDistanceDisital, 0.7);
    EXPECT_EQ(appended[1].ParallellGroup, 2);
    EXPECT_EQ(appended[1].OrderReference, "");
    EXPECT_EQ(appended[2].ConusTaper, 0.0);
}

TEST_F(TqdOrderQueriesTest, AttributeModelItemsAndTheirSubItems)
{
    // Five items: an empty one, one with a crown and a temporary crown inside, one with a model
    // and a crown followed by a ToothID, and two that vary shade and polish. Elements take effect
    // in document order, so the place of a sub-item within its item matters.
    body = "<r><OrderItemsByAttributeModel/>"
           "<OrderItemsByAttributeModel><CollarHeightFacial>1.5</CollarHeightFacial><OrderID></OrderID>"
           "<Material>Ti</Material><ScrewAccessType>Angled</ScrewAccessType><Parvex>1</Parvex>"
           "<" +
           crownTag +
           "><Polish>False</Polish><CrownSubType>Full</CrownSubType><ToothID>44</ToothID>"
           "<ScrewAccessType>angled screw access</ScrewAccessType></" +
           crownTag +
           ">"
           "<" +
           tempCrownTag +
           "><Material>PMMA</Material><Shade>SHADEA2</Shade><OutOfOcclusion/>"
           "<SplintedGroup>3</SplintedGroup></" +
           tempCrownTag +
           ">"
           "</OrderItemsByAttributeModel>"
           "<OrderItemsByAttributeModel><" +
           modelTag + "><ModelType>Arch</ModelType></" + modelTag +
           ">"
           "<" +
           crownTag + "><Polish>no</Polish></" + crownTag +
           "><ToothID>44</ToothID></OrderItemsByAttributeModel>"
           "<OrderItemsByAttributeModel><" +
           tempCrownTag + "><Shade>shadeA2</Shade></" + tempCrownTag +
           ">"
           "<" +
           crownTag + "><Polish/></" + crownTag +
           "></OrderItemsByAttributeModel>"
           "<OrderItemsByAttributeModel><" +
           tempCrownTag + "><Shade>SHADE</Shade></" + tempCrownTag +
           ">"
           "</OrderItemsByAttributeModel></r>";
    std::vector<TqdClientOrderItem> items;
    TqdClientQuery(serviceUrl()).getOrderItemsByAttributeModel(items, 1, 8, "true");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].CollarHeightLingual, 2.0);
    EXPECT_EQ(items[0].OrderID, -1);
    EXPECT_FALSE(items[0].OutOfOcclusion);
    EXPECT_EQ(items[0].SplintedGroup, -1);
    const TqdClientOrderItem& crown = items[1];
    EXPECT_EQ(crown.CollarHeightFacial, 1.5);
    EXPECT_EQ(crown.CollarHeightMesial, 2.0);
    EXPECT_EQ(crown.OrderID, 0);
    EXPECT_EQ(crown.Material, "Ti");
    // Material is kept twice: the item's own value stays Ti, and the one inside the temporary
    // crown goes to a field of its own.
    EXPECT_EQ(crown.TempCrownMaterial, "PMMA");
    EXPECT_FALSE(crown.ScrewAccessAngled); // the later one, inside the crown
    // Parvex needs the word true, so 1 is false. Polish works the other way round: False turns it
    // off, while "no" and an empty element in the items below give true.
    EXPECT_FALSE(crown.Parvex);
    EXPECT_FALSE(crown.Polish);
    EXPECT_EQ(crown.HardCrownSubType, "Full");
    EXPECT_EQ(crown.ToothID, -1);
    // A leading SHADE is cut off, in capitals only: SHADEA2 gives A2, shadeA2 stays whole, and
    // SHADE alone gives an empty text.
    EXPECT_EQ(crown.Shade, "A2");
    EXPECT_TRUE(crown.OutOfOcclusion);
    EXPECT_EQ(crown.SplintedGroup, 3);
    EXPECT_TRUE(crown.IsCrown);
    EXPECT_FALSE(crown.IsPrintedModel);
    EXPECT_TRUE(items[2].IsPrintedModel);
    EXPECT_EQ(items[2].ModelType, "Arch");
    EXPECT_TRUE(items[2].Polish);
    EXPECT_EQ(items[2].ToothID, 44);
    EXPECT_EQ(items[3].Shade, "shadeA2");
    EXPECT_TRUE(items[3].Polish);
    EXPECT_TRUE(items[3].IsCrown);
    EXPECT_EQ(items[4].Shade, "");

    TqdClientQuery(serviceUrl()).getOrderItemsByAttributeModel(items, 1, 8, "true");
    EXPECT_EQ(items.size(), 10u);

    // Without the third argument the same answer is read more sparsely: the collar height of 1.5
    // gives way to the default 2.0 and the crown inside sets no flag, though Material is still
    // read.
    const auto plain = TqdClientQuery(serviceUrl()).getOrderItemsByAttributeModel(1, 8);
    ASSERT_EQ(plain.size(), 5u);
    EXPECT_EQ(plain[1].CollarHeightFacial, 2.0);
    EXPECT_EQ(plain[1].Material, "Ti");
    EXPECT_FALSE(plain[1].IsCrown);
    EXPECT_FALSE(plain[1].ScrewAccessAngled);
    body = "<r><OrderItemsByAttributeModel><ScrewAccessType>ANGLED</ScrewAccessType></"
           "OrderItemsByAttributeModel></r>";
    EXPECT_TRUE(
        TqdClientQuery(serviceUrl()).getOrderItemsByAttributeModel(1, 8, "true").at(0).ScrewAccessAngled);
}

TEST_F(TqdOrderQueriesTest, ConnectionsOfAnOrderItem)
{
    // An item is taken each time a ConnectionType is read, with the values read up to then. Three
    // typed connections give three items; the one without a type gives none, and MillFrom after
    // them comes too late.
    body =
        "<r><OrderItems><OrderItemID>5</OrderItemID><OrderItemDetails><SuperStructurePreferences>"
        "<BarAngel>True</BarAngel><ExtraRetention>True</ExtraRetention><NumberOfPieces>2</NumberOfPieces>"
        "<SuperStructureConnections><ToothNumber><ToothNumberId>11</ToothNumberId>"
        "<ToothNumberInt>21</ToothNumberInt></ToothNumber>"
        "<Connection><ConnectionReference>NB_345x</ConnectionReference><ConnectionName>first</ConnectionName>"
        "<ConnectionType>Implant</ConnectionType></Connection>"
        "<Connection><ConnectionType>Abutment</ConnectionType><ConnectionName>late</ConnectionName></"
        "Connection>"
        "<Connection><ConnectionType>implant</ConnectionType></Connection>"
        "<Connection><ConnectionName>no type</ConnectionName></Connection>"
        "</SuperStructureConnections><MillFrom>after</MillFrom></SuperStructurePreferences></"
        "OrderItemDetails>"
        "</OrderItems></r>";
    std::vector<TqdClientOrderItem> items(1);
    const auto returned = TqdClientQuery(serviceUrl()).getOrderWithProvidedOrderItemId(items, 5);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(returned.size(), 4u);
    const TqdClientOrderItem& implant = items[1];
    EXPECT_EQ(implant.OrderItemID, 5);
    EXPECT_EQ(implant.ToothID, 11);
    EXPECT_EQ(implant.ToothNumberINT, 21);
    // The digits of the reference NB_345x, 345, fill both the implant and the interface number.
    EXPECT_EQ(implant.ImplantID, 345);
    EXPECT_EQ(implant.InterfaceID, 345);
    EXPECT_TRUE(implant.ConnectsToImplant);
    EXPECT_FALSE(implant.ConnectsToAbutment);
    EXPECT_FALSE(implant.BarAngel);
    EXPECT_TRUE(implant.ExtraRetention);
    EXPECT_EQ(implant.NumberOfPieces, 2);
    EXPECT_EQ(implant.MillFrom, "");
    EXPECT_TRUE(items[2].ConnectsToImplant);
    // Values carry over from one connection to the next: the abutment item still connects to the
    // implant and still has the first name, because its own name "late" follows its type.
    EXPECT_TRUE(items[2].ConnectsToAbutment);
    EXPECT_EQ(items[2].ConnectionName, "first");
    EXPECT_EQ(items[2].ToothID, 11);
    EXPECT_EQ(items[3].ConnectionType, "implant");

    body = "<r><OrderItems><OrderItemID>5</OrderItemID></OrderItems></r>";
    EXPECT_EQ(TqdClientQuery(serviceUrl()).getOrderWithProvidedOrderItemId(items, 5).size(), 4u);
}

TEST_F(TqdOrderQueriesTest, MaterialWorkInProcessAndOperations)
{
    // The second element decides: the 4 and the 9 of the first are not kept. The order ID is not
    // in the answer; it is the 77 passed to the call.
    body = "<r><D_18_1><D_18_1_1>4</D_18_1_1><D_18_1_3>9</D_18_1_3></D_18_1>"
           "<D_18_1><D_18_1_2>TRUE</D_18_1_2><D_18_1_5>code "
           "text</D_18_1_5><D_18_1_48>1</D_18_1_48></D_18_1></r>";
    const TqdClientCustomerMaterial material = TqdClientQuery(serviceUrl()).getOrderCustomerMaterial(77);
    EXPECT_EQ(material.OrderID, 77);
    EXPECT_EQ(material.D_18_1_1, -1);
    EXPECT_EQ(material.D_18_1_3, -1);
    EXPECT_TRUE(material.D_18_1_2);
    EXPECT_EQ(material.D_18_1_5, "code text");
    EXPECT_FALSE(material.D_18_1_48);
    // An empty element is no error here, but the order ID then stays -1 instead of the 77 asked
    // for.
    body = "<r><D_18_1/></r>";
    EXPECT_EQ(TqdClientQuery(serviceUrl()).getOrderCustomerMaterial(77).OrderID, -1);

    body = "<r><WorkInProcess><OrderID>3</OrderID><ProductionStatusName>S</ProductionStatusName>"
           "<ToothID>8</ToothID></WorkInProcess><WorkInProcess/></r>";
    const auto orders = TqdClientQuery(serviceUrl()).getWorkInProcess(2, "");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].getOrderID(), 3);
    EXPECT_EQ(orders[0].getProductionStatusName(), "S");
    EXPECT_EQ(orders[0].getToothID(), -1);
    EXPECT_EQ(orders[1].getOrderID(), -1);

    // The reference is the schedule number padded with zeros to ten digits: 4711 becomes
    // 0000004711, and an empty number becomes ten zeros.
    body = "<r><OrderItemOperations><ScheduleNumber>4711</ScheduleNumber><PlannedFinishDate>d</"
           "PlannedFinishDate>"
           "<ManufacturingOperationID>103</ManufacturingOperationID></OrderItemOperations>"
           "<OrderItemOperations><ScheduleNumber/></OrderItemOperations></r>";
    const auto operations = TqdClientQuery(serviceUrl()).getOrderItemOperations(5);
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(operations[0].OrderReference, "0000004711");
    EXPECT_EQ(operations[0].PlannedFinishDate, "d");
    EXPECT_EQ(operations[0].ManufacturingOperationID, 103);
    EXPECT_EQ(operations[1].OrderReference, "0000000000");
}

} // namespace
} // namespace test
} // namespace KTV
