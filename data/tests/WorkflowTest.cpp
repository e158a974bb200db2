// The workflow facade against a scripted workflow system.
#include "data/production/Workflow.h"

#include "data/access/ConnectionManager.h"
#include "data/production/TavishDAO.h"
#include "data/tests/support/WorkflowStub.h"

#include "services/Config.h"
#include "services/Environment.h"

#include <gtest/gtest.h>

using KTV::Workflow;

namespace
{
// Answers from tables and records every call.
struct Script
{
    // Keyed by the job text without leading zeros, which is the form in which the facade asks. A
    // job that is not listed gets order id 0, meaning not found.
    std::map<std::string, int> orderIds;
    std::map<int, std::vector<KTV::WF::OrderItem>> items;
    // One text per request, in order: a keyword followed by the arguments. Tests either count one
    // exact text or compare the whole list.
    std::vector<std::string> calls;
    // The result of every yes/no request, such as claim, release or hold.
    bool answer = true;
};
// Global because the facade creates its workflow system through the registered function, so a test
// never holds that object. All instances share this script, and SetUp resets it.
Script script;

class ScriptedWorkflow : public KTV::test::WorkflowStub
{
public:
    int systemGetOrderId(const std::string& job) override
    {
        script.calls.push_back("orderId " + job);
        auto it = script.orderIds.find(job);
        return it == script.orderIds.end() ? 0 : it->second;
    }
    bool systemIsValidUser(const std::string& user, const int& workcenter) override
    {
        script.calls.push_back("valid " + user + " " + std::to_string(workcenter));
        return script.answer;
    }
    // Leaves no entry in calls. A request that got here would still show, as the answer is never
    // empty.
    std::vector<int> systemGetPrimaryAbutmentOrderItemIds(const int& orderId) override
    {
        return {orderId, 7};
    }
    std::vector<KTV::WF::OrderItem> systemGetOrderItems(const int& orderId) override
    {
        script.calls.push_back("items " + std::to_string(orderId));
        return script.items[orderId];
    }
    KTV::WF::CustomerInfo systemGetCustomerInfo(const int& customerId) override
    {
        script.calls.push_back("customer " + std::to_string(customerId));
        KTV::WF::CustomerInfo info;
        info.setCustomerId(customerId);
        info.setCustomerName("Lab " + std::to_string(customerId));
        return info;
    }
    // The answer is derived from the order id, so a test can tell which order was asked for. Order
    // 9610 gives the folder /store/orders/9610 and customer 610, the remainder of dividing by
    // 1000.
    KTV::WF::OrderInfo systermGetOrderInfo(const int& orderId) override
    {
        script.calls.push_back("info " + std::to_string(orderId));
        KTV::WF::OrderInfo info;
        info.setOrderId(orderId);
        info.setProductionStatus(3);
        info.setOrderFolder("/store/orders/" + std::to_string(orderId));
        info.setCustomerId(orderId % 1000);
        return info;
    }
    KTV::WF::User systemGetUser(const std::string& user) override
    {
        script.calls.push_back("user " + user);
        KTV::WF::User record;
        record.setFullName("Full " + user);
        return record;
    }
    bool systemClaim(const std::string& user, const int& workcenter, const int& orderId, bool force) override
    {
        // std::to_string turns the flag into 1 or 0, so a forced claim ends in " 1".
        script.calls.push_back("claim " + user + " " + std::to_string(workcenter) + " " +
                               std::to_string(orderId) + " " + std::to_string(force));
        return script.answer;
    }
    // The workcenter is not logged here. The text holds user, complete flag, order id, job, tooth
    // and attribute model, for example "release tech 1 9700 700 8 14".
    bool systemRelease(const std::string& user, const int&, bool complete, const int& orderId,
                       const std::string& job, const int& toothId, int attributeModelId) override
    {
        script.calls.push_back("release " + user + " " + std::to_string(complete) + " " +
                               std::to_string(orderId) + " " + job + " " + std::to_string(toothId) + " " +
                               std::to_string(attributeModelId));
        return script.answer;
    }
    bool systemPutOnHold(const std::string&, const int&, const int& orderId, int holdReasonId,
                         const std::string& comment) override
    {
        script.calls.push_back("hold " + std::to_string(orderId) + " " + std::to_string(holdReasonId) + " " +
                               comment);
        return script.answer;
    }
    bool systemReportError(const std::string&, const int&, const int& orderId, const int& toothId,
                           int controlCodeId, int controlCodeType, const std::string& comment,
                           const int& stationId, const int& moveToOperationId) override
    {
        script.calls.push_back("error " + std::to_string(orderId) + " " + std::to_string(toothId) + " " +
                               std::to_string(controlCodeId) + " " + std::to_string(controlCodeType) + " " +
                               comment + " " + std::to_string(stationId) + " " +
                               std::to_string(moveToOperationId));
        return script.answer;
    }
};

// Builds an order item with just the three values that matter for choosing active items and
// finding the item of a tooth.
KTV::WF::OrderItem item(int itemId, int tooth, int status)
{
    KTV::WF::OrderItem result;
    result.setOrderItemId(itemId);
    result.setToothId(tooth);
    result.setOperationStatus(status);
    return result;
}

// Matches whole texts, so "info 501" does not count "info 5010". The cast to int lets results be
// compared with plain int literals.
int count(const std::string& call)
{
    return int(std::count(script.calls.begin(), script.calls.end(), call));
}

class WorkflowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        script = Script();
        // Each call of the function makes a new ScriptedWorkflow, which is harmless because its
        // state lives in script.
        Workflow::registerImplementation("TQD", [] { return std::make_unique<ScriptedWorkflow>(); });
        setSystem("TQD");
    }
    // Registering nullptr takes the implementation away, so the registration does not outlast the
    // test.
    void TearDown() override { Workflow::registerImplementation("TQD", nullptr); }

    // ASSERT_EQ needs a function returning void. On failure it leaves only this helper, not the
    // calling test.
    static void setSystem(const std::string& system)
    {
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", system), 0);
    }
};
} // namespace

