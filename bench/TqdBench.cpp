// The queue query of the workflow-server client over a large answer (10 000 rows of 66 fields)
// from a loopback server, against the same GET followed by a bare Xerces DOM parse (the floor)
// and by a pugixml parse with the same row walk (a peer); and a whole-order read of the order
// options from a loopback service that answers every request 5 ms late, against the sum of those
// delays; and the modeling work list of three such answers against their row walk alone. Prints
// the ratios at the end. The whole-order read runs against a service that keeps its connections
// open (the client sends the order's requests over one) and, for comparison, one that closes each;
// a bare blocking socket client sending the same requests over one connection shows the floor the
// machine allows.
#include <benchmark/benchmark.h>

#include "TimeRecorder.h"

#include "data/access/ConnectionManager.h"
#include "data/files/XmlPlatform.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/production/Workflow.h"
#include "data/tests/support/WorkflowStub.h"
#include "http/HttpGetRequest.h"
#include "http/tests/HttpTestSupport.h"
#include "orderserver/LoopbackServer.h"
#include "services/Config.h"
#include "tqd/TqdClientQuery.h"
#include "workflow/TqdBackEnds.h"
#include "workflow/TqdWorkflowImp.h"

#include <pugixml.hpp>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace
{

// Element names of one answer row, in the order they are written. answer() emits one child per
// entry for each of its 10 000 rows, so adding a name here adds 10 000 elements to what the item
// and modeling benchmarks download and parse.
const char* const fields[] = {"ID",
                              "OrderID",
                              "OrderReference",
                              "OrderItemID",
                              "RegisterDate",
                              "DeliveryDate",
                              "ProductionPriorityID",
                              "ProductionPriorityName",
                              "ProductionStatusID",
                              "ProductionStatusName",
                              "LastManufacturingDate",
                              "ProductID",
                              "ProductReference",
                              "ProductName",
                              "LineNumber",
                              "ToothID",
                              "ToothNumberUS",
                              "ToothNumberINT",
                              "ImplantID",
                              "ImplantManufacturerReference",
                              "ImplantName",
                              "Quantity",
                              "QuantityOperation",
                              "ToothNumberAll",
                              "ManufacturingOperationStatusID",
                              "ManufacturingOperationStatusName",
                              "DaysOnHold",
                              "RunNumber",
                              "ImageProcessingID",
                              "CustomerTotalOrders",
                              "RestorationTypeID",
                              "RestorationTypeReference",
                              "RestorationTypeName",
                              "AttributeModelID",
                              "IsSplit",
                              "Today",
                              "IsLate",
                              "QuantityTotal",
                              "LineQuantityZirconia",
                              "LineQuantityTitanium",
                              "LineQuantitySunveil",
                              "LineQuantityCoboltCrome",
                              "LineQuantitySRC",
                              "LineQuantityConus",
                              "OrderRemakeTypeID",
                              "OrderTypeID",
                              "LabScannerReference",
                              "LabScannerName",
                              "CustomerName",
                              "CustomerNotes",
                              "CountryCode",
                              "ProductionNotes",
                              "NewComments",
                              "OnHoldReasons",
                              "ADTUserName",
                              "ADTFullName",
                              "OperationDueDate",
                              "StationStatusName",
                              "oiv_ValueString1",
                              "oiv_ValueString2",
                              "oiv_ValueString3",
                              "oiv_ValueString4",
                              "oiv_ValueString5",
                              "OrderFolder",
                              "OrderContainsTolvek",
                              "OrderTags"};

// Builds the XML text in memory. All fields of a row carry the same number, row % 97, so row 100
// holds 3 in each of them. The values run from 0 to 96 and come round again, which gives at most
// 97 distinct OrderID values, with the rows of one order 97 apart. Names and digits need no XML
// escaping.
std::string answer()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><DocumentElement>";
    for (int row = 0; row < 10000; ++row)
    {
        text += "<OrdersForManufacturingOperation>";
        for (const char* field : fields)
            text += std::string("<") + field + ">" + std::to_string(row % 97) + "</" + field + ">";
        text += "</OrdersForManufacturingOperation>";
    }
    return text + "</DocumentElement>";
}

