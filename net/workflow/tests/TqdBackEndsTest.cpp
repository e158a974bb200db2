// The workflow-server back ends made by their factories for a workflow-server pool, reading from
// a fake workflow service on loopback and a scripted workflow system behind the facade.

#include "data/access/DAOSysException.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/orders/CaseScheduleDAOFactory.h"
#include "data/orders/Co.h"
#include "data/orders/CoDAO.h"
#include "data/production/Workflow.h"
#include "data/tests/support/WorkflowStub.h"
#include "http/tests/HttpTestSupport.h"
#include "orderserver/LoopbackServer.h"
#include "services/Environment.h"
#include "tqd/TqdClient.h"
#include "tqd/TqdWorkflowImpHelper.h"
#include "workflow/tests/TqdBackEndFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace KTV
{
namespace test
{
namespace
{

// The body of a model query's answer: any number of items under the single root element that XML
// requires.
std::string attributeItems(const std::string& items)
{
    return "<r>" + items + "</r>";
}

// Adds one large order that the first two tests share. g_script is global and neither SetUp nor
// TearDown clears it, so what a test scripts is still there for the next one; the tests stay apart
// by using job numbers and order ids of their own. A new test should pick unused ones too.
class TqdBackEndsTest : public TqdBackEndFixture
{
protected:
    // Order 12340 (id 501): abutment data of two teeth, an abutment, a crown file, a temporary crown
    // and a printed model; its scan folder holds a scan.
    void routeWholeOrder()
    {
        // The script finds a job by its exact text, so the key is the number without the leading
        // zeros that the order reference carries.
        g_script.orderIds["12340"] = 501;
        // Tooth 9 comes twice with type 10, yet the expected list holds each option of tooth 9
        // once. The item of tooth 11 adds no line for that tooth.
        g_script.items[501] = {facadeItem(1, 9, 10), facadeItem(2, 9, 10), facadeItem(3, 11, 14)};
        // The folder must exist before the file is written: an ofstream creates no directories,
        // and its failure would pass silently here.
        std::filesystem::create_directories(dataRoot() + "/scans/12340");
        std::ofstream(dataRoot() + "/scans/12340/a.LZMA") << "scan";
        // The values are picked for their conversions. ImageProcessingID 2 becomes
        // SendImagesHoldCase and OrderRemakeTypeID 3 becomes RemakeOrder, while WBXID 0 leaves no
        // line. For tooth 8 the blank after "ZR " is dropped, and the shade "*NOT SET*" yields no
        // option. Status 0 lets tooth 8 through; status -2 keeps tooth 12 out.
        route(
            "GetOrderItemAbutmentDataFromReference2",
            "<r><OrderInfo><OrderID>501</OrderID><OrderReference>0000012340</OrderReference>"
            "<ImageProcessingID>2</ImageProcessingID><WBXID>0</WBXID><LabScanning>0</LabScanning>"
            "<OrderRemakeTypeID>3</OrderRemakeTypeID></OrderInfo>"
            "<OrderItemsByAttributeModel><ToothID>8</ToothID><ManufacturingOperationStatusID>0"
            "</ManufacturingOperationStatusID><RestorationTypeReference>SCR_TI_BAS</RestorationTypeReference>"
            "<ImplantID>77</ImplantID><ParallellGroup>0</ParallellGroup><Material>ZR </Material>"
            "<DesignZirconiaShadeReference>*NOT "
            "SET*</DesignZirconiaShadeReference></OrderItemsByAttributeModel>"
            "<OrderItemsByAttributeModel><ToothID>12</ToothID><ManufacturingOperationStatusID>-2"
            "</ManufacturingOperationStatusID></OrderItemsByAttributeModel></r>");
        // The fake service matches targets by prefix, and modelQuery ends in '&' for that reason:
        // without it the route of model 1 would also answer a query for an unrouted model 11.
        route(modelQuery(501, 1),
              attributeItems(element("OrderItemsByAttributeModel",
                                     element("ToothID", "8") +
                                         element("RestorationTypeReference", "SCR_TI_BAS") +
                                         element("BundleType", "tolvekrest"))));
        // Tooth 9 is not among the abutments of model 1, so its crown counts as one without
        // abutment. The crown's own fields sit one level down, in an element named after the item
        // type; Cutback with DIAGONAL comes out as CUTBACKTYPE=0 and Zirconia as MATERIAL=ZRCC.
        route(modelQuery(501, 10),
              attributeItems(element("OrderItemsByAttributeModel",
                                     element("ToothID", "9") + element("AttributeModelID", "10") +
                                         element("Varnholt.QRB.Contracts.ItemTypes.V1.CrownFiles.CrownFile",
                                                 element("HardCrownType", "Cutback") +
                                                     element("CrownSubType", "DIAGONAL") +
                                                     element("HardCrownMaterial", "Zirconia")))));
        // SHADEA3 loses its prefix and becomes A3, False becomes 0, and the splinted group, which
        // the answer leaves out, comes out as -1.
        route(modelQuery(501, 14),
              attributeItems(element("OrderItemsByAttributeModel",
                                     element("ToothID", "8") +
                                         element("Varnholt.QRB.Contracts.ItemTypes.V1.TempCrowns.TempCrown",
                                                 element("Shade", "SHADEA3") + element("Material", "PMMA") +
                                                     element("OutOfOcclusion", "False")))));
        // The printed model names no tooth, so its options appear under tooth 0.
        route(modelQuery(501, 13),
              attributeItems(element("OrderItemsByAttributeModel",
                                     element("Varnholt.QRB.Contracts.ItemTypes.V1.PrintedModels.PrintedModel",
                                             element("ModelType", "QUADRANT")))));
    }
};

// The options as "tooth code=value" lines, in order.
std::vector<std::string> linesOf(const CoOptionList& options)
{
    std::vector<std::string> lines;
    // Order and repeats are kept, so a test can compare the whole list or count how often a line
    // occurs.
    for (const CoOptionPtr& option : options)
        lines.push_back(std::to_string(option->getToothNum()) + " " + option->getOptCode() + "=" +
                        option->getOptValue());
    return lines;
}

// Follows one order through the life of its cache entry: a first read from the server, narrower
// reads served from the cache, then destroy and create, which both drop the entry.
TEST_F(TqdBackEndsTest, OrderOptionsOfAWholeOrderThroughTheCache)
{
    routeWholeOrder();
    std::unique_ptr<CoOptionDAO> dao(BusinessOptionsCoOptionDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);
    const std::string number = "0000012340";
    // The options carry the case number with its leading zeros blanked at the same width: five
    // zeros become five blanks, ten characters in all.
    const std::string blanks = "     12340";
    const CoOptionList options = dao->read(number);
    // The comparison is exact, so a change in the order of the steps that add options, or in how
    // often they run, shows up here even when the set of options stays the same.
    const std::vector<std::string> expected = {
        "0 SendImagesHoldCase=1", "0 REMOTESCAN=1", "0 REMOTESCANTYPE=Ketrel2", "0 RemakeOrder=1",
        "0 PrintedModel=1", "0 ActiveArchPrintedModel=1",
        // the abutment data item of tooth 8 (status 0), then the abutments of model 1
        "8 PARALLEL=0", "8 IMPLANT=77", "8 MATERIAL=ZR", "8 CoreFileDovren=1", "8 FullContourCrown=1",
        "8 Abutment=1", "8 Dovren=1", "0 TolvekSecond=1",
        // the item of tooth 12 fails the status test; the abutments are added again
        "8 Abutment=1", "8 Dovren=1", "0 TolvekSecond=1",
        // the crown file of tooth 9, without abutment
        "9 CutbackCrown=1", "9 CUTBACKTYPE=0", "9 DigitalCementedCrown=1", "9 MATERIAL=ZRCC",
        // the temporary crown of tooth 8
        "8 TempCrown=1", "8 TempCrownOutOfOcclusion=0", "8 TempCrownShade=A3", "8 TempCrownMaterial=PMMA",
        "8 TempCrownSplintedGroup=-1", "8 DovrenTemp=1"};
    EXPECT_EQ(linesOf(options), expected);
    for (const CoOptionPtr& option : options)
        EXPECT_EQ(option->getCoNum(), blanks);

    // The request count is noted after the first read. It must not move during the reads by tooth
    // and by code, which shows that they are answered from the cached list.
    const std::size_t asked = server->requestCount();
    EXPECT_EQ(dao->read(number, 9).size(), 4u);
    ASSERT_NE(dao->read(number, 8, "IMPLANT"), nullptr);
    EXPECT_EQ(dao->read(number, 8, "IMPLANT")->getOptValue(), "77");
    // Option codes are matched with their case, and a code that is not found gives a null pointer,
    // not an exception.
    EXPECT_EQ(dao->read(number, 8, "implant"), nullptr);
    EXPECT_EQ(server->requestCount(), asked);
    // destroy reports 0, yet the entry is gone: the next read has to ask the server again and gets
    // a list of the same size.
    EXPECT_EQ(dao->destroy(number), 0);
    EXPECT_EQ(dao->read(number).size(), options.size());
    EXPECT_GT(server->requestCount(), asked);
    // A null option is refused with false, and the entry that the read just above put back is no
    // longer in the cache afterwards.
    EXPECT_FALSE(dao->create(CoOptionPtr()));
    EXPECT_EQ(CoOptionDAO::cache().count(number), 0u);

    // A number of zeros alone and an empty number give an empty list, where an unknown job would
    // throw.
    EXPECT_TRUE(dao->read("0000000000").empty());
    EXPECT_TRUE(dao->read("").empty());
}

// The order read alone, over connections the server keeps open, closes unannounced mid-read or
// breaks one answer of: the same options; connections counted by the server.
TEST_F(TqdBackEndsTest, WholeOrderReadGoesOverOneKeptConnection)
{
    routeWholeOrder();
    std::unique_ptr<CoOptionDAO> dao(BusinessOptionsCoOptionDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);
    const std::string number = "0000012340";
    // The cache has to be cleared before each read, or the second one would be answered without a
    // single request and the connection counts below would mean nothing.
    const auto freshRead = [&]
    {
        CoOptionDAO::cache().clear();
        return linesOf(dao->read(number));
    };
    // What is new on the server since the last look: requests, and connections they came on.
    std::size_t seenRequests = 0;
    // Each call moves the mark forward, so it has to follow every read whose connections are
    // checked; skipping one would mix two reads. The set removes repeats and sorts, which lets the
    // result be compared with a plain list of connection numbers.
    const auto newConnections = [&]
    {
        const auto requests = server->requests();
        std::set<std::size_t> connections;
        for (std::size_t i = seenRequests; i < requests.size(); ++i)
            connections.insert(requests[i].connection);
        seenRequests = requests.size();
        return std::vector<std::size_t>(connections.begin(), connections.end());
    };

    // With no shape set, the answers do not keep the connection open, so the seven requests of a
    // read take seven connections, 0 to 6. This list is also the reference for the reads that
    // follow.
    const std::vector<std::string> alone = freshRead();
    const std::size_t requestsPerRead = server->requestCount();
    EXPECT_EQ(requestsPerRead, 7u);
    EXPECT_EQ(newConnections().size(), requestsPerRead);

    // A shape stays in force until the next reshape, so both reads below run with connections kept
    // open. The first read took numbers 0 to 6, hence 7 for this one and 8 for the next.
    reshape([](const orderserver::RecordedRequest&, orderserver::Answer& answer) { answer.keepOpen = true; });
    EXPECT_EQ(freshRead(), alone);
    EXPECT_EQ(newConnections(), std::vector<std::size_t>{7});
    // The connection ended with the read: the next read opens its own.
    EXPECT_EQ(freshRead(), alone);
    EXPECT_EQ(newConnections(), std::vector<std::size_t>{8});

    // Closed unannounced after the crowns' answer: the next request goes again on a new connection.
    reshape([](const orderserver::RecordedRequest& request, orderserver::Answer& answer)
            { answer.keepOpen = request.target.find("AttributeModelId=8&") == std::string::npos; });
    // The requests up to and including the one for model 8 arrive on connection 9, the rest on 10.
    // The options are still the same, so the lost connection does not show to the caller.
    EXPECT_EQ(freshRead(), alone);
    EXPECT_EQ(newConnections(), (std::vector<std::size_t>{9, 10}));
    // Four reads of seven requests make 28. The request that met the closed connection is thus
    // recorded once, not twice.
    EXPECT_EQ(server->requestCount(), 4 * requestsPerRead);

    // A broken answer mid-read fails the read, not sent again; the next read opens a new connection.
    auto broken = std::make_shared<bool>(false);
    // The flag is shared through a pointer because the lambda is copied into the fixture's member,
    // which outlives this test body, and a value captured by copy could not be changed in it. It
    // limits the broken answer to one, so the read after it can succeed.
    reshape(
        [broken](const orderserver::RecordedRequest& request, orderserver::Answer& answer)
        {
            answer.keepOpen = true;
            if (!*broken && request.target.find("AttributeModelId=13&") != std::string::npos)
            {
                *broken = true;
                // A Content-Length that is not a number makes the answer unreadable at the HTTP
                // level, before any XML is looked at.
                answer = orderserver::Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n");
                // The assignment above replaced the whole answer, so the flag is set again. With
                // the server leaving the connection open, a new connection for the next read is
                // the client's own doing.
                answer.keepOpen = true;
            }
        });
    // Only the start of the message is compared, as what follows depends on the server of this
    // run.
    EXPECT_EQ(messageOf([&] { freshRead(); })
                  .rfind("TqdBusinessOptionsCoOptionDAO::read::stdException: "
                         "HttpRequest: Bad answer from ",
                         0),
              0u);
    // A second number here would mean that the request had been sent again.
    EXPECT_EQ(newConnections(), std::vector<std::size_t>{11});
    EXPECT_EQ(freshRead(), alone);
    EXPECT_EQ(newConnections(), std::vector<std::size_t>{12});
    // Connections 0 to 12 make thirteen: seven for the first read, one for each of the two kept
    // reads, two for the interrupted one, and one each for the failed read and the read after it.
    EXPECT_EQ(server->connectionCount(), 13u);
}

// Runs small orders through the whole read and checks chosen lines. Unlike the whole-order test it
// does not look at the order of the options, but a line listed as present must occur exactly once.
TEST_F(TqdBackEndsTest, OptionTables)
{
    auto dataItem = [](int tooth, const std::string& reference)
    {
        return element("OrderItemsByAttributeModel", element("ToothID", std::to_string(tooth)) +
                                                         element("RestorationTypeReference", reference));
    };
    struct Case
    {
        const char* name;
        std::string orderInfo; // elements of the order information besides its id and reference
        std::string abutmentData;
        std::vector<std::pair<int, std::string>> models; // attribute model, its items
        std::vector<WF::OrderItem> facadeItems;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The abutment and the crown of tooth 3 must name the same screw access, since a mismatch
    // fails the read. Tooth 4 has no abutment, which is why it gets HardCementedCrown and tooth 3
    // FullContourCrown.
    const std::string sameAccess = element("ScrewAccessType", "Straight");
    // The reference and the facade's item type decide together: CEMENT-RE gives HardCementedCrown
    // on tooth 1 with type 8, but DigitalCementedCrown on tooth 9 with type 10. Tooth 7 has both
    // types and gets both Dovren options, without the CoreFileDovren that tooth 8 of the whole
    // order gets with neither. References are matched with their case, so cement-re on tooth 6
    // gives no crown. At order level, remake type 4 means LaterOrder where 3 means RemakeOrder. A
    // shade reference of 0 adds no shade.
    const std::vector<Case> cases = {
        {"restoration kinds",
         "",
         dataItem(1, "CEMENT-RE") + dataItem(2, "SCREW-RE") + dataItem(3, "CONUS_OVER") +
             dataItem(4, "CONUS_BRDG") + dataItem(5, "HEAL-ABUT") + dataItem(6, "cement-re") +
             dataItem(7, "SCR_TI_BAS") + dataItem(9, "CEMENT-RE"),
         {},
         {facadeItem(1, 1, 8), facadeItem(2, 7, 8), facadeItem(3, 7, 10), facadeItem(4, 9, 10),
          facadeItem(5, 2, 100)},
         {"1 HardCementedCrown=1", "2 ScrewRetainedCrown=1", "3 ConusOverdenture=1", "4 ConusBridge=1",
          "5 HealingAbutment=1", "7 HardDovren=1", "7 DigitalDovren=1", "9 DigitalCementedCrown=1",
          "0 AbutmentInsertionGuide=1", "6 AbutmentInsertionGuide=1"},
         {"1 DigitalCementedCrown=1", "6 HardCementedCrown=1", "6 DigitalCementedCrown=1",
          "7 CoreFileDovren=1"}},
        {"order level",
         element("ImageProcessingID", "1") + element("WBXID", "7") + element("LabScanning", "1") +
             element("LabScannerReference", "ITERO") + element("OrderRemakeTypeID", "4"),
         "",
         {},
         {},
         {"0 SendImagesProcessCase=1", "0 WBXID=7", "0 REMOTESCAN=1", "0 REMOTESCANTYPE=iTero",
          "0 LaterOrder=1"},
         {"0 REMOTESCANTYPE=Ketrel2", "0 RemakeOrder=1", "0 SendImagesHoldCase=1"}},
        {"crowns on abutments",
         "",
         "",
         {{1, element("OrderItemsByAttributeModel", element("ToothID", "3") + sameAccess)},
          {8,
           element(
               "OrderItemsByAttributeModel",
               element("ToothID", "3") + element("AttributeModelID", "8") +
                   element("Varnholt.QRB.Contracts.ItemTypes.V1.HardCrowns.HardCrown",
                           element("HardCrownType", "Full") + element("ShadeReference", "A2") + sameAccess)) +
               element("OrderItemsByAttributeModel",
                       element("ToothID", "4") + element("AttributeModelID", "8") +
                           element("Varnholt.QRB.Contracts.ItemTypes.V1.HardCrowns.HardCrown",
                                   element("ShadeReference", "0") + element("ScrewAccessType", "ANGLED")))}},
         {},
         {"3 FullContourCrown=1", "3 CementedCrownShade=A2", "4 HardCementedCrown=1",
          "4 AngulatedScrewAccess=1"},
         {"3 HardCementedCrown=1", "3 AngulatedScrewAccess=1", "4 CementedCrownShade=0"}},
    };
    std::unique_ptr<CoOptionDAO> dao(BusinessOptionsCoOptionDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);
    int orderNumber = 13000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case is an order of its own, so no case can be answered from the cache entry of
        // another. The first gets number 13001, id 1001 and the ten-character reference
        // 0000013001.
        const int orderId = ++orderNumber - 12000;
        const std::string reference = "00000" + std::to_string(orderNumber);
        g_script.orderIds[std::to_string(orderNumber)] = orderId;
        g_script.items[orderId] = c.facadeItems;
        // Every case has a scan on disk, including the one with LabScanning 1, whose scan type
        // must still come from its scanner reference.
        std::filesystem::create_directories(dataRoot() + "/scans/" + std::to_string(orderNumber));
        std::ofstream(dataRoot() + "/scans/" + std::to_string(orderNumber) + "/scan.lzma") << "scan";
        clearRoutes();
        route("GetOrderItemAbutmentDataFromReference2",
              "<r><OrderInfo><OrderID>" + std::to_string(orderId) + "</OrderID><OrderReference>" + reference +
                  "</OrderReference>" + c.orderInfo + "</OrderInfo>" + c.abutmentData + "</r>");
        for (const auto& [model, items] : c.models)
            route(modelQuery(orderId, model), "<r>" + items + "</r>");
        const auto lines = linesOf(dao->read(reference));
        for (const std::string& line : c.present)
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
        for (const std::string& line : c.absent)
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 0) << line;
    }
}

// Each case breaks the read at a different stage, from unreadable XML to a contradiction between
// items that were read well. All of them must surface as CoOptionDAOSysException and leave no
// cache entry behind.
TEST_F(TqdBackEndsTest, FailedReadsThrowAndCacheNothing)
{
    g_script.orderIds["12346"] = 502;
    std::unique_ptr<CoOptionDAO> dao(BusinessOptionsCoOptionDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);
    const std::string number = "0000012346";
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> routes;
        std::string messageStart;
    };
    const std::string info =
        "<OrderInfo><OrderID>502</OrderID><OrderReference>0000012346</OrderReference></OrderInfo>";
    const std::string abutmentData = "GetOrderItemAbutmentDataFromReference2";
    // The start of the message tells where a read failed: failures of the client keep their
    // TqdException text, others are prefixed with the reading method. The page in the first case
    // is no XML because its br is never closed. The superstructure case leaves the connection
    // query unrouted, so it gets the empty root. The last case gives no OrderID, so the id has to
    // come from the workflow system, where job 99999 is not scripted.
    const std::vector<Case> cases = {
        {"error page",
         {{abutmentData, "<html><body>Bad gateway<br></body></html>"}},
         "TqdException: Tqd XML parse error: "},
        {"server error",
         {{abutmentData, "<r><error type=\"server\">down</error></r>"}},
         "TqdException: TqdClient parsing error: Tqd server error: down"},
        {"screw access mismatch",
         {{abutmentData, "<r>" + info + "</r>"},
          {modelQuery(502, 1),
           "<r><OrderItemsByAttributeModel><ToothID>8</ToothID></OrderItemsByAttributeModel></r>"},
          {modelQuery(502, 8),
           "<r><OrderItemsByAttributeModel><ToothID>8</ToothID><AttributeModelID>8</AttributeModelID>"
           "<ScrewAccessType>Angled</ScrewAccessType></OrderItemsByAttributeModel></r>"}},
         "TqdBusinessOptionsCoOptionDAO::read::stdException: mismatch of ScrewAccessType in TQD between "
         "crown and "
         "abutment order items for tooth 8"},
        {"superstructure without connections",
         {{abutmentData, "<r>" + info + "</r>"},
          {modelQuery(502, 6),
           "<r><OrderItemsByAttributeModel><OrderItemID>61</OrderItemID></OrderItemsByAttributeModel></r>"}},
         "TqdException: Invalid server response - no order item found"},
        {"unknown job",
         {{abutmentData, "<r><OrderInfo><OrderReference>0000099999</OrderReference></OrderInfo></r>"}},
         "TqdBusinessOptionsCoOptionDAO::read::stdException: Workflow::getOrderId: job not found"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases read order 502, so the routes of the case before would still match. The
        // mismatching answers for models 1 and 8, for instance, could fail the superstructure case
        // with the wrong message.
        clearRoutes();
        for (const auto& [prefix, body] : c.routes)
            route(prefix, body);
        // If the read does not throw, this text remains, fails the prefix check and is printed
        // with it.
        std::string message = "no exception";
        try
        {
            dao->read(number);
        }
        catch (const CoOptionDAOSysException& e)
        {
            message = e.what();
        }
        EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << message;
        // The same number is read in the next case, so an entry left here would also hide that
        // case's failure.
        EXPECT_EQ(CoOptionDAO::cache().count(number), 0u);
    }
}

// Compares the two superstructure kinds: a Bar needs a second query for its connections and
// preferences, a Conus is settled by the model 6 answer alone.
TEST_F(TqdBackEndsTest, BarSuperstructureAndConusStructure)
{
    g_script.orderIds["12347"] = 503;
    const std::string info =
        "<OrderInfo><OrderID>503</OrderID><OrderReference>0000012347</OrderReference></OrderInfo>";
    route("GetOrderItemAbutmentDataFromReference2",
          "<r>" + info + "<OrderItemsByAttributeModel><ToothID>4</ToothID></OrderItemsByAttributeModel></r>");
    route(modelQuery(503, 6),
          "<r><OrderItemsByAttributeModel><OrderItemID>61</OrderItemID><SuperStructureSubType>Bar"
          "</SuperStructureSubType></OrderItemsByAttributeModel></r>");
    // The flags true and TRUE both become 1, while HighGlossBasal, MillFrom and the distance keep
    // their text. The reference A_12 gives 12 for both IMPLANT and INTERFACE, on the tooth named
    // beside the connection.
    route("GetOrderWithProvidedOrderItemId",
          "<r><OrderItems><OrderItemDetails><SuperStructurePreferences><BarAngel>true</BarAngel>"
          "<MillFrom>Ti</MillFrom><CleaningSpaces>TRUE</CleaningSpaces><HighGlossBasal>true</HighGlossBasal>"
          "<DistanceToGingiva>0.5</DistanceToGingiva><SuperStructureConnections>"
          "<ToothNumber><ToothNumberId>4</ToothNumberId></ToothNumber><Connection><ConnectionReference>A_12"
          "</ConnectionReference><ConnectionType>Implant</ConnectionType></Connection>"
          "</SuperStructureConnections></SuperStructurePreferences></OrderItemDetails></OrderItems></r>");
    std::unique_ptr<CoOptionDAO> dao(BusinessOptionsCoOptionDAOFactory::getDAO("tqd"));
    ASSERT_NE(dao, nullptr);
    const auto lines = linesOf(dao->read("0000012347"));
    auto has = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(has("0 VRBridge=1"), 1);
    EXPECT_EQ(has("0 BarAngle=1"), 1);
    EXPECT_EQ(has("0 MillFrom=Ti"), 1);
    EXPECT_EQ(has("0 CleaningSpacese=1"), 1);
    EXPECT_EQ(has("0 HighGlossBasal=true"), 1);
    EXPECT_EQ(has("0 DistanceToGingiva=0.5"), 1);
    EXPECT_EQ(has("4 IMPLANT=12"), 1);
    EXPECT_EQ(has("4 INTERFACE=12"), 1);
    EXPECT_EQ(has("4 VRBridgeImplantConnector=1"), 1);
    EXPECT_EQ(has("4 ConusStructure=1"), 0);

    g_script.orderIds["12348"] = 504;
    // This replaces the answer for the first order, as the route has the same prefix. The model 6
    // routes of both orders can stay side by side because the order id is part of their query.
    route("GetOrderItemAbutmentDataFromReference2",
          "<r><OrderInfo><OrderID>504</OrderID><OrderReference>0000012348</OrderReference></OrderInfo>"
          "<OrderItemsByAttributeModel><ToothID>4</ToothID></OrderItemsByAttributeModel></r>");
    route(modelQuery(504, 6),
          "<r><OrderItemsByAttributeModel><SuperStructureSubType>Conus</SuperStructureSubType>"
          "</OrderItemsByAttributeModel></r>");
    // The route for the connection query is still set and would answer, so the count of such
    // requests is the only thing that would give away a needless query for a Conus.
    const std::size_t connectionQueries = requestsTo("GetOrderWithProvidedOrderItemId");
    const auto conus = linesOf(dao->read("0000012348"));
    EXPECT_EQ(std::count(conus.begin(), conus.end(), "0 ConusStructure=1"), 1);
    EXPECT_EQ(std::count(conus.begin(), conus.end(), "4 ConusStructure=1"), 1);
    EXPECT_EQ(std::count(conus.begin(), conus.end(), "0 VRBridge=1"), 0);
    EXPECT_EQ(requestsTo("GetOrderWithProvidedOrderItemId"), connectionQueries);
}

// Covers the order and the case schedule together, because both read the delivery date and status
// from the same scripted order 505. The failing answers come last, since they replace routes that
// the earlier reads need.
TEST_F(TqdBackEndsTest, OrderAndCaseScheduleThroughTheirFactories)
{
    g_script.orderIds["4711"] = 505;
    g_script.items[505] = {facadeItem(70, 8, 8), facadeItem(71, 8, 1)};
    route("GetOrderInfo",
          "<r><OrderInfo><CustomerOrderNumber>patient</CustomerOrderNumber><ImageEmail>a@b"
          "</ImageEmail><OldOrderReference>0000000042</OldOrderReference><ProductionStatusID>-9"
          "</ProductionStatusID><DeliveryDate>2026-03-04T10:11:12.123</DeliveryDate></OrderInfo></r>");
    // The three values differ, so a field read into the wrong place would show. No bite
    // registration is sent, and the order then reports -1.
    route("GetOrderCustomerMaterial",
          "<r><D_18_1><D_18_1_1>2</D_18_1_1><D_18_1_9>3</D_18_1_9><D_18_1_47>5</D_18_1_47></D_18_1></r>");
    route("GetWorkInProcess",
          "<r><WorkInProcess><OrderReference>0000000007</OrderReference></WorkInProcess>"
          "<WorkInProcess><OrderReference>0000000009</OrderReference></WorkInProcess></r>");
    // The two operations carry different finish dates, which shows which one a schedule pattern
    // picks: MOD-% takes that of 103, MAC-% that of 104. They are also written differently, one
    // with a T and milliseconds, one with a blank.
    route("GetOrderItemOperations",
          "<r><OrderItemOperations><ManufacturingOperationID>103</"
          "ManufacturingOperationID><CalculatedFinishDate>"
          "2026-03-01T08:00:00.000</CalculatedFinishDate></OrderItemOperations><OrderItemOperations>"
          "<ManufacturingOperationID>104</ManufacturingOperationID><CalculatedFinishDate>2026-03-02 09:00:00"
          "</CalculatedFinishDate></OrderItemOperations></r>");

    std::unique_ptr<CoDAO> orders(CoDAOFactory::getDAO("tqd"));
    ASSERT_NE(orders, nullptr);
    const CoPtr order = orders->read(4711);
    // Case numbers are padded with blanks to ten characters: six before 4711, and eight before 42,
    // whose zeros are dropped first.
    EXPECT_EQ(order->getCoNum(), "      4711");
    EXPECT_EQ(order->getCharfld1(), "patient");
    EXPECT_EQ(order->getEmail(), "a@b");
    EXPECT_EQ(order->getGPCoNum(), "        42");
    EXPECT_EQ(order->getStat(), "K");
    EXPECT_EQ(order->getArticulator(), 2);
    EXPECT_EQ(order->getBiteReg(), -1);
    EXPECT_EQ(order->getLowerCastItems().get(0), 3);
    EXPECT_EQ(order->getUpperCastItems().get(11), 5);
    // The vector starts with a value of its own to show that the read replaces the content instead
    // of appending to it.
    std::vector<int> cases = {1};
    orders->read("O", cases);
    EXPECT_EQ(cases, (std::vector<int>{7, 9}));
    // back() is the latest request, so this check has to come directly after the read it is about.
    EXPECT_NE(server->requests().back().target.find("ItemType=2&RowFilter="), std::string::npos);

    std::unique_ptr<CaseScheduleDAO> schedules(CaseScheduleDAOFactory::getDAO("tqd"));
    ASSERT_NE(schedules, nullptr);
    const CaseSchedule modeling = schedules->read("MOD-%", "0000004711");
    EXPECT_EQ(modeling.job, 4711);
    // The times written with a T come back as midnight, here and for the delivery date, while the
    // one written with a blank keeps its 09:00:00 below.
    EXPECT_EQ(modeling.endDate, "2026-03-01 00:00:00");
    EXPECT_EQ(modeling.deliveryDate, "2026-03-04 00:00:00");
    EXPECT_NE(server->requests().back().target.find("/GetOrderInfo?OrderID=505"), std::string::npos);
    EXPECT_EQ(schedules->read("MAC-%", "0000004711").endDate, "2026-03-02 09:00:00");

    // A client failure is the family's exception; an unknown job gives the default record.
    route("GetOrderItemOperations", "<r><error>refused</error></r>");
    EXPECT_THROW(schedules->read("MOD-%", "0000004711"), CaseScheduleDAOSysException);
    // Job 404 is not scripted, so its order id is 0 and the default record with job -1 comes back,
    // even though the operations route now answers with an error.
    EXPECT_EQ(schedules->read("MOD-%", "0000000404").job, -1);
    route("GetOrderInfo", "<r><error type=\"server\">gone</error></r>");
    EXPECT_EQ(messageOf([&] { orders->read(4711); }),
              "TqdException: TqdClient parsing error: Tqd server error: gone");
}

} // namespace
} // namespace test
} // namespace KTV