// Each test uses its own order ids and jobs: the caches live as long as the process.

TEST_F(WorkflowTest, SecondFacadeTakesOrderInformationFromTheCache)
{
    // The third argument turns caching on. Both facades use the same caches, so whichever asks
    // first fills them for the other: orders and users start with first, customers with second.
    Workflow first("tech", 1, true);
    Workflow second("tech", 1, true);
    EXPECT_EQ(first.getOrderInfo(501).getProductionStatus(), 3);
    EXPECT_EQ(second.getOrderInfo(501).getOrderId(), 501);
    EXPECT_EQ(count("info 501"), 1);
    EXPECT_EQ(second.getCustomerInfo(77).getCustomerName(), "Lab 77");
    EXPECT_EQ(first.getCustomerInfo(77).getCustomerName(), "Lab 77");
    EXPECT_EQ(count("customer 77"), 1);
    EXPECT_EQ(first.getUser("jdoe").getFullName(), "Full jdoe");
    EXPECT_EQ(second.getUser("jdoe").getFullName(), "Full jdoe");
    EXPECT_EQ(count("user jdoe"), 1);
}

TEST_F(WorkflowTest, ClearedCachesAskTheSystemAgainForOrdersAndCustomers)
{
    script.items[511] = {item(1, 8, 0)};
    Workflow facade("tech", 1, true);
    facade.getOrderInfo(511);
    facade.getCustomerInfo(78);
    EXPECT_EQ(facade.getOrderItems(511, false).size(), 1u);
    EXPECT_EQ(facade.getUser("kroe").getFullName(), "Full kroe");

    // The order changed while the case was open.
    script.items[511] = {item(1, 8, 0), item(2, 9, 0)};
    // The script already holds two items, so a size of 1 proves that the answer came from the
    // cache.
    EXPECT_EQ(facade.getOrderItems(511, false).size(), 1u) << "still the cached items";
    // Static, as the caches belong to the class and not to one facade. Orders, items and customers
    // are dropped and requested a second time; users are kept.
    Workflow::clearCaches();
    Workflow reopened("tech", 1, true);
    EXPECT_EQ(reopened.getOrderItems(511, false).size(), 2u);
    reopened.getOrderInfo(511);
    reopened.getCustomerInfo(78);
    reopened.getUser("kroe");
    EXPECT_EQ(count("items 511"), 2);
    EXPECT_EQ(count("info 511"), 2);
    EXPECT_EQ(count("customer 78"), 2);
    EXPECT_EQ(count("user kroe"), 1) << "users stay cached";
}