// The loopback server behind the item and modeling benchmarks. The handler ignores the request and
// returns the same body for any target, so differences between those benchmarks come from the
// client side. body must stay declared before server: members are built in this order and
// destroyed in reverse, so the handler, which reads body through this, finds it alive for as long
// as the server exists.
struct Service
{
    Service()
        : body(answer()),
          server([this](const KTV::orderserver::RecordedRequest&)
                 { return KTV::orderserver::Answer::http("200 OK", {"Content-Type: text/xml"}, body); })
    {
        // Done in the constructor body because the URL comes from the server, which has to be
        // constructed first.
        KTV::Config::overrideItem("TqdClient", "ServiceURL", server.url("/TqdService"));
    }
    std::string body;
    KTV::orderserver::LoopbackServer server;
};

// One instance for the whole process, built on first use, so the benchmarks that share it download
// identical bytes. printRatios() also takes the answer size from it.
Service& service()
{
    static Service instance;
    return instance;
}

// The plain GET shared by BareXerces and Pugixml. It makes a new request object per call and
// returns the body as a string of its own, so the text outlives the request.
std::string fetch()
{
    KTV::HttpGetRequest request(
        service().server.url("/TqdService/GetItemsForManufacturingOperation?ItemType=1"));
    return request.send()->body;
}

void Query(benchmark::State& state)
{
    // The URL is built ahead of the loop and stays out of the measured time, while the client
    // object is constructed anew in each iteration and counts towards it.
    const std::string url = service().server.url("/TqdService");
    std::size_t rows = 0;
    for (auto _ : state)
        rows += KTV::TqdClientQuery(url).getItemsForManufacturingOperation(1, 103, "").size();
    // Uses the row total, so the compiler can't treat the query results as dead.
    benchmark::DoNotOptimize(rows);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(service().body.size()));
}

// The three work-list queries of the modeling queue, rows read and dropped (the floor of the
// work list: the answer has several rows per order and the orders come apart).
void ThreeQueries(benchmark::State& state)
{
    const std::string url = service().server.url("/TqdService");
    std::size_t rows = 0;
    // Three answers are fetched one after another, 30 000 served rows per iteration, which makes
    // one iteration here comparable with one systemGetModelingQueue() call in ModelingQueue.
    for (auto _ : state)
        for (int query = 0; query < 3; ++query)
            rows += KTV::TqdClientQuery(url).getItemsForManufacturingOperation(1, 103, "").size();
    benchmark::DoNotOptimize(rows);
}

// The same three queries mapped and grouped into the modeling work list.
void ModelingQueue(benchmark::State& state)
{
    KTV::BusinessConnectionManager* manager = KTV::BusinessConnectionManager::getInstance();
    // The default pool has to point at the loopback server before the workflow runs its first
    // query. The text is one settings line, "<pool>.url=<address>", closed by a newline.
    manager->addPools(manager->getDefaultPoolName() + ".url=" + service().server.url("/TqdService") + "\n");
    KTV::TqdWorkflowImp workflow;
    std::vector<KTV::WF::ModelingQueue> queue;
    for (auto _ : state)
        workflow.systemGetModelingQueue("ann", 1, queue);
    benchmark::DoNotOptimize(queue.size());
    KTV::BusinessConnectionManager::releaseInstance();
}

// Parser creation and configuration stay outside the loop, so an iteration measures one GET and
// one DOM parse. printRatios() divides the Client and Pugixml times by this one.
void BareXerces(benchmark::State& state)
{
    using namespace XERCES_CPP_NAMESPACE;
    // Xerces needs its platform initialised before any other call, including the lookup of the DOM
    // implementation below.
    KTV::startXmlPlatform();
    auto* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    DOMLSParser* parser = implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
    // A local that lives until the function ends, past parser->release(), so whatever the parser
    // keeps of it stays valid for as long as the parser is in use.
    SecurityManager security;
    DOMConfiguration* config = parser->getDomConfig();
    config->setParameter(XMLUni::fgDOMNamespaces, false);
    KTV::configureSafeXmlParser(*config, security);
    for (auto _ : state)
    {
        const std::string text = fetch();
        // The input source reads straight from text's buffer without copying it, so text must stay
        // alive and unchanged until the parse is over. "bench" is only the id given to this
        // in-memory document.
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "bench");
        // The false keeps the wrapper from adopting source. With true it would delete an object
        // that lives on the stack.
        Wrapper4InputSource input(&source, false);
        benchmark::DoNotOptimize(parser->parse(&input));
        // The parser owns the documents it returns. Without this reset the DOM tree of each
        // iteration would stay in memory until the parser is released.
        parser->resetDocumentPool();
    }
    // Objects made by the DOM implementation are given back with release(), not with delete.
    parser->release();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(service().body.size()));
}

