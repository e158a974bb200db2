// Order items and case items of workflow-server pools, made by their factories and read from the
// fake workflow service and the scripted workflow system behind the facade.

#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/CaseItemDAOs.h"
#include "data/options/CaseItemHelper.h"
#include "data/options/CoOptionDAOs.h"
#include "data/options/MsSqlCoOption.h"
#include "data/options/TqdCoOption.h"
#include "data/orders/CoItemDAO.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "data/tests/support/DialectDriver.h"
#include "data/tests/support/SyntheticOrder.h"
#include "tqd/TqdClientException.h"
#include "workflow/tests/TqdBackEndFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace KTV
{
namespace test
{
namespace
{

// Fixture that sets up one order in two places the readers combine: the scripted workflow system
// (g_script gives the order id and the items) and the fake service's routes (attribute and order
// answers). Both must describe the same case number and order id. order() fills the first and the
// abutment route; bridge() adds the routes that make the order a superstructure order.
class TqdCaseItemsTest : public TqdBackEndFixture
{
protected:
    // The order: its id and reference in the workflow system, its facade items, and the answer
    // of the abutment data query (items: OrderItemsByAttributeModel elements) for its options.
    void order(int caseNumber, int orderId, std::vector<WF::OrderItem> items,
               const std::string& abutmentData = "")
    {
        // The reference is the case number filled with zeros, so 22005 is "0000022005", the form
        // an OldOrderReference also has. The case items read back carry the number filled with
        // spaces instead.
        const std::string reference = CoOptionDAO::zeroPadded(caseNumber);
        // The scripted order ids are keyed by the plain number, "22001", not by the padded
        // reference; a padded key here would leave the case unknown to the workflow system.
        g_script.orderIds[std::to_string(caseNumber)] = orderId;
        // The vector came in by value, so stamping the reference on its elements changes only this
        // method's copy and not the caller's items.
        for (WF::OrderItem& item : items)
            item.setOrderReference(reference);
        g_script.items[orderId] = items;
        // The OrderInfo part is there even when abutmentData is empty, so such an order is found
        // but has no attributes for its teeth. The attribute elements stand beside OrderInfo, not
        // inside it.
        route("GetOrderItemAbutmentDataFromReference2?OrderReference=" + reference,
              "<r><OrderInfo><OrderID>" + std::to_string(orderId) + "</OrderID><OrderReference>" + reference +
                  "</OrderReference></OrderInfo>" + abutmentData + "</r>");
    }
    // A bridge: the superstructure item (model 6) of the order and its connections.
    void bridge(int orderId, int superstructureItemId, const std::string& connections)
    {
        // The superstructure item belongs to no tooth, so this answer has no ToothID. Its item id
        // is what a reader then passes on as OrderItemId to get the connections.
        route(modelQuery(orderId, 6), "<r><OrderItemsByAttributeModel><OrderItemID>" +
                                          std::to_string(superstructureItemId) +
                                          "</OrderItemID><SuperStructureSubType>Bar</SuperStructureSubType>"
                                          "</OrderItemsByAttributeModel></r>");
        // The route is given without a query part and so answers for whichever item id is asked:
        // the bridge test below gets the same order for id 61 and for id 60. Only the recorded
        // targets tell which id was sent.
        route("GetOrderWithProvidedOrderItemId",
              "<r><OrderItems><OrderItemID>" + std::to_string(superstructureItemId) +
                  "</OrderItemID><ProductReference>BRIDGE-1</ProductReference><ManufacturingOrderNumber>900"
                  "</ManufacturingOrderNumber><QuickChangeVersion>2</QuickChangeVersion><OrderItemDetails>"
                  "<SuperStructurePreferences><NumberOfPieces>2</NumberOfPieces>" +
                  connections + "</SuperStructurePreferences></OrderItemDetails></OrderItems></r>");
    }
    // The base fixture is set up first and the route is added to it. Each test then starts with an
    // empty material answer, so no test has to give one itself.
    void SetUp() override
    {
        TqdBackEndFixture::SetUp();
        route("GetOrderCustomerMaterial", "<r><D_18_1/></r>");
    }
    // Gives the recorded requests of one operation in the order they were sent, without the
    // service prefix but with their query. The match is on the beginning of the name, so
    // "GetOrderItems" would also collect GetOrderItemsByAttributeModel; pass a name that begins no
    // other operation the test uses.
    std::vector<std::string> targetsOf(const std::string& operation) const
    {
        std::vector<std::string> targets;
        for (const auto& request : server->requests())
            if (request.target.rfind("/TqdService/" + operation, 0) == 0)
                targets.push_back(request.target.substr(std::string("/TqdService/").size()));
        return targets;
    }
};

// The defaults of -1 stand for an item without an order number or quick change version, and the
// tests see them again as -1 in the lines read back.
WF::OrderItem orderItem(int itemId, int tooth, int itemType, const std::string& product, int orderNumber = -1,
                        int quickChange = -1)
{
    WF::OrderItem item = facadeItem(itemId, tooth, itemType);
    item.setProductReference(product);
    item.setManufacturingOrderNumber(orderNumber);
    item.setQuickChangeVersion(quickChange);
    return item;
}

// One tooth's element for the abutment data query. The caller's fields follow the tooth and the
// status, so a test names just the attributes it is about, and a missing one shows how the reader
// treats absence.
std::string abutment(int tooth, const std::string& fields)
{
    return element("OrderItemsByAttributeModel", element("ToothID", std::to_string(tooth)) +
                                                     element("ManufacturingOperationStatusID", "0") + fields);
}

// One connected tooth of a bridge. The number at the end of the reference matters: "A_12" is read
// back as implant 12 and interface 12 in the bridge's case items.
std::string connection(int tooth, const std::string& reference)
{
    return "<SuperStructureConnections><ToothNumber><ToothNumberId>" + std::to_string(tooth) +
           "</ToothNumberId></ToothNumber><Connection><ConnectionReference>" + reference +
           "</ConnectionReference><ConnectionType>Implant</ConnectionType></Connection>"
           "</SuperStructureConnections>";
}

// The order items as "co_num|tooth|item|order number|quick change" lines.
std::vector<std::string> linesOf(const std::vector<CoItem>& items)
{
    // The case number is written as it was read, padding included, because the expected lines
    // differ in it: a plain item gives "     22001", a bridge connection gives "22002".
    std::vector<std::string> lines;
    for (const CoItem& item : items)
        lines.push_back(item.getCoNum() + "|" + std::to_string(item.getToothNum()) + "|" + item.getItem() +
                        "|" + std::to_string(item.getManufacturingOrderNumber()) + "|" +
                        std::to_string(item.getQuickChangeVersion()));
    return lines;
}

TEST_F(TqdCaseItemsTest, OrderItemsOfACaseAndOfATooth)
{
    // Tooth 8 has two items with a different one between them, so the reads show both the filter
    // by tooth and that the order of the items is kept.
    order(22001, 601,
          {orderItem(1, 8, 1, "ABUT-1", 77, 3), orderItem(2, 9, 8, "CROWN-1"),
           orderItem(3, 8, 14, "TEMP-1", 78)});
    std::unique_ptr<CoItemDAO> dao(BusinessOptionsCoItemDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);
    // The read of a whole case leaves order number and quick change at -1, although the first item
    // was scripted with 77 and 3. The read of one tooth just below gives 77|3 for the same item.
    EXPECT_EQ(linesOf(dao->read(22001)),
              (std::vector<std::string>{"     22001|8|ABUT-1|-1|-1", "     22001|9|CROWN-1|-1|-1",
                                        "     22001|8|TEMP-1|-1|-1"}));
    EXPECT_EQ(linesOf(dao->read(22001, 8)),
              (std::vector<std::string>{"     22001|8|ABUT-1|77|3", "     22001|8|TEMP-1|78|-1"}));
    const std::string loggerName = "morvane.data.tqdbusinessoptionscoitemdao";
    // The level has to let trace events through before the capture starts, otherwise the start and
    // end lines would not be logged. The inner block ends the capture before the later reads.
    log4cxx::Logger::getLogger(loggerName)->setLevel(log4cxx::Level::getAll());
    {
        LogCapture log(loggerName);
        EXPECT_TRUE(dao->read(22001, 12).empty());
        EXPECT_EQ(log.messages(), (std::vector<std::string>{"++Start TqdBusinessOptionsCoItemDAO::read ...",
                                                            "--End TqdBusinessOptionsCoItemDAO::read"}));
    }
    // None of the three reads above may ask for a superstructure order, since this case has no
    // item of type 6. The check has to stay before any step that could send that request.
    EXPECT_TRUE(targetsOf("GetOrderWithProvidedOrderItemId").empty());

    // A case the workflow system does not know.
    order(22009, 609, {});
    // Only the id is taken away again; the routes of the order stay. The read therefore fails at
    // the id lookup in the workflow system and not at a service request, and the failure reaches
    // the caller as an exception.
    g_script.orderIds.erase("22009");
    EXPECT_NE(messageOf([&] { dao->read(22009, 8); }).find("Workflow::getOrderId: job not found"),
              std::string::npos);
}

TEST_F(TqdCaseItemsTest, BridgeOrderItemsComeFromTheSuperstructureOrder)
{
    // The superstructure item 61 is deliberately not the first one. Item 60 comes before it, which
    // lets the checks below tell a request made through the superstructure from one made through
    // the first item.
    order(22002, 602,
          {orderItem(60, 4, 1, "ABUT-4"), orderItem(61, 0, 6, "BAR"), orderItem(62, 5, 1, "ABUT-5")},
          abutment(4, element("ImplantID", "12")));
    bridge(602, 61, connection(4, "A_12") + connection(5, "A_13"));
    std::unique_ptr<CoItemDAO> dao(BusinessOptionsCoItemDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);

    // The whole case asks for the superstructure's order (as the options reader did before) and
    // gives no lines.
    EXPECT_TRUE(dao->read(22002).empty());
    // A single read of the whole case sends the same request twice, both times with the
    // superstructure item's id. The comparison is exact, so a change in the number of requests
    // shows up here.
    EXPECT_EQ(targetsOf("GetOrderWithProvidedOrderItemId"),
              (std::vector<std::string>{"GetOrderWithProvidedOrderItemId?OrderItemId=61",
                                        "GetOrderWithProvidedOrderItemId?OrderItemId=61"}));

    // A tooth: its connections, found through the order of the case's first item.
    EXPECT_EQ(linesOf(dao->read(22002, 5)), (std::vector<std::string>{"22002|5|BRIDGE-1|900|2"}));
    // The last request is the one of the tooth read just before, hence back(). It carries 60, the
    // id of the first item of the case, while the connection of tooth 5 still comes from the
    // answer.
    EXPECT_EQ(targetsOf("GetOrderWithProvidedOrderItemId").back(),
              "GetOrderWithProvidedOrderItemId?OrderItemId=60");
    // Not a tooth number: the plain lines.
    EXPECT_TRUE(dao->read(22002, 40).empty());

    // The new route takes the place of the one bridge() set, so the next read meets a server
    // error. It must arrive as TqdClientException and not turn into an empty list.
    route("GetOrderWithProvidedOrderItemId", "<r><error type=\"server\">down</error></r>");
    EXPECT_THROW(dao->read(22002, 4), TqdClientException);
}

// The case items as the synthetic order's description lines, with their own extra fields.
std::string describeAll(const std::vector<CaseItem>& items)
{
    // The shared describe function takes a list, so each item is wrapped in a list of its own to
    // put the extra fields in front of its line. The line break at the end comes from that
    // function.
    std::ostringstream out;
    for (const CaseItem& item : items)
        out << "[" << item.getCoNum() << "] old [" << item.getText2() << "] cfo " << item.getCoreFileOut()
            << " shade " << item.getZirconiaShade() << " | " << order::describe({item});
    return out.str();
}

TEST_F(TqdCaseItemsTest, CaseItemsOfTheTeethOfCrownAndAbutmentItems)
{
    // The first items of the teeth appear as 9, 8, 12, and tooth 8 has two items, yet the result
    // holds 9 and then 8 once. Tooth 8 gets interface 5 and shade A2 from its attributes; tooth 9
    // gives no interface and reads -1, and its material ZR reads as zirconia 1.
    order(22003, 603,
          {orderItem(1, 9, 1, "ABUT-9"), orderItem(2, 8, 8, "35010"), orderItem(3, 12, 10, "FILE"),
           orderItem(4, 8, 1, "ABUT-8"), orderItem(5, 0, 13, "MODEL"), orderItem(6, 20, 2, "OTHER")},
          abutment(8, element("ImplantID", "77") + element("InterfaceID", "5") +
                          element("ParallellGroup", "2") + element("DesignZirconiaShadeReference", "A2")) +
              abutment(9, element("ImplantID", "78") + element("ParallellGroup", "2") +
                              element("Material", "ZR")) +
              abutment(12, element("InterfaceID", "6")) + abutment(20, element("ImplantID", "90")));
    // An empty old reference means there is no earlier case to look in, so tooth 12, which has no
    // implant here, cannot be filled from elsewhere and is dropped from the list.
    route("GetOrderInfo?OrderID=603",
          "<r><OrderInfo><OldOrderReference></OldOrderReference></OrderInfo></r>");
    std::unique_ptr<CaseItemDAO> dao(BusinessOptionsCaseItemDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);

    // Teeth in the order of the items; tooth 20 has no crown or abutment item, tooth 12 no implant.
    const std::string loggerName = "morvane.data.tqdbusinessoptionscaseitemdao";
    log4cxx::Logger::getLogger(loggerName)->setLevel(log4cxx::Level::getAll());
    LogCapture log(loggerName);
    const std::vector<CaseItem> items = dao->read(22003);
    EXPECT_EQ(describeAll(items),
              "[     22003] old [] cfo 0 shade none | case 22003 tooth 9 implant 78 interface -1 group 2/2 "
              "zirconia 1 parvex 0 n2 0 n3 0 healing 0 scan 0/0 ostrel 0\n"
              "[     22003] old [] cfo 1 shade A2 | case 22003 tooth 8 implant 77 interface 5 group 2/2 "
              "zirconia 0 parvex 0 n2 0 n3 0 healing 0 scan 0/0 ostrel 0\n");

    std::vector<std::string> own;
    // The level is compared along with the text because the warning is a DEBUG event while the
    // start and end lines are TRACE. The warning comes three times for two returned items, so its
    // count does not follow the size of the result.
    for (const LogCapture::Event& event : log.events())
        own.push_back(event.level + " " + event.message);
    const std::string warning =
        "DEBUG DEV warning: TqdBusinessOptionsCaseItemDAO::read(&rCoNum, int pTooth) - "
        "dynamic code; (*iter) could be int/float/string";
    EXPECT_EQ(
        own, (std::vector<std::string>{"TRACE ++Start TqdBusinessOptionsCaseItemDAO::read ...", warning,
                                       warning, warning, "TRACE --End TqdBusinessOptionsCaseItemDAO::read"}));

    // Asking for one tooth does not leave it out as the list does. Tooth 12 comes back with its
    // interface 6 but with an empty case number and tooth -1, so a caller has to test the case
    // number to know whether the record is complete.
    const CaseItem twelve = dao->read(22003, 12);
    EXPECT_TRUE(twelve.getCoNum().empty());
    EXPECT_EQ(twelve.getInterfaceId(), 6);
    EXPECT_EQ(twelve.getToothNumber(), -1);
    EXPECT_EQ(dao->read("0000022003", 8).getCoNum(), "     22003");
}

TEST_F(TqdCaseItemsTest, AToothWithoutImplantIsTakenFromTheOldCase)
{
    // Tooth 7 comes first among the items but has no attributes in this case, so its implant can
    // only come from the old case. Tooth 6 has implant 50 here and needs no old case.
    order(22004, 604, {orderItem(1, 7, 1, "ABUT-7"), orderItem(2, 6, 1, "ABUT-6")},
          abutment(6, element("ImplantID", "50")));
    route("GetOrderInfo?OrderID=604",
          "<r><OrderInfo><OldOrderReference>0000022005</OldOrderReference></OrderInfo></r>");
    order(22005, 605, {orderItem(1, 7, 1, "35010")}, abutment(7, element("ImplantID", "51")));
    std::unique_ptr<CaseItemDAO> dao(BusinessOptionsCaseItemDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);
    // The borrowed item keeps the old case number 22005, both as its own number and in the old
    // case field, and takes tooth 7's place at the front. An item of the case itself leaves the
    // old case field empty.
    EXPECT_EQ(describeAll(dao->read(22004)),
              "[     22005] old [     22005] cfo 0 shade none | case 22005 tooth 7 implant 51 interface -1 "
              "group -1/-1 zirconia 0 parvex 0 n2 0 n3 0 healing 0 scan 0/0 ostrel 0\n"
              "[     22004] old [] cfo 0 shade none | case 22004 tooth 6 implant 50 interface -1 group -1/-1 "
              "zirconia 0 parvex 0 n2 0 n3 0 healing 0 scan 0/0 ostrel 0\n");

    // Without an old case the tooth is left out.
    route("GetOrderInfo?OrderID=614",
          "<r><OrderInfo><OldOrderReference>0000000000</OldOrderReference></OrderInfo></r>");
    // A reference of zeros only counts as no old case, just like an empty one. The single tooth
    // has no implant of its own either, so the whole list is empty.
    order(22014, 614, {orderItem(1, 7, 1, "ABUT-7")});
    EXPECT_TRUE(dao->read(22014).empty());
}

TEST_F(TqdCaseItemsTest, SuprastructureItemsComeFirstForABridge)
{
    // The items name tooth 5 before tooth 4 while the connections name 4 before 5. The result can
    // then show which entries came from the connections and which from the items.
    order(22006, 606,
          {orderItem(60, 5, 1, "ABUT-5"), orderItem(61, 0, 6, "BAR"), orderItem(62, 4, 1, "ABUT-4")});
    bridge(606, 61, connection(4, "A_12") + connection(5, "A_13"));
    std::unique_ptr<CaseItemDAO> dao(BusinessOptionsCaseItemDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);
    const std::vector<CaseItem> items = dao->read(22006);
    ASSERT_EQ(items.size(), 4u);
    std::vector<std::string> summary;
    for (const CaseItem& item : items)
        summary.push_back(std::to_string(item.getToothNumber()) + " " + item.getConnectionReference() + " " +
                          std::to_string(item.getImplantId()) + "/" + std::to_string(item.getInterfaceId()) +
                          " pieces " + std::to_string(item.getNumber5()) + " n2 " +
                          std::to_string(item.getNeighborKind2()) + " [" + item.getCoNum() + "]");
    // The bridge's teeth from the connections, then the teeth of the order's items; every tooth of a
    // bridge carries the connection values of the case's last connection option.
    EXPECT_EQ(summary, (std::vector<std::string>{"4 A_12 12/12 pieces 2 n2 1 [     22006]",
                                                 "5 A_13 13/13 pieces 2 n2 1 [     22006]",
                                                 "5 A_13 13/13 pieces 2 n2 1 [     22006]",
                                                 "4 A_13 13/13 pieces 2 n2 1 [     22006]"}));
}

// Options made here carry the case 22007 whatever list they are put in. The value is text, as the
// reader has to turn it into numbers and flags itself.
std::shared_ptr<CoOption> option(int tooth, const std::string& code, const std::string& value)
{
    return std::make_shared<TqdCoOption>("0000022007", tooth, code, value);
}

TEST_F(TqdCaseItemsTest, SuprastructureValuesAndTheWalkOverTheTeeth)
{
    std::unique_ptr<CaseItemDAO> made(BusinessOptionsCaseItemDAOFactory::getDAO("tqd"));
    // The two methods under test are called on the concrete class, so the factory's object is
    // cast. The unique_ptr stays the owner, and dao is valid only as long as made is.
    auto* tqd = dynamic_cast<TqdBusinessOptionsCaseItemDAO*>(made.get());
    ASSERT_NE(tqd, nullptr);
    TqdBusinessOptionsCaseItemDAO& dao = *tqd;
    // The options are passed in directly, so nothing is read from the service or the cache. The
    // option of tooth 8 is mixed in to show that a tooth's own value is not taken over into the
    // common ones.
    const CaseItem values =
        dao.suprastructureItem({option(0, "SuperStructureType", "1"), option(0, "NumberOfPieces", "3"),
                                option(0, "BarAngle", "true"), option(0, "AdaptToGingiva", "1"),
                                option(0, "DistanceToGingiva", "2.7"), option(0, "CutBackOcclusal", "0.1"),
                                option(0, "HighGlossBasal", "true"), option(0, "NumberOfParts", "4"),
                                option(0, "CleaningSpacese", "true"), option(0, "MillFrom", "Ti"),
                                option(0, "SurfaceType", "Matt"), option(8, "IMPLANT", "12")});
    EXPECT_EQ(values.getText8(), "1");
    EXPECT_EQ(values.getNumber5(), 3);
    EXPECT_TRUE(values.getFlag7());
    EXPECT_FALSE(values.getFlag8()) << "only the text true is yes";
    EXPECT_EQ(values.getValue1(), 2.0) << "a whole number of millimetres";
    // The text passes through a float on its way to the double, so the result is the float nearest
    // to 0.1 widened. A comparison with the double 0.1 would fail.
    EXPECT_EQ(values.getValue4(), static_cast<double>(0.1f));
    EXPECT_TRUE(values.getFlag11());
    EXPECT_EQ(values.getNumber9(), 4);
    EXPECT_TRUE(values.getFlag13());
    EXPECT_EQ(values.getText9(), "Matt");
    EXPECT_EQ(values.getImplantId(), -1);
    EXPECT_TRUE(values.getCoNum().empty());

    // The walk: options of tooth 0 set only the common values, a new tooth closes the previous
    // one's item and what an earlier tooth set stays unless overwritten.
    CoOptionDAO::cache()["0000022007"] = {
        option(0, "NumberOfPieces", "2"),           option(6, "IMPLANT", "12"),
        option(6, "ConnectionName", "Conical"),     option(0, "VRBridge", "1"),
        option(6, "VRBridgeImplantConnector", "1"), option(9, "INTERFACE", "7"),
        option(9, "VRBridgeAbutmentConnector", "1")};
    // Tooth 6 gives only IMPLANT 12 and reads 12 for the interface as well. Tooth 9 sets INTERFACE
    // 7, which replaces that 12, while implant 12 and the name Conical are carried over from tooth
    // 6.
    const std::vector<CaseItem> teeth = dao.readSuprastructure("0000022007");
    ASSERT_EQ(teeth.size(), 2u);
    EXPECT_EQ(teeth[0].getToothNumber(), 6);
    EXPECT_EQ(teeth[0].getImplantId(), 12);
    EXPECT_EQ(teeth[0].getInterfaceId(), 12);
    EXPECT_TRUE(teeth[0].getFlag17());
    EXPECT_FALSE(teeth[0].getFlag18());
    EXPECT_EQ(teeth[1].getToothNumber(), 9);
    EXPECT_EQ(teeth[1].getImplantId(), 12);
    EXPECT_EQ(teeth[1].getInterfaceId(), 7);
    EXPECT_EQ(teeth[1].getConnectionName(), "Conical");
    EXPECT_TRUE(teeth[1].getFlag18());
    for (const CaseItem& item : teeth)
    {
        EXPECT_EQ(item.getCoNum(), "     22007");
        EXPECT_EQ(item.getNumber5(), 2);
        EXPECT_TRUE(item.getNeighborKind2());
    }

    // An item is made only for a tooth, and here no option has one. The end of the walk must
    // therefore not add an item holding just the common values.
    CoOptionDAO::cache()["0000022008"] = {option(0, "VRBridge", "1")};
    EXPECT_TRUE(dao.readSuprastructure("0000022008").empty()) << "a bridge without teeth";
}

// The synthetic order: the business side from the workflow server through the real workflow
// implementation, the design side from the SQL Server design pool (on SQLite).
class TqdSyntheticOrderTest : public TqdCaseItemsTest
{
protected:
    // The registration has to follow the base set-up so that it replaces the scripted workflow.
    // From then on the order id and the items come from routes, not from g_script.
    void SetUp() override
    {
        TqdCaseItemsTest::SetUp();
        registerTqdBackEnds(); // the workflow implementation instead of the scripted one
    }

    // Holds the design manager (and so its pools) for the test.
    struct DesignPools
    {
        explicit DesignPools(const std::string& text)
        {
            DesignConnectionManager::getInstance()->addPools(text);
        }
        // Releasing in the destructor also covers a failed ASSERT, which returns from the middle
        // of the test; otherwise the pools would stay for the next test.
        ~DesignPools() { DesignConnectionManager::releaseInstance(); }
    };

    // As a member of the fixture it outlives the locals of the test body, so the design pools are
    // released while it still exists.
    DialectDriver driver;
};

// An item as the GetOrderItems answer carries it, for the real workflow implementation to parse.
// The order id 777 is fixed here and has to agree with the routes of the test.
std::string workflowItem(int itemId, int tooth, int model, const std::string& product)
{
    return element(
        "OrderItems",
        element("OrderID", "777") + element("OrderReference", CoOptionDAO::zeroPadded(order::caseNumber)) +
            element("OrderItemID", std::to_string(itemId)) + element("ToothID", std::to_string(tooth)) +
            element("AttributeModelID", std::to_string(model)) +
            element("ManufacturingOperationStatusID", "1") + element("ProductReference", product) +
            element("RestorationTypeReference", "SCR_TI_BAS"));
}

TEST_F(TqdSyntheticOrderTest, GivesTheCaseItemsOfTheOtherBackEnds)
{
    const std::string designDb = dataRoot() + "/design.db";
    // SQLite creates the database file but not its directory, so this comes first; the tables must
    // then exist before the options are stored through the pool.
    std::filesystem::create_directories(dataRoot());
    DialectDriver::run(designDb, order::designStatements("INTEGER PRIMARY KEY AUTOINCREMENT"));
    // The pool has the name the DAOs are asked for, "tqd". It reports SQL Server as its product,
    // while the file behind it is the SQLite database just made.
    const DesignPools pools("tqd.url=DRIVER={Dialect};PRODUCT=Microsoft SQL Server;FILE=" + designDb + "\n");
    {
        MsSqlDesignOptionsCoOptionDAO design("tqd");
        for (const order::Option& o : order::designOptions)
            ASSERT_TRUE(
                design.create(std::make_shared<MsSqlCoOption>(order::padded, o.tooth, o.code, o.value)));
    }

    // The business options as the workflow server gives them; the zirconia line of tooth 8 is an
    // order item the workflow-server reader does not look at.
    const std::string reference = CoOptionDAO::zeroPadded(order::caseNumber);
    route("GetOrderIDFromReference?OrderReference=" + reference, "<int>777</int>");
    route("GetOrderItems?OrderID=777", "<r>" + workflowItem(1, 8, 1, "ABUT") +
                                           workflowItem(2, 8, 8, "ZRX-1") + workflowItem(3, 9, 1, "ABUT") +
                                           "</r>");
    // The item list is empty because the workflow implementation takes the items from the route
    // above. The call is needed for the abutment data route, which gives both teeth their implant,
    // interface and group.
    order(order::caseNumber, 777, {},
          abutment(8, element("ImplantID", "57") + element("InterfaceID", "12") +
                          element("ParallellGroup", "1") + element("Parvex", "true")) +
              abutment(9, element("ImplantID", "61") + element("InterfaceID", "14") +
                              element("ParallellGroup", "1") + element("Material", "ZR")));
    std::string expected = order::expected();
    const std::string toothEight = "tooth 8 implant 57 interface 12 group 1/2 zirconia ";
    // Changes a single digit of the shared expectation: zirconia 1 of tooth 8 becomes 0. If the
    // text were not found, replace would throw std::out_of_range, so a changed description cannot
    // pass unnoticed.
    expected.replace(expected.find(toothEight + "1"), toothEight.size() + 1, toothEight + "0");
    const std::vector<CaseItem> items = CaseItemHelper("tqd").read(order::caseNumber);
    EXPECT_EQ(order::describe(items), expected);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].getCoNum(), order::padded);
    EXPECT_TRUE(CaseItemHelper("tqd").read(order::caseNumber, 10).getNeighborKind2());
    // Two separate helpers have read the case by now, once whole and once for tooth 10, and the
    // items were still requested a single time. The cache is thus shared between them.
    EXPECT_EQ(requestsTo("GetOrderItems?OrderID=777"), 1u)
        << "the order's items, once, through the facade's cache";
}

} // namespace
} // namespace test
} // namespace KTV