TEST_F(WorkflowTest, WithoutCachingEveryRequestReachesTheSystem)
{
    Workflow facade("tech", 1, false);
    facade.getOrderInfo(502);
    facade.getOrderInfo(502);
    EXPECT_EQ(count("info 502"), 2);
}

// Leading zeros are removed before the cache lookup and before the request, so "00123" and "123"
// are one job. The second facade has another user and workcenter, yet finds the cached id.
TEST_F(WorkflowTest, JobTextsWithLeadingZerosShareOneOrderId)
{
    script.orderIds["123"] = 9123;
    Workflow facade("tech", 1, true);
    EXPECT_EQ(facade.getOrderId("00123", false), 9123);
    EXPECT_EQ(Workflow("other", 2, true).getOrderId("123", true), 9123);
    EXPECT_EQ(count("orderId 123"), 1);
}

// A result of 0 is not cached, so a job that arrives later is found. The first two calls reach the
// system; the third, "0456", is served from the cache, which makes two requests in all.
TEST_F(WorkflowTest, OrderNotFoundIsAskedAgainLater)
{
    Workflow facade("tech", 1, true);
    EXPECT_EQ(facade.getOrderId("456", false), 0);
    script.orderIds["456"] = 9456; // the job reaches the workflow system
    EXPECT_EQ(facade.getOrderId("456", false), 9456);
    EXPECT_EQ(facade.getOrderId("0456", false), 9456);
    EXPECT_EQ(count("orderId 456"), 2);
}

// With true as second argument a missing order is an exception instead of 0. The message keeps
// "00077" as the caller wrote it, although the lookup works without the zeros.
TEST_F(WorkflowTest, RequiredOrderThatIsMissingNamesTheJobAsGiven)
{
    Workflow facade("tech", 1, true);
    try
    {
        facade.getOrderId("00077", true);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Workflow::getOrderId: job not found -- order_id < 1 for job 00077");
    }
}

TEST_F(WorkflowTest, OrderFolderOfAJobComesFromItsOrderInformation)
{
    script.orderIds["4711"] = 9471;
    Workflow facade("tech", 1, true);
    EXPECT_EQ(facade.getOrderFolder("004711"), "/store/orders/9471");
    EXPECT_EQ(script.calls, (std::vector<std::string>{"orderId 4711", "info 9471"}));
    EXPECT_THROW(facade.getOrderFolder("4712"), std::runtime_error) << "a job without order has no folder";
    // The third call is the order id request for job 4712. The exception comes before any "info"
    // request could follow.
    EXPECT_EQ(script.calls.size(), 3u) << "no order information asked for an unknown job";
}

TEST_F(WorkflowTest, CustomerOfAJobGoesThroughItsOrder)
{
    script.orderIds["610"] = 9610;
    Workflow facade("tech", 1, false);
    EXPECT_EQ(facade.getCustomerInfoOfJob("0610").getCustomerName(), "Lab 610");
    // The chain runs from job to order to customer: 0610 is looked up as 610, gives order 9610,
    // and its information names customer 610.
    EXPECT_EQ(script.calls, (std::vector<std::string>{"orderId 610", "info 9610", "customer 610"}));
    EXPECT_THROW(facade.getCustomerInfoOfJob("611"), std::runtime_error);
    // Had the missing order's id 0 been passed on, the script would have answered with customer 0,
    // because 0 % 1000 is 0.
    EXPECT_EQ(count("customer 0"), 0);
}