void Pugixml(benchmark::State& state)
{
    std::size_t rows = 0;
    for (auto _ : state)
    {
        const std::string text = fetch();
        pugi::xml_document document;
        document.load_buffer(text.data(), text.size());
        for (pugi::xml_node row : document.document_element().children("OrdersForManufacturingOperation"))
        {
            // A fresh map for each row, with one entry per field and its text converted to int, so
            // the peer pays for building records and not for parsing alone.
            std::map<std::string, int> record;
            for (pugi::xml_node field : row.children())
                record[field.name()] = std::atoi(field.child_value());
            // Adds 1 for a row that had any field. Reading the map's size also keeps the record in
            // use.
            rows += record.size() > 0;
        }
    }
    benchmark::DoNotOptimize(rows);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(service().body.size()));
}

// Feeds both the delay set in orderService() and the expected time computed in printRatios(), so
// changing it moves the measurement and its divisor together.
const int latencyMs = 5;
// Requests per order read, left by the latest WholeOrderOptions run. Zero means that none ran, and
// printRatios() then leaves out the whole-order lines.
std::size_t g_roundTrips = 0;
// Connections per read, by whether the service keeps them open.
double g_connectionsPerRead[2] = {0, 0};

class OrderWorkflow : public KTV::test::WorkflowStub
{
public:
    // Resolves any order reference to 77 without a request. The number matches the OrderID in
    // orderAnswer(), so keep the two equal.
    int systemGetOrderId(const std::string&) override { return 77; }
};

// A whole order: abutment data of two teeth and one item of each attribute model.
std::string orderAnswer(const std::string& target)
{
    // The answer is picked by looking for an operation name anywhere in the request target. A
    // target that matches neither name falls through to the last return and gets a single item, so
    // no request is refused.
    const std::string item =
        "<OrderItemsByAttributeModel><ToothID>8</ToothID><OrderItemID>5</OrderItemID>"
        "<RestorationTypeReference>SCR_TI_BAS</RestorationTypeReference>"
        "<SuperStructureSubType>Bar</SuperStructureSubType></OrderItemsByAttributeModel>";
    if (target.find("GetOrderItemAbutmentDataFromReference") != std::string::npos)
        return "<r><OrderInfo><OrderID>77</OrderID><OrderReference>0000012345</OrderReference></OrderInfo>" +
               item + item + "</r>";
    if (target.find("GetOrderWithProvidedOrderItemId") != std::string::npos)
        return "<r><OrderItems><OrderItemDetails><SuperStructurePreferences><SuperStructureConnections>"
               "<Connection><ConnectionType>Implant</ConnectionType></Connection></SuperStructureConnections>"
               "</SuperStructurePreferences></OrderItemDetails></OrderItems></r>";
    return "<r>" + item + "</r>";
}

// The order's answers, each latencyMs late.
KTV::orderserver::LoopbackServer::Handler orderService(bool keepOpen)
{
    // keepOpen is captured by value because the handler is called long after orderService() has
    // returned.
    return [keepOpen](const KTV::orderserver::RecordedRequest& request)
    {
        KTV::orderserver::Answer answer =
            KTV::orderserver::Answer::http("200 OK", {"Content-Type: text/xml"}, orderAnswer(request.target));
        // An empty piece goes in front of the real ones, so that together with pauseMs the answer
        // as a whole comes late.
        answer.pieces.insert(answer.pieces.begin(), std::string());
        answer.pauseMs = latencyMs;
        answer.keepOpen = keepOpen;
        return answer;
    };
}

// The targets of one order read, in order.
std::vector<std::string> g_orderTargets;

// state.range(0): 1 when the service keeps its connections open.
void WholeOrderOptions(benchmark::State& state)
{
    const bool keepOpen = state.range(0) == 1;
    // The setup order matters: the server supplies the pool's URL, and the pool, the back ends and
    // the workflow are in place before the DAO is requested. "TQD" in the settings matches the
    // name the stub workflow is registered under, and the pool name "tqd" matches the argument of
    // getDAO().
    KTV::orderserver::LoopbackServer server(orderService(keepOpen));
    KTV::test::ScopedSettings settings("*Workflow*System: TQD\n");
    KTV::BusinessConnectionManager::getInstance()->addPools("tqd.url=" + server.url("/TqdService") + "\n");
    KTV::registerTqdBackEnds();
    KTV::Workflow::registerImplementation("TQD", [] { return std::make_unique<OrderWorkflow>(); });
    std::unique_ptr<KTV::CoOptionDAO> dao(KTV::BusinessOptionsCoOptionDAOFactory::getDAO("tqd"));
    for (auto _ : state)
    {
        // Each iteration reads the same order, so a cached result would let later reads skip their
        // requests.
        KTV::CoOptionDAO::cache().clear();
        benchmark::DoNotOptimize(dao->read("0000012345"));
    }
    // Total requests over total reads, in integer division: 140 requests in 20 iterations give 7
    // round trips per read.
    g_roundTrips = server.requestCount() / std::size_t(state.iterations());
    // Cleared first because this function runs once per keepOpen setting and the later run
    // replaces the list. The loop then keeps only the requests of the first read, so with 7 round
    // trips it takes the first 7 of 140.
    g_orderTargets.clear();
    for (const auto& request : server.requests())
        if (g_orderTargets.size() < g_roundTrips)
            g_orderTargets.push_back(request.target);
    // The bool is the index: slot 1 for the service that keeps connections open, slot 0 for the
    // one that closes them. 20 connections over 20 reads give 1.0.
    g_connectionsPerRead[keepOpen] = double(server.connectionCount()) / double(state.iterations());
    // The DAO goes before the connection manager it was set up with, and the stub's registration
    // is replaced by nullptr so that it does not outlast this run.
    dao.reset();
    KTV::Workflow::registerImplementation("TQD", nullptr);
    KTV::BusinessConnectionManager::releaseInstance();
}

// The same requests over one socket with blocking calls, answers only split by their length: the
// floor of this machine's loopback, threads and timers at this latency.
void BareRoundTrips(benchmark::State& state)
{
    // The targets come from an earlier WholeOrderOptions run in the same process. If a filter left
    // that run out there is nothing to replay, and the benchmark is reported as skipped.
    if (g_orderTargets.empty())
    {
        state.SkipWithError("runs after WholeOrderOptions");
        return;
    }
    // The service must keep connections open here, because all requests of all iterations go over
    // the one socket opened below.
    KTV::orderserver::LoopbackServer server(orderService(true));
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        state.SkipWithError("no connection");
        return;
    }
    std::vector<char> buffer(1 << 16);
    std::size_t bytes = 0;
    for (auto _ : state)
        for (const std::string& target : g_orderTargets)
        {
            // HTTP/1.1 connections are persistent by default, so no Connection header is needed.
            const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
            // A partial send counts as a failure too, since only the full request length is
            // accepted.
            if (::send(socket, request.data(), request.size(), 0) != ssize_t(request.size()))
                return state.SkipWithError("send failed");
            std::string answer;
            for (;;)
            {
                const ssize_t n = ::recv(socket, buffer.data(), buffer.size(), 0);
                // Zero means the peer closed the connection and a negative value is an error.
                // Either way the answer can't be completed.
                if (n <= 0)
                    return state.SkipWithError("receive failed");
                answer.append(buffer.data(), std::size_t(n));
                const std::size_t headEnd = answer.find("\r\n\r\n");
                const std::size_t length = answer.find("Content-Length: ");
                // An answer may arrive in several parts, so the loop reads until the header and
                // the announced body are both in. With the blank line at offset 60 and a length of
                // 100, that takes 60 + 4 + 100 = 164 bytes; 16 is the size of "Content-Length: ".
                // Testing headEnd first ensures the number is parsed only once the header is
                // complete. A missing length header gives npos, which fails the comparison, and
                // reading goes on.
                if (headEnd != std::string::npos && length < headEnd &&
                    answer.size() >= headEnd + 4 + std::stoul(answer.substr(length + 16)))
                    break;
            }
            bytes += answer.size();
        }
    ::close(socket);
    benchmark::DoNotOptimize(bytes);
}