// With "NULL" configured, requests give neutral answers instead of errors: -1 for ids, -666 for
// the production status, empty lists and false. A missing order is -1 here, not the 0 of the
// scripted system.
TEST_F(WorkflowTest, NullSystemAnswersWithEmptyRecords)
{
    setSystem("NULL");
    Workflow facade("tech", 1, true);
    EXPECT_EQ(facade.getOrderId("888", false), -1);
    KTV::WF::OrderInfo info = facade.getOrderInfo(888);
    EXPECT_EQ(info.getOrderId(), -1);
    EXPECT_EQ(info.getProductionStatus(), -666);
    EXPECT_EQ(facade.getCustomerInfo(888).getCustomerId(), -1);
    EXPECT_TRUE(facade.getOrderItems(888, false).empty());
    EXPECT_TRUE(facade.getPrimaryAbutmentOrderItemIds(888).empty());
    EXPECT_FALSE(facade.isValidUser());
    EXPECT_FALSE(facade.claim("888", false));
    EXPECT_TRUE(script.calls.empty());
    // Nothing was cached: once the system is configured the answers come from it.
    setSystem("TQD");
    // Asks for the same order id as above on purpose. A cached neutral record would still return
    // -1.
    EXPECT_EQ(Workflow("tech", 1, true).getOrderInfo(888).getOrderId(), 888);
}

// The facade can be built with an unknown system name; the error comes with the first request.
// Orders 503 and 504 appear in no other test, so a cached answer can't hide it.
TEST_F(WorkflowTest, UnknownOrUnavailableSystemIsAnError)
{
    setSystem("SAP");
    Workflow facade("tech", 1, true);
    try
    {
        facade.getOrderInfo(503);
        FAIL() << "no error";
    }
    catch (const std::exception& error)
    {
        EXPECT_STREQ(
            error.what(),
            "Workflow system is not configured, add value for Workflow*System:[TQD|NULL] to configuration.");
    }
    EXPECT_THROW(facade.isValidUser(), std::exception);
    setSystem("TQD");
    // The name is valid again but nothing is registered for it, which is the second way a request
    // can fail.
    Workflow::registerImplementation("TQD", nullptr);
    EXPECT_THROW(Workflow("tech", 1, true).getOrderInfo(504), std::runtime_error);
}