void printRatios(const KTV::bench::TimeRecorder& recorder)
{
    // find() matches by prefix, which is needed because the library appends arguments and settings
    // such as the iteration count to the registered names. It returns 0 for a benchmark that did
    // not run, so the checks below both skip its line and prevent a division by zero.
    const double floor = recorder.find("ItemsQuery/BareXerces");
    if (floor > 0)
        std::printf("\nAnswer of %zu bytes. Ratios to GET + bare Xerces parse (target: query within 1.5):\n",
                    service().body.size());
    for (const char* name : {"ItemsQuery/Client", "ItemsQuery/Pugixml"})
        if (floor > 0 && recorder.find(name) > 0)
            std::printf("  %-22s %.2f\n", name, recorder.find(name) / floor);
    const double walk = recorder.find("ModelingQueue/ThreeQueries");
    if (walk > 0 && recorder.find("ModelingQueue/MapAndGroup") > 0)
        std::printf(
            "Modeling work list of three answers: mapping and grouping / row walk = %.2f (target: within "
            "1.3)\n",
            recorder.find("ModelingQueue/MapAndGroup") / walk);
    // Medians over the repetitions, in milliseconds.
    const double floorMs = double(g_roundTrips) * latencyMs;
    // Seconds to milliseconds, the unit of floorMs. With 7 round trips of 5 ms floorMs is 35, so a
    // read of 38.5 ms prints as 1.10.
    const double kept = recorder.find("WholeOrderOptions/KeptOpen") * 1e3;
    if (kept > 0 && g_roundTrips > 0)
        std::printf(
            "Whole-order read: %zu round trips of %d ms over %.1f connection(s); time / (round trips x "
            "latency) = %.2f (target: within 1.10)\n",
            g_roundTrips, latencyMs, g_connectionsPerRead[1], kept / floorMs);
    const double closing = recorder.find("WholeOrderOptions/ServerCloses") * 1e3;
    if (closing > 0 && g_roundTrips > 0)
        std::printf("  against a service that closes every connection (%.1f per read): %.2f\n",
                    g_connectionsPerRead[0], closing / floorMs);
    const double bare = recorder.find("WholeOrderOptions/BareRoundTrips") * 1e3;
    if (bare > 0 && g_roundTrips > 0)
        std::printf("  a bare blocking socket client over one connection, no parsing: %.2f (this machine's "
                    "floor); ours / bare = %.2f\n",
                    bare / floorMs, kept / bare);
}

} // namespace

int main(int argc, char** argv)
{
    // Real time is used because these benchmarks wait on sockets while server threads work, and
    // the CPU time of the calling thread would miss that. The iteration count is fixed, so the
    // library does not search for one.
    const auto add = [](const char* name, void (*function)(benchmark::State&))
    {
        benchmark::RegisterBenchmark(name, function)
            ->UseRealTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    };
    add("ItemsQuery/BareXerces", BareXerces);
    add("ItemsQuery/Client", Query);
    add("ItemsQuery/Pugixml", Pugixml);
    add("ModelingQueue/ThreeQueries", ThreeQueries);
    add("ModelingQueue/MapAndGroup", ModelingQueue);
    // The number reaches WholeOrderOptions as state.range(0), where 1 selects the service that
    // keeps connections open.
    for (const auto& [name, keepOpen] :
         {std::pair{"WholeOrderOptions/KeptOpen", 1}, std::pair{"WholeOrderOptions/ServerCloses", 0}})
        benchmark::RegisterBenchmark(name, WholeOrderOptions)
            ->Arg(keepOpen)
            ->UseRealTime()
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    // Registered last because benchmarks run in registration order and this one replays the
    // targets WholeOrderOptions leaves behind.
    benchmark::RegisterBenchmark("WholeOrderOptions/BareRoundTrips", BareRoundTrips)
        ->UseRealTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    // Takes the library's own flags, such as the filter, out of argv, and has to come before the
    // run.
    benchmark::Initialize(&argc, argv);
    KTV::bench::TimeRecorder recorder;
    // The recorder prints the usual console table and stores the times, so printRatios() can only
    // be called after this returns.
    benchmark::RunSpecifiedBenchmarks(&recorder);
    printRatios(recorder);
    benchmark::Shutdown();
    return 0;
}