TEST_F(WorkflowTest, ActiveItemsAndItemIdOfATooth)
{
    // Items with status 0, -1 and 3 count as active; those with 4, 5 and -666 do not. That leaves
    // items 1, 3 and 4.
    script.items[601] = {item(1, 8, 0), item(2, 8, 4), item(3, 9, -1),
                         item(4, 8, 3), item(5, 9, 5), item(6, 10, -666)};
    Workflow facade("tech", 1, true);
    std::vector<KTV::WF::OrderItem> active = facade.getOrderItems(601, true);
    std::vector<int> ids;
    for (const auto& i : active)
        ids.push_back(i.getOrderItemId());
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(facade.getOrderItems(601, false).size(), 6u);
    // The full and the filtered list come from one request, so filtering happens on the cached
    // items.
    EXPECT_EQ(count("items 601"), 1);

    struct Case
    {
        int orderId;
        int tooth;
        int expected;
    };
    // Tooth 8 has active items 1 and 4, and the later one is returned. Tooth 10 has only an
    // inactive item, hence -1. Tooth 0 returns the order id itself without looking at items, even
    // for -3. Order 0 with a real tooth gives -1.
    const Case cases[] = {{601, 8, 4}, {601, 9, 3}, {601, 10, -1}, {601, 0, 601}, {-3, 0, -3}, {0, 8, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(facade.getOrderItemId(c.orderId, c.tooth), c.expected) << c.orderId << "/" << c.tooth;
}

// The facade turns the job into its order id and adds its own user and workcenter; the other
// arguments pass through unchanged, including -1 for tooth and operation. The system's yes or no
// is handed back as it is.
TEST_F(WorkflowTest, RequestsForwardWithTheOrderIdOfTheJob)
{
    script.orderIds["700"] = 9700;
    Workflow facade("tech", 3, true);
    EXPECT_TRUE(facade.claim("0700", true));
    EXPECT_TRUE(facade.release(true, "700", 8, 14));
    EXPECT_TRUE(facade.putOnHold("700", 12, "scan unclear"));
    EXPECT_TRUE(facade.reportError("700", -1, 5, 1, "remake", 35, -1));
    EXPECT_TRUE(facade.isValidUser());
    EXPECT_EQ(count("claim tech 3 9700 1"), 1);
    EXPECT_EQ(count("release tech 1 9700 700 8 14"), 1);
    EXPECT_EQ(count("hold 9700 12 scan unclear"), 1);
    EXPECT_EQ(count("error 9700 -1 5 1 remake 35 -1"), 1);
    EXPECT_EQ(count("valid tech 3"), 1);
    script.answer = false;
    EXPECT_FALSE(facade.claim("700", false));
}

// The script would answer true, so false can only come from the facade, which stops when no order
// is found. The order id is requested twice because a miss is not cached.
TEST_F(WorkflowTest, RequestsForAnUnknownJobDoNotReachTheSystem)
{
    Workflow facade("tech", 3, true);
    EXPECT_FALSE(facade.claim("701", false));
    EXPECT_FALSE(facade.putOnHold("701", 1, "x"));
    EXPECT_EQ(script.calls, (std::vector<std::string>{"orderId 701", "orderId 701"}));
}

namespace
{
// Global for the same reason as script: the DAO is created by the registered function, out of the
// test's reach.
std::map<std::string, KTV::TavishEntry> tavishEntries;

// Returns the prepared entries whatever number is asked for.
class ListTavishDAO : public KTV::TavishDAO
{
public:
    using TavishDAO::TavishDAO;
    std::map<std::string, KTV::TavishEntry> read(int) override { return tavishEntries; }
};
} // namespace

TEST_F(WorkflowTest, StationsAreFoundInTheHandOverEntries)
{
    KTV::DesignConnectionManager* manager = KTV::DesignConnectionManager::getInstance();
    // Gives the default pool a mock driver URL, so its objects come from the Mock back end.
    // Nothing is registered there yet, and the first getStations call must cope with that by
    // returning an empty map.
    manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={mock}\n");
    KTV::DesignConnectionManager::releaseInstance();
    Workflow facade("tech", 1, true);
    EXPECT_TRUE(facade.getStations("1001").empty()) << "no hand-over data access object";

    KTV::TavishDAOFactory::backEnds().add(KTV::DAOBackEnd::Mock,
                                          [](const std::string& pool, KTV::ConnectionManager&)
                                          { return new ListTavishDAO(pool); });
    // Upper case does not matter, as ASSEMBLY gives station 1. The export_autopilot entry counts
    // as Autopilot, 4, and not as Export, 3. The entry ending in "other" fits no station and is
    // left out.
    tavishEntries = {{"ozt_tavish_ASSEMBLY", {true}},
                     {"ozt_tavish_export_autopilot", {true}},
                     {"ozt_tavish_grellan", {false}},
                     {"ozt_tavish_other", {true}}};
    std::map<int, bool> stations = facade.getStations("1001");
    EXPECT_EQ(stations, (std::map<int, bool>{{1, true}, {2, false}, {4, true}}));
    // The registry outlives this test, so the entry is replaced by a function that yields no
    // object. Otherwise later tests would get the list DAO.
    KTV::TavishDAOFactory::backEnds().add(
        KTV::DAOBackEnd::Mock, [](const std::string&, KTV::ConnectionManager&) { return nullptr; });
}

// Needs no workflow system, as both maps are static. The second one is the inverse of the first:
// name to number.
TEST(WorkflowStations, NumbersAndNames)
{
    EXPECT_EQ(Workflow::stationNames(),
              (std::map<int, std::string>{{1, "Assembly"}, {2, "Grellan"}, {3, "Export"}, {4, "Autopilot"}}));
    EXPECT_EQ(Workflow::stationNumbers().at("Autopilot"), 4);
}
