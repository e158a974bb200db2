// The workflow-server implementation of the workflow facade against a fake workflow service:
// the shape every operation shares and the read operations.

#include "data/orders/OrderNumberText.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "workflow/tests/WorkflowServiceFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace KTV
{
namespace test
{
namespace
{

// The str overloads turn answers into text so that operations with different result types can
// share one table. A string literal passed here would pick the bool overload, because pointer to
// bool is a built-in conversion and beats the one to std::string. Pass a std::string object
// instead.
std::string str(bool value)
{
    return value ? "true" : "false";
}
std::string str(int value)
{
    return std::to_string(value);
}
// The quotes keep an empty string visible: it reads '' in the expected answers and cannot be taken
// for missing text.
std::string str(const std::string& value)
{
    return "'" + value + "'";
}
std::string str(const std::vector<int>& values)
{
    // The opening bracket doubles as the marker for the separator: a comma is added once the text
    // is longer than one character. The values 8 and 9 give "[8,9]", and an empty vector gives
    // "[]".
    std::string text = "[";
    for (int value : values)
        text += (text.size() > 1 ? "," : "") + std::to_string(value);
    return text + "]";
}
std::string str(const std::vector<WF::OrderItem>& items)
{
    // Items are reduced to their ids and written by the vector overload, so one item with id 12
    // reads "items[12]". The prefix tells an empty item list from an empty list of numbers.
    std::vector<int> ids;
    for (const WF::OrderItem& item : items)
        ids.push_back(item.getOrderItemId());
    return "items" + str(ids);
}

// One operation called for an order id, its answer written as text.
struct Operation
{
    std::string name;
    // The fixed arguments are written inside the callable. The order id is left open, so one row
    // serves a valid id, a refused one and one not seen before.
    std::function<std::string(WorkflowImp&, int orderId)> call;
    // The text str gives for the value returned when the work could not be done. Rows whose
    // withoutPool begins with "throws: " never have it compared, since their tests expect the
    // exception instead.
    std::string defaultAnswer;
    // The line logged without the workflow server's pool ("" none); "throws: ..." for the
    // operations that throw instead.
    std::string withoutPool;
    // Tests its order id first.
    bool checksOrderId = false;
};

// Passed as the workcenter. In the requests checked below, workcenter 1 goes out as
// ManufacturingOperationID 103, 2 as 102 and 3 as 124.
const int kModeling = 1;

// Builds the table afresh on each call. The helper lambdas hold references to locals, which is
// sound because they run while the rows are built. The callables kept in the rows capture nothing,
// so they may outlive this function.
std::vector<Operation> operations()
{
    const std::string noPool = "Cannot find HTTP connection pool";
    auto poolLine = [&](const std::string& name) { return "ERROR TqdWorkflowImp::" + name + ": " + noPool; };
    // For operations that first load the order's items. The inner exception text, already carrying
    // the name systemGetOrderItems, is wrapped again under the caller's name, so both names stand
    // in one line.
    auto itemsLine = [&](const std::string& name)
    {
        return "ERROR TqdWorkflowImp::" + name +
               "::stdException: TqdWorkflowImp::systemGetOrderItems::stdException: " + noPool;
    };
    // A row lists name, call, default answer and the result without a pool. The closing true marks
    // operations that test their order id, and rows without it keep the member's default of false.
    // A new operation needs a row here and a new count in EveryOperationInSlotOrder.
    return {
        {"systemGetOrderId", [](WorkflowImp& w, int) { return str(w.systemGetOrderId("1234")); }, "-1",
         "ERROR TqdWorkflowImp::systemGetOrderId::stdException: " + noPool},
        {"systemStart", [](WorkflowImp& w, int id) { return str(w.systemStart(id, kUser, kModeling)); },
         "false", itemsLine("systemStart")},
        {"systemAdvance", [](WorkflowImp& w, int id) { return str(w.systemAdvance(id, kUser, kModeling)); },
         "items[]", itemsLine("systemAdvance")},
        {"systemMrb", [](WorkflowImp& w, int id) { return str(w.systemMrb(id, kUser, kModeling, 7)); },
         "false", "ERROR " + noPool},
        {"systemGetModelingQueue",
         [](WorkflowImp& w, int)
         {
             // The queue starts with one entry, so the expected answer "0" proves that the
             // operation emptied it even though nothing could be fetched.
             std::vector<WF::ModelingQueue> queue(1);
             w.systemGetModelingQueue(kUser, kModeling, queue);
             return str(int(queue.size()));
         },
         "0", poolLine("systemGetModelingQueue")},
        {"systemGetAvailableJobs",
         [](WorkflowImp& w, int) { return str(w.systemGetAvailableJobs(kUser, 3)); }, "[]",
         poolLine("systemGetAvailableJobs")},
        {"systemIsValidUser", [](WorkflowImp& w, int) { return str(w.systemIsValidUser(kUser, kModeling)); },
         "false", poolLine("systemIsValidUser")},
        {"systemGetQueueCount",
         [](WorkflowImp& w, int)
         {
             // Both counters start at 5, a value that is not expected back, so "-1/-1" shows that
             // the operation wrote them itself.
             int total = 5, due = 5;
             w.systemGetQueueCount(total, due, kUser, kModeling);
             return str(total) + "/" + str(due);
         },
         "-1/-1", poolLine("systemGetQueueCount")},
        {"systemGetActiveJob",
         [](WorkflowImp& w, int)
         {
             // The result is a pair: texts in first and order ids in second. Writing the size of
             // one and the content of the other gives "0/[]" when there are no jobs.
             const auto jobs = w.systemGetActiveJob(kUser, kModeling);
             return str(int(jobs.first.size())) + "/" + str(jobs.second);
         },
         "0/[]", poolLine("systemGetActiveJob")},
        {"systemGetUserOrderItems",
         [](WorkflowImp& w, int id) { return str(w.systemGetUserOrderItems(kUser, kModeling, id)); },
         "items[]", poolLine("systemGetUserOrderItems")},
        {"systemGetPrimaryAbutmentOrderItemIds",
         [](WorkflowImp& w, int id) { return str(w.systemGetPrimaryAbutmentOrderItemIds(id)); }, "[]",
         "throws: TqdWorkflowImp::systemGetPrimaryAbutmentOrderItemIds::stdException: " + noPool},
        {"systemGetOrderItems", [](WorkflowImp& w, int id) { return str(w.systemGetOrderItems(id)); },
         "items[]", "throws: TqdWorkflowImp::systemGetOrderItems::stdException: " + noPool},
        {"systemGetMovableToothNumbers",
         [](WorkflowImp& w, int) { return str(w.systemGetMovableToothNumbers(kUser, kModeling, "1234")); },
         "[]", poolLine("systemGetMovableToothNumbers")},
        {"systemGetCustomerInfo",
         [](WorkflowImp& w, int) { return str(w.systemGetCustomerInfo(12).getCustomerId()); }, "-1",
         "throws: TqdWorkflowImp::systemGetCustomerInfo::stdException: " + noPool},
        {"systemGetJobDuedate",
         [](WorkflowImp& w, int) { return str(w.systemGetJobDuedate(kUser, kModeling, "1234")); }, "''",
         poolLine("systemGetJobDuedate")},
        {"systemGetJobQuantity",
         [](WorkflowImp& w, int) { return str(w.systemGetJobQuantity(kUser, kModeling, "1234")); }, "0",
         poolLine("systemGetJobQuantity")},
        {"systermGetOrderInfo",
         [](WorkflowImp& w, int id) { return str(w.systermGetOrderInfo(id).getOrderId()); }, "-1",
         "throws: TqdWorkflowImp::systermGetOrderInfo::stdException: TqdWorkflowImp::systermGetOrderInfo: " +
             noPool},
        {"systemGetUser", [](WorkflowImp& w, int) { return str(w.systemGetUser(kUser).getFullName()); },
         "'ann'",
         "INFO TqdWorkflowImp::systemGetUser::stdException: TqdWorkflowImp::systemGetUser: " + noPool},
        {"systemChangeJobTypeToSIH",
         [](WorkflowImp& w, int id) { return str(w.systemChangeJobTypeToSIH(kUser, kModeling, id)); },
         "false",
         "ERROR TqdWorkflowImp::systemChangeJobTypeToSIH::stdException: "
         "TqdWorkflowImp::systemChangeJobTypeToSIH: " +
             noPool},
        {"systemAddNote",
         [](WorkflowImp& w, int id) { return str(w.systemAddNote(kUser, kModeling, id, "n", "")); }, "false",
         poolLine("systemAddNote"), true},
        {"systemRemoveNewOrderComments",
         [](WorkflowImp& w, int id)
         { return str(w.systemRemoveNewOrderComments(kUser, kModeling, id, "c")); },
         "false", poolLine("systemRemoveNewOrderComments"), true},
        {"systemClaim",
         [](WorkflowImp& w, int id) { return str(w.systemClaim(kUser, kModeling, id, false)); }, "false",
         poolLine("systemClaim"), true},
        {"systemRelease",
         [](WorkflowImp& w, int id)
         { return str(w.systemRelease(kUser, kModeling, true, id, "1234", 0, 0)); },
         "false", poolLine("systemRelease"), true},
        {"systemPutOnHold",
         [](WorkflowImp& w, int id) { return str(w.systemPutOnHold(kUser, kModeling, id, 5, "c")); }, "false",
         "ERROR TqdWorkflowImp::systemPutOnHold::stdException: Will not place hold, because user is not "
         "registered in "
         "TQD!",
         true},
        {"systemRemoveHold",
         [](WorkflowImp& w, int id) { return str(w.systemRemoveHold(kUser, kModeling, id, 5, 1, "c")); },
         "false",
         "ERROR TqdWorkflowImp::systemRemoveHold::stdException: Will not remove hold, because user is not "
         "registered "
         "in TQD!",
         true},
        {"systemReportError",
         [](WorkflowImp& w, int id)
         { return str(w.systemReportError(kUser, kModeling, id, 0, 3, 4, "c", -1, -1)); },
         "false", poolLine("systemReportError"), true},
        {"systemGetReportErrorScreenLink",
         [](WorkflowImp& w, int id)
         { return str(w.systemGetReportErrorScreenLink(kUser, kModeling, id, false)); },
         "'https://workflow.quorvane.example/OZKProdUS/Production/ReportEvent/"
         "ReportEvent.aspx?ID=501&ItemType=2&"
         "StationID=120&OperationID=103'",
         ""},
        {"systemPauseStop",
         [](WorkflowImp& w, int id) { return str(w.systemPauseStop(kUser, kModeling, id, 0, "Pause", "c")); },
         "false", poolLine("systemPauseStop"), true},
        {"systemGetRecentMilledMachineName",
         [](WorkflowImp& w, int id)
         { return str(w.systemGetRecentMilledMachineName(kUser, kModeling, id, 8, false)); },
         "''", "", true},
        {"systemCancelCoreFileOutItem",
         [](WorkflowImp& w, int id)
         { return str(w.systemCancelCoreFileOutItem(kUser, kModeling, id, 8, 4)); },
         "false", "", true},
        {"systemReportManufacturingEvent",
         [](WorkflowImp& w, int id)
         { return str(w.systemReportManufacturingEvent(kUser, kModeling, id, 0, 36, 3, 4, "c", -1, -1, 0)); },
         "false", poolLine("systemReportManufacturingEvent"), true},
        {"systemGetStationStatusName",
         [](WorkflowImp& w, int id) { return str(w.systemGetStationStatusName(kUser, kModeling, id, 8)); },
         "''", "", true},
        {"systemAddOnHoldComment",
         [](WorkflowImp& w, int id)
         { return str(w.systemAddOnHoldComment(kUser, kModeling, id, 5, "c", false)); },
         "false", poolLine("systemAddOnHoldComment"), true},
        {"systemIsOrderReadyAtWorkcenter",
         [](WorkflowImp& w, int) { return str(w.systemIsOrderReadyAtWorkcenter(kUser, kModeling, "1234")); },
         "false",
         "throws: TqdWorkflowImp::systemIsOrderReadyAtWorkcenter::stdException: "
         "TqdWorkflowImp::systemIsOrderReadyAtWorkcenter: " +
             noPool},
        {"systemOpenSearchOrderScreen",
         [](WorkflowImp& w, int) { return str(w.systemOpenSearchOrderScreen(kUser, kModeling, "1234")); },
         "true", ""},
        {"systemAddNewComment",
         [](WorkflowImp& w, int id) { return str(w.systemAddNewComment(kUser, kModeling, id, "c", true)); },
         "false", poolLine("systemAddNewComment"), true},
    };
}

// Runs the operation; the answer, or "throws: " and what() of what it threw.
std::string answerOf(const Operation& operation, WorkflowImp& workflow, int orderId)
{
    // Returned and thrown results become the same kind of text, so callers can compare either with
    // one check. Anything not derived from std::exception passes through and fails the test.
    try
    {
        return operation.call(workflow, orderId);
    }
    catch (const std::exception& e)
    {
        return std::string("throws: ") + e.what();
    }
}

class TqdWorkflowFrameTest : public WorkflowServiceTest
{
protected:
    // The browser setting names the program to run. The standard command true exits at once and
    // shows nothing, so operations that open a page can be run along with the rest of the table.
    TqdWorkflowFrameTest()
        : WorkflowServiceTest("*TqdClient*CancelOrderItemAvailable: yes\n*Workflow*WebBrowser: true\n")
    {
    }
};

// Guards the table itself: the row count and two fixed positions. The count is asserted, not
// merely expected, because reading index 29 from a shorter vector would be undefined.
TEST_F(TqdWorkflowFrameTest, EveryOperationInSlotOrder)
{
    const auto all = operations();
    ASSERT_EQ(all.size(), 36u);
    EXPECT_EQ(all[16].name, "systermGetOrderInfo");
    EXPECT_EQ(all[29].name, "systemCancelCoreFileOutItem");
}

// Runs the table with order id 501 and no connection pool. It expects no request, an unchanged
// connection reference count, and either the row's exception or its default answer with the
// matching log line.
TEST_F(TqdWorkflowFrameTest, WithoutTheServersPoolNothingIsSentAndTheDefaultComesBack)
{
    withoutHttpPool();
    for (const Operation& operation : operations())
    {
        TqdWorkflowImp workflow;
        // Taken after the facade is built, so a reference held by the object itself does not
        // count. A difference afterwards can come just from the operation.
        const int references = BusinessConnectionManager::getReferenceCount();
        // A fresh capture for each operation keeps lines logged by an earlier row from satisfying
        // this row's check.
        log = std::make_unique<LogCapture>("morvane.data.tqdworkflowimp");
        const std::string result = answerOf(operation, workflow, 501);
        EXPECT_EQ(server->requestCount(), 0u) << operation.name;
        EXPECT_EQ(BusinessConnectionManager::getReferenceCount(), references) << operation.name;
        // Calling rfind with position 0 tests whether the text starts with the prefix. Such a row
        // is finished after this comparison, as it has neither a default answer nor a log line to
        // check.
        if (operation.withoutPool.rfind("throws: ", 0) == 0)
        {
            EXPECT_EQ(result, operation.withoutPool) << operation.name;
            continue;
        }
        EXPECT_EQ(result, operation.defaultAnswer) << operation.name;
        // A row with an empty withoutPool expects no complaint. Its log may then hold just TRACE
        // and DEBUG lines and the INFO line that announces the opening of a page, so a stray WARN
        // or ERROR fails.
        if (!operation.withoutPool.empty())
            EXPECT_TRUE(logged(operation.withoutPool))
                << operation.name << ": " << ::testing::PrintToString(logLines());
        else
            for (const std::string& line : logLines())
                EXPECT_TRUE(line.rfind("TRACE ", 0) == 0 || line.rfind("INFO Opening", 0) == 0 ||
                            line.rfind("DEBUG", 0) == 0)
                    << operation.name << ": " << line;
    }
}

// Calls the marked operations with order id 0, the first value below the limit of 1. They must
// return the default answer without sending a request or leaving a connection reference behind.
TEST_F(TqdWorkflowFrameTest, AnOrderIdBelowOneIsRefusedBeforeAnything)
{
    for (const Operation& operation : operations())
    {
        if (!operation.checksOrderId)
            continue;
        TqdWorkflowImp workflow;
        const int references = BusinessConnectionManager::getReferenceCount();
        log = std::make_unique<LogCapture>("morvane.data.tqdworkflowimp");
        EXPECT_EQ(answerOf(operation, workflow, 0), operation.defaultAnswer) << operation.name;
        EXPECT_EQ(server->requestCount(), 0u) << operation.name;
        EXPECT_EQ(BusinessConnectionManager::getReferenceCount(), references) << operation.name;
        // The refusal is thrown and caught inside the operation, which is why the line carries
        // stdException while the caller just sees the default. For systemRemoveHold the expected
        // text stops before the number.
        const std::string expected = "ERROR TqdWorkflowImp::" + operation.name +
                                     "::stdException: order_id < " +
                                     (operation.name == "systemRemoveHold" ? "" : "1");
        EXPECT_TRUE(logged(expected)) << operation.name << ": " << ::testing::PrintToString(logLines());
    }
}

// Here the pool exists but the server answers with failures. Each operation either passes the
// exception on under its own name or swallows it, returns its default and logs its name. The
// connection reference count must be restored on both paths.
TEST_F(TqdWorkflowFrameTest, ServerErrorsAreCaughtAndNamedByTheOperation)
{
    failAll = true;
    for (const Operation& operation : operations())
    {
        TqdWorkflowImp workflow;
        const int references = BusinessConnectionManager::getReferenceCount();
        log = std::make_unique<LogCapture>("morvane.data.tqdworkflowimp");
        // An order the facade's process-wide cache cannot know.
        const std::string result = answerOf(operation, workflow, 90501);
        EXPECT_EQ(BusinessConnectionManager::getReferenceCount(), references) << operation.name;
        // The trailing "::" makes the match cover the whole name, so an operation whose name
        // merely starts the same way does not count.
        const std::string prefix = "TqdWorkflowImp::" + operation.name + "::";
        // Besides the rows that throw without a pool, seven more let a server error reach the
        // caller. For those seven a missing pool is logged and answered with the default, so the
        // two kinds of failure must be kept apart.
        if (operation.withoutPool.rfind("throws: ", 0) == 0 || operation.name == "systemGetModelingQueue" ||
            operation.name == "systemGetQueueCount" || operation.name == "systemGetActiveJob" ||
            operation.name == "systemGetUserOrderItems" || operation.name == "systemGetMovableToothNumbers" ||
            operation.name == "systemGetJobDuedate" || operation.name == "systemGetJobQuantity")
        {
            EXPECT_EQ(result.rfind("throws: " + prefix, 0), 0u) << operation.name << ": " << result;
            continue;
        }
        // This row's default is a link with ID=501 in it. The call above used 90501, so its answer
        // is rightly a different link.
        if (operation.name != "systemGetReportErrorScreenLink")
        {
            EXPECT_EQ(result, operation.defaultAnswer) << operation.name;
        }
        if (operation.name == "systemGetReportErrorScreenLink" ||
            operation.name == "systemOpenSearchOrderScreen" || operation.name == "systemGetAvailableJobs")
            continue; // they ask the server nothing
        // One line with the operation's prefix is enough, at whatever level and with whatever text
        // after it, since the wording depends on how the server failed.
        bool named = false;
        for (const std::string& line : logLines())
            named = named || line.find(prefix) != std::string::npos;
        EXPECT_TRUE(named) << operation.name << ": " << ::testing::PrintToString(logLines());
    }
}

// The level of the start and end lines differs between operations, and so do the lines themselves,
// so the expected texts are spelled out one by one instead of being built from the name.
TEST_F(TqdWorkflowFrameTest, StartAndEndLines)
{
    TqdWorkflowImp workflow;
    workflow.systemGetOrderId("1234");
    workflow.systemIsValidUser(kUser, kModeling);
    workflow.systemAddNewComment(kUser, kModeling, 501, "c", false);
    // Order id 0 is refused, yet the start line is still expected below, so it has to be logged
    // before the id is tested.
    workflow.systemClaim(kUser, 3, 0, false);
    const auto lines = logLines();
    for (const char* line : {"TRACE Starting TqdWorkflowImp::systemGetOrderId...",
                             "TRACE ...ending TqdWorkflowImp::systemGetOrderId.",
                             "INFO Starting TqdWorkflowImp::systemIsValidUser...",
                             "INFO ...ending TqdWorkflowImp::systemIsValidUser.",
                             "DEBUG ...ending TqdWorkflowImp::systemAddNewComment.",
                             "TRACE Starting TqdWorkflowImp::systemClaim(..."})
        EXPECT_TRUE(logged(line)) << line << ": " << ::testing::PrintToString(lines);
    // This operation logs its end at DEBUG but no start line of the usual form.
    EXPECT_FALSE(logged("TRACE Starting TqdWorkflowImp::systemAddNewComment..."));
}

// Adds nothing to the base fixture. It runs the query tests with the base's default settings and
// under a suite name of their own.
class TqdWorkflowQueriesTest : public WorkflowServiceTest
{
};

// One row of a queue answer. The reference is built from the order id plus 10000, so id 5 belongs
// to number 10005 and a test can tell which of the two a method returned. The extra text is
// inserted as raw XML.
std::string queueRow(int orderId, int tooth, int attributeModel, const std::string& extra = "")
{
    return "<OrdersForManufacturingOperation><OrderID>" + std::to_string(orderId) +
           "</OrderID><OrderReference>" + toOrderReference(orderId + 10000) + "</OrderReference><ToothID>" +
           std::to_string(tooth) + "</ToothID><AttributeModelID>" + std::to_string(attributeModel) +
           "</AttributeModelID>" + extra + "</OrdersForManufacturingOperation>";
}

// The job number goes out padded to ten digits, 1234 as 0000001234. An id of 0 from the server is
// returned unchanged with a warning. It is not turned into the -1 that stands for a failed lookup.
TEST_F(TqdWorkflowQueriesTest, OrderIdOfAJob)
{
    TqdWorkflowImp workflow;
    route("GetOrderIDFromReference", "<int>501</int>");
    EXPECT_EQ(workflow.systemGetOrderId("1234"), 501);
    EXPECT_EQ(sent().back(), "GET GetOrderIDFromReference?OrderReference=0000001234");
    // Setting a route for the same path again replaces its answer from here on.
    route("GetOrderIDFromReference", "<int>0</int>");
    EXPECT_EQ(workflow.systemGetOrderId("77"), 0);
    EXPECT_TRUE(logged("WARN TqdWorkflowImp::systemGetOrderId: non-positive order id 0 for job 77"));
}

TEST_F(TqdWorkflowQueriesTest, ModelingQueueSendsItsThreeFiltersAndGroupsTheRows)
{
    TqdWorkflowImp workflow;
    // The apostrophe and the blank show the escaping in the third filter: the quote is doubled for
    // the filter and then encoded, giving o%27%27brien+smith.
    const std::string user = "o'brien smith";
    // Routes match the beginning of a request, so this one ends just after the status value 1 and
    // the next after -1. The third request starts with another column and matches neither, so it
    // adds no rows here.
    route("GetItemsForManufacturingOperation?ItemType=1&ManufacturingOperationID=103&RowFilter=%"
          "5BProductionStatusID%5D%3D1",
          answer(queueRow(5, 8, 1) + queueRow(7, 9, 1) + queueRow(5, 9, 1)));
    route("GetItemsForManufacturingOperation?ItemType=1&ManufacturingOperationID=103&RowFilter=%"
          "5BProductionStatusID%5D%3D-1",
          answer(queueRow(9, 3, 14)));
    // Starts with three entries. If the operation appended to them, the first entries checked
    // below would not carry the order numbers of the rows.
    std::vector<WF::ModelingQueue> queue(3);
    workflow.systemGetModelingQueue(user, kModeling, queue);
    const std::string path =
        "GET GetItemsForManufacturingOperation?ItemType=1&ManufacturingOperationID=103&RowFilter=";
    // Comparing the complete list fixes the order of the three requests as well as their text, and
    // shows that no fourth one is sent.
    EXPECT_EQ(
        sent(),
        (std::vector<std::string>{
            path + "%5BProductionStatusID%5D%3D1+AND+%5BManufacturingOperationStatusID%5D%3D0+AND+%"
                   "5BQuantityOperation%5D%3E0+AND+%5BADTUserName%5D+IS+NULL",
            path + "%5BProductionStatusID%5D%3D-1+AND+%28%5BManufacturingOperationStatusID%5D%3D0+OR+%"
                   "5BManufacturingOperationStatusID%5D%3D1+OR+%5BManufacturingOperationStatusID%5D%3D2%"
                   "29+AND+%28%5BNewComments%5D%3C%3E%27%27%29",
            path + "%5BManufacturingOperationStatusID%5D%3D1+AND+%5BProductionStatusID%5D%3D1+AND+%"
                   "5BADTUserName%5D%3D%27o%27%27brien+smith%27",
        }));
    ASSERT_EQ(queue.size(), 3u);
    // The five expectations on the first two entries trace the grouping: rows for orders 5, 7 and
    // 5 become two entries in order of first appearance, and order 5 has an abutment count of 2
    // from teeth 8 and 9.
    EXPECT_EQ(queue[0].getOrderNumber(), 10005);
    EXPECT_EQ(queue[0].getAbutmentCount(), 2);
    EXPECT_EQ(queue[0].getQueueCategory(), 2);
    EXPECT_EQ(queue[1].getOrderNumber(), 10007);
    EXPECT_EQ(queue[2].getOrderNumber(), 10009);
    // The row from the second request gets category 1, while those from the first get 2. Its
    // attribute model 14 is what sets the temporary crown flag.
    EXPECT_EQ(queue[2].getQueueCategory(), 1);
    EXPECT_TRUE(queue[2].getTempCrown());
}

TEST_F(TqdWorkflowQueriesTest, ModelingQueueOnlyAtModeling)
{
    TqdWorkflowImp workflow;
    std::vector<WF::ModelingQueue> queue(2);
    // Workcenter 2 is known but has no modeling queue, whereas 4 below is not a valid workcenter.
    // The two are logged differently, and the passed queue is emptied on refusal too.
    workflow.systemGetModelingQueue(kUser, 2, queue);
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(logged(
        "ERROR TqdWorkflowImp::systemGetModelingQueue: operation is not defined for scanning workcenter"));
    workflow.systemGetModelingQueue(kUser, 4, queue);
    EXPECT_TRUE(logged("ERROR TqdWorkflowImp::systemGetModelingQueue: invalid workcenter"));
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(TqdWorkflowQueriesTest, ModelingQueueTestSwitchesSendNothing)
{
    // The old settings must be gone before the new ones are made. With a plain assignment the new
    // object would be built first and the old one destroyed after it, undoing its work in the
    // wrong order.
    settings.reset();
    settings = std::make_unique<ScopedSettings>(
        "*Workflow*System: TQD\n*Test*DisableModelingActiveItems: true\n*Test*DisableModelingHoldItems: "
        "true\n*Test*DisableModelingClockinItems: true\n");
    // The pool is set up again after the change of settings, so that the missing requests are due
    // to the three switches and not to a missing pool.
    usePool(server->url("/TqdService"));
    TqdWorkflowImp workflow;
    std::vector<WF::ModelingQueue> queue(1);
    workflow.systemGetModelingQueue(kUser, kModeling, queue);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(TqdWorkflowQueriesTest, ActiveJobsQueueCountsAndJobRows)
{
    TqdWorkflowImp workflow;
    // Workcenter 2 is asked for as operation 102 with ItemType 2. Ids 17 and 18 come back beside
    // their numbers 10017 and 10018, which shows that the two lists run in parallel.
    route("GetItemsForManufacturingOperation?ItemType=2&ManufacturingOperationID=102",
          answer(queueRow(17, 0, 0) + queueRow(18, 0, 0)));
    const auto jobs = workflow.systemGetActiveJob("o'b", 2);
    EXPECT_EQ(jobs.first, (std::vector<std::string>{"10017", "10018"}));
    EXPECT_EQ(jobs.second, (std::vector<int>{17, 18}));
    // The filter ends in a blank, which stands in the request line as sent.
    EXPECT_NE(
        server->requests().back().raw.find(
            "GET "
            "/TqdService/GetItemsForManufacturingOperation?ItemType=2&ManufacturingOperationID=102&RowFilter="
            "%5BADTUserName%5D+%3D+%27o%27%27b%27+AND+%5BProductionStatusID%5D+%3D+1  HTTP/1.1"),
        std::string::npos);
    // Workcenter 3 has queue counts but no active jobs. The request count stays at 1 after this
    // call, so the refusal happens before anything is sent.
    EXPECT_EQ(workflow.systemGetActiveJob(kUser, 3).second, std::vector<int>{});
    EXPECT_TRUE(logged("ERROR TqdWorkflowImp::systemGetActiveJob: invalid workcenter"));
    EXPECT_EQ(server->requestCount(), 1u);

    // A row of order 1 with a due date, the server's current date and quantity 4. An empty today
    // leaves the element in place but blank.
    auto dated = [](const std::string& due, const std::string& today)
    {
        return queueRow(1, 0, 0,
                        "<OperationDueDate>" + due + "</OperationDueDate><Today>" + today +
                            "</Today><QuantityOperation>4</QuantityOperation>");
    };
    // Three rows give a total of 3. Against the first row's Today of 17 May, 16 May is past and 17
    // May at 23:00 falls on the same day although its hour is later, so 2 are due. 20 May is not.
    // The other rows leave Today blank, so the first row's date has to serve for them.
    route("GetItemsForManufacturingOperation?ItemType=2&ManufacturingOperationID=124",
          answer(dated("2024-05-16T10:00:00", "2024-05-17T08:00:00") + dated("2024-05-17T23:00:00", "") +
                 dated("2024-05-20", "")));
    int total = 0, due = 0;
    workflow.systemGetQueueCount(total, due, kUser, 3);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(due, 2);
    EXPECT_EQ(sent().back(),
              "GET GetItemsForManufacturingOperation?ItemType=2&ManufacturingOperationID=124&RowFilter="
              "%5BProductionStatusID%5D+%3D+1");
    // The date expected is that of the third row, which is both the last and the latest. The
    // filter in the next check names the job in quotes and sets no condition on status.
    EXPECT_EQ(workflow.systemGetJobDuedate(kUser, 3, "1234"), "2024-05-20");
    EXPECT_EQ(sent().back(),
              "GET GetItemsForManufacturingOperation?ItemType=2&ManufacturingOperationID=124&RowFilter="
              "%5BOrderReference%5D+%3D+%270000001234%27");
    EXPECT_EQ(workflow.systemGetJobQuantity(kUser, 3, "1234"), 4);
    // Being ready means that at least one row matches. Unlike the due date filter, this one writes
    // the reference without quotes and also requires production status 1 and a quantity above 0.
    EXPECT_TRUE(workflow.systemIsOrderReadyAtWorkcenter(kUser, 3, "1234"));
    EXPECT_EQ(sent().back(),
              "GET GetItemsForManufacturingOperation?ItemType=2&ManufacturingOperationID=124&RowFilter="
              "%5BOrderReference%5D%3D0000001234+AND+%5BProductionStatusID%5D%3D1+AND+%"
              "5BQuantityOperation%5D%3E0");

    // No row: counts 0, no date, quantity 0, not ready.
    route("GetItemsForManufacturingOperation?ItemType=2&ManufacturingOperationID=124", "<r/>");
    // The counters still hold 3 and 2 from the earlier call, so the zeros show that an empty
    // answer is written out and not skipped.
    workflow.systemGetQueueCount(total, due, kUser, 3);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(due, 0);
    EXPECT_EQ(workflow.systemGetJobDuedate(kUser, 3, "1234"), "");
    EXPECT_EQ(workflow.systemGetJobQuantity(kUser, 3, "1234"), 0);
    EXPECT_FALSE(workflow.systemIsOrderReadyAtWorkcenter(kUser, kModeling, "1234"));
    // At modeling the filter has one more condition than at workcenter 3: the operation status
    // must be 0.
    EXPECT_EQ(sent().back(),
              "GET GetItemsForManufacturingOperation?ItemType=2&ManufacturingOperationID=103&RowFilter="
              "%5BOrderReference%5D%3D0000001234+AND+%5BProductionStatusID%5D%3D1+AND+%"
              "5BManufacturingOperationStatusID%5D%3D0+AND+%5BQuantityOperation%5D%3E0");
}

TEST_F(TqdWorkflowQueriesTest, MovableTeethOfTheJobOnly)
{
    TqdWorkflowImp workflow;
    route("GetItemsForManufacturingOperation?ItemType=1",
          answer(queueRow(1, 8, 1) + queueRow(2, 5, 1) + queueRow(1, 9, 1) + queueRow(1, 8, 8)));
    // Job 10001 is order id 1. The row of order 2 is dropped, and the second row for tooth 8, with
    // attribute model 8, adds nothing, which leaves 8 and 9. The request below does not name the
    // job, so the selection is made on the rows received.
    EXPECT_EQ(workflow.systemGetMovableToothNumbers(kUser, kModeling, "10001"), (std::vector<int>{8, 9}));
    EXPECT_EQ(sent().back(),
              "GET GetItemsForManufacturingOperation?ItemType=1&ManufacturingOperationID=103&RowFilter="
              "%5BProductionStatusID%5D=1%20AND%20%5BManufacturingOperationStatusID%5D%3C%3E-1");
}

// One row of an order's items, always for order 501 and job 1234. The operation number is what the
// facade turns back into a workcenter: 103 into 1 and 124 into 3.
std::string orderItemRow(int itemId, int tooth, int attributeModel, int operation, int status,
                         const std::string& extra = "")
{
    return "<OrderItems><OrderID>501</OrderID><OrderReference>0000001234</OrderReference><OrderItemID>" +
           std::to_string(itemId) + "</OrderItemID><ToothID>" + std::to_string(tooth) +
           "</ToothID><AttributeModelID>" + std::to_string(attributeModel) +
           "</AttributeModelID><ManufacturingOperationID>" + std::to_string(operation) +
           "</ManufacturingOperationID><ManufacturingOperationStatusID>" + std::to_string(status) +
           "</ManufacturingOperationStatusID>" + extra + "</OrderItems>";
}

TEST_F(TqdWorkflowQueriesTest, OrderItemsTakeTheirRestorationTypeFromTheAttributeModel)
{
    TqdWorkflowImp workflow;
    route("GetOrderItems?OrderID=501",
          answer(orderItemRow(11, 8, 1, 103, 1, "<ProductReference>36000</ProductReference>") +
                 orderItemRow(12, 9, 8, 124, 0)));
    // The closing ampersand limits the route to attribute model 1, since without it a model such
    // as 14 would match as well. Item 10 comes first in the answer, so item 11 gets the right type
    // only if rows are matched by item id.
    route("GetOrderItemsByAttributeModel3?OrderID=501&AttributeModelId=1&",
          answer(row("OrderItemsByAttributeModel",
                     {{"OrderItemID", "10"}, {"RestorationTypeReference", "HEAL-ABUT"}}) +
                 row("OrderItemsByAttributeModel",
                     {{"OrderItemID", "11"}, {"RestorationTypeReference", "SCREW-RE"}})));
    const auto items = workflow.systemGetOrderItems(501);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].getOrderItemId(), 11);
    EXPECT_EQ(items[0].getRestorationType(), 2);
    EXPECT_EQ(items[0].getWorkcenter(), 1);
    EXPECT_EQ(items[0].getOperationStatus(), 1);
    EXPECT_EQ(items[0].getItemType(), 1);
    EXPECT_EQ(items[0].getOrderReference(), "0000001234");
    // No route answers for attribute model 8, so item 12 keeps restoration type 0. The request for
    // it is still sent, which makes two in the count below.
    EXPECT_EQ(items[1].getRestorationType(), 0);
    EXPECT_EQ(items[1].getWorkcenter(), 3);
    EXPECT_EQ(items[1].getItemType(), 8);
    EXPECT_EQ(requestsTo("GetOrderItemsByAttributeModel3"), 2u);

    // The user's items at the workcenter are the order's items the rows name.
    route("GetItemsForManufacturingOperation", answer(queueRow(501, 9, 8, "<OrderItemID>12</OrderItemID>") +
                                                      queueRow(501, 9, 8, "<OrderItemID>99</OrderItemID>")));
    EXPECT_EQ(str(workflow.systemGetUserOrderItems("o'b", 3, 501)), "items[12]");
    EXPECT_NE(
        std::find(sent().begin(), sent().end(),
                  "GET GetItemsForManufacturingOperation?ItemType=1&ManufacturingOperationID=124&RowFilter=%"
                  "5BManufacturingOperationStatusID%5D=1%20AND%20%5BProductionStatusID%5D=1%20AND%20%"
                  "5BADTUserName%5D='o%27%27b'%20AND%20%5BOrderID%5D='501'"),
        sent().end());

    // The question mark keeps this route from matching GetOrderItemsByAttributeModel3, whose name
    // begins the same way.
    route("GetOrderItemsByAttributeModel?",
          answer(row("OrderItemsByAttributeModel", {{"OrderItemID", "31"}}) +
                 row("OrderItemsByAttributeModel", {{"OrderItemID", "32"}})));
    EXPECT_EQ(workflow.systemGetPrimaryAbutmentOrderItemIds(501), (std::vector<int>{31, 32}));
}

TEST_F(TqdWorkflowQueriesTest, RecordsOfCustomerOrderAndUser)
{
    TqdWorkflowImp workflow;
    route("GetCustomerInfo", answer(row("CustomerInfo", {{"CustomerID", "12"}, {"CustomerName", "Lab"}})));
    // The country code is sent with blanks around it and must come back as US, without them.
    route("GetOrderInfo", answer(row("OrderInfo", {{"OrderID", "501"}, {"CountryCode", " US  "}})));
    route("ADUserNameLookup", answer(row("User", {{"FirstName", "Ann"}, {"LastName", "Berg"}})));
    EXPECT_EQ(workflow.systemGetCustomerInfo(12).getCustomerName(), "Lab");
    const WF::OrderInfo info = workflow.systermGetOrderInfo(501);
    EXPECT_EQ(info.getOrderId(), 501);
    EXPECT_EQ(info.getCountryCode(), "US");
    EXPECT_EQ(workflow.systemGetUser("ann").getFullName(), "Ann Berg");
    route("CheckTQDUser", "<boolean>true</boolean>");
    // The workcenter is accepted as an argument but does not show in the request, which asks by
    // user name alone.
    EXPECT_TRUE(workflow.systemIsValidUser("ann", 3));
    EXPECT_EQ(sent().back(), "GET CheckTQDUser?UserName=ann");
}

TEST_F(TqdWorkflowQueriesTest, MachineNameAndStationStatus)
{
    TqdWorkflowImp workflow;
    // Just the last row fits. The first has the right tooth and operation but no machine name and
    // is passed over, the second is for another tooth, and the third for operation 103 instead of
    // 104.
    route("GetManufacturingEvents",
          answer(
              row("Table1", {{"ToothID", "8"}, {"ManufacturingOperationID", "104"}, {"MachineName", ""}}) +
              row("Table1", {{"ToothID", "9"}, {"ManufacturingOperationID", "104"}, {"MachineName", "M9"}}) +
              row("Table1", {{"ToothID", "8"}, {"ManufacturingOperationID", "103"}, {"MachineName", "M3"}}) +
              row("Table1", {{"ToothID", "8"}, {"ManufacturingOperationID", "104"}, {"MachineName", "M8"}})));
    EXPECT_EQ(workflow.systemGetRecentMilledMachineName(kUser, kModeling, 501, 8, false), "M8");
    // With the last argument true the operation is not provided: it logs an error and returns an
    // empty name, even though a fitting row is there.
    EXPECT_EQ(workflow.systemGetRecentMilledMachineName(kUser, kModeling, 501, 8, true), "");
    EXPECT_TRUE(logged("ERROR No implementation for TqdWorkflowImp::systemGetRecentMilledMachineName where "
                       "rOptionalGetZrMachiningInstead is true"));

    // The request names neither order nor tooth, so the rows are picked after they arrive: a blank
    // status is skipped, order 502 is ignored, and the third row gives Queued. It asks for
    // operation 130, not the 103 of the workcenter passed in.
    route("GetOrdersForManufacturingOperation",
          answer(row("OrdersForManufacturingOperation",
                     {{"OrderID", "501"}, {"ToothID", "8"}, {"StationStatusName", ""}}) +
                 row("OrdersForManufacturingOperation",
                     {{"OrderID", "502"}, {"ToothID", "8"}, {"StationStatusName", "Other"}}) +
                 row("OrdersForManufacturingOperation",
                     {{"OrderID", "501"}, {"ToothID", "8"}, {"StationStatusName", "Queued"}})));
    EXPECT_EQ(workflow.systemGetStationStatusName(kUser, kModeling, 501, 8), "Queued");
    EXPECT_EQ(sent().back(),
              "GET GetOrdersForManufacturingOperation?ItemType=1&ManufacturingOperationID=130");
}

TEST_F(TqdWorkflowQueriesTest, StationIdsMachineIdAndBaseLink)
{
    // These static lookups need no server. An unknown workcenter such as 10 gives -1 as a start
    // station, but the lookup for error reports throws with the key it could not find. The
    // facility may be left out for the start station.
    EXPECT_EQ(TqdWorkflowImp::GetStartStationId(10, "US"), -1);
    EXPECT_EQ(TqdWorkflowImp::GetStartStationId(1, "JP"), 116);
    EXPECT_EQ(TqdWorkflowImp::GetStartStationId(3), 64);
    EXPECT_EQ(TqdWorkflowImp::GetMoveNextOperationStationId(4, "SE"), 129);
    EXPECT_EQ(TqdWorkflowImp::GetReportErrorStationId(2, "BE"), 124);
    EXPECT_EQ(messageOf([] { TqdWorkflowImp::GetReportErrorStationId(10, "US"); }),
              "TqdManufacturingStationId:ReportError.US");

    // Workcenter 1 has no machine lookup and gives -1 without a request, unlike workcenter 2
    // below.
    EXPECT_EQ(TqdWorkflowImp::GetMachineId(1), -1);
    EXPECT_EQ(server->requestCount(), 0u);
    std::string host = getComputerName();
    std::string upper = host;
    toUpper(upper);
    // The second row carries this computer's name in capitals and must be found whatever the case
    // of the name the system reports. Once no row has the name, the result is -1.
    route("GetMachines", answer(row("Machines", {{"MachineID", "4"}, {"ExternalName", "other"}}) +
                                row("Machines", {{"MachineID", "6"}, {"ExternalName", upper}})));
    EXPECT_EQ(TqdWorkflowImp::GetMachineId(2), 6);
    EXPECT_EQ(sent().back(), "GET GetMachines?OnlyActive=true&MachineTypeID=3");
    route("GetMachines", answer(row("Machines", {{"MachineID", "4"}, {"ExternalName", "other"}})));
    EXPECT_EQ(TqdWorkflowImp::GetMachineId(2), -1);

    TqdWorkflowImp workflow;
    struct Case
    {
        std::string environment;
        std::string facility;
        std::string link;
    };
    // The value TEST selects the test address, but testing does not, so a longer word that starts
    // the same way counts as production. The facility goes into the end of the path, and without
    // one the link is empty.
    const Case cases[] = {
        {"TEST", "US", "https://workflow-test.quorvane.example/OZKTestUS/"},
        {"testing", "US", "https://workflow.quorvane.example/OZKProdUS/"},
        {"production", "SE", "https://workflow.quorvane.example/OZKProdSE/"},
        {"production", "", ""},
    };
    for (const Case& c : cases)
    {
        // The variables are restored at the end of each pass, so one case cannot leak into the
        // next. QUORVANE_APP is set in every case, so the result does not depend on the value the
        // test was started with.
        ScopedEnv environment("QUORVANE_ENV", c.environment);
        ScopedEnv site("QUORVANE_FACILITY", c.facility);
        ScopedEnv app("QUORVANE_APP", c.facility.empty() ? "3D Arever" : "");
        EXPECT_EQ(workflow.getBaseLink(), c.link) << c.environment << " " << c.facility;
    }
    EXPECT_TRUE(logged("INFO TQD base link is empty, i.e. not configured!"));
}

// The web browser is a script that writes its arguments, one a line, to a file.
class TqdWorkflowBrowserTest : public WorkflowServiceTest
{
protected:
    // The base class is built before the members, so browserSettings runs before this object
    // exists and has to be static. It creates the script in time, but TQD_BROWSER_DIR is set only
    // afterwards by a member.
    TqdWorkflowBrowserTest() : WorkflowServiceTest(browserSettings()) {}
    // Runs once after the suite's last test, as the tests share the folder. The overload with an
    // error code keeps a failed removal from throwing.
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }

    static std::string folder()
    {
        // Computed once. The process id in the name keeps test processes running at the same time
        // out of each other's folder.
        static const std::string path =
            std::filesystem::temp_directory_path().string() + "/tqd-browser-" + std::to_string(::getpid());
        return path;
    }
    static std::string browserSettings()
    {
        std::filesystem::create_directories(folder());
        const std::string script = folder() + "/browser.sh";
        // The script writes to a temporary name and renames it when done, so a reader sees either
        // no file or a complete one. The unnamed stream is closed at the end of this statement,
        // before the script can be run.
        std::ofstream(script)
            << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$BROWSER_OUT.tmp\"\nmv "
               "\"$BROWSER_OUT.tmp\" \"$BROWSER_OUT\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The address holds a semicolon and a command substitution on purpose. If the link ever
        // went through a shell, touch would create the file pwned, and the test looks for it.
        return "*Workflow*WebBrowser: %TQD_BROWSER_DIR%/browser.sh\n"
               "*Workflow*TQDSEBaseLink: https://tqd.invalid/a;$(touch " +
               folder() + "/pwned)/\n";
    }
    // The lines the browser wrote, waiting for it to finish.
    std::vector<std::string> browserArguments()
    {
        // The browser runs on its own, so its file may appear late. The wait ends after 500 steps
        // of 10 ms, about five seconds. If nothing was written, the list comes back empty and the
        // comparison fails instead of hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(output()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream in(output());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::string output() const { return folder() + "/args"; }

    // Set for the length of one test. The script finds its output path through BROWSER_OUT in the
    // environment it inherits, and facility SE selects the base link given in the settings.
    ScopedEnv directory{"TQD_BROWSER_DIR", folder()};
    ScopedEnv out{"BROWSER_OUT", folder() + "/args"};
    ScopedEnv site{"QUORVANE_FACILITY", "SE"};
};

TEST_F(TqdWorkflowBrowserTest, ReportErrorLinkOpensAsOneArgumentWithoutAShell)
{
    // The folder is shared by the suite, so a file left by an earlier test would end the wait at
    // once with old arguments.
    std::filesystem::remove(output());
    TqdWorkflowImp workflow;
    const std::string base = "https://tqd.invalid/a;$(touch " + folder() + "/pwned)/";
    const std::string link =
        base + "Production/ReportEvent/ReportEvent.aspx?ID=4711&ItemType=2&StationID=120&OperationID=103";
    // With false as the last argument the link is returned and nothing is opened. The same call
    // with true returns the same link and starts the browser.
    EXPECT_EQ(workflow.systemGetReportErrorScreenLink(kUser, kModeling, 4711, false), link);
    EXPECT_FALSE(std::filesystem::exists(output()));
    EXPECT_EQ(workflow.systemGetReportErrorScreenLink(kUser, kModeling, 4711, true), link);
    // The ampersands, the semicolon and the blank inside the address must not split it: the script
    // has to receive exactly one argument.
    EXPECT_EQ(browserArguments(), std::vector<std::string>{link});
    EXPECT_FALSE(std::filesystem::exists(folder() + "/pwned"));
    EXPECT_TRUE(logged("INFO Opening TQD report error screen: " + folder() + "/browser.sh " + link));
    EXPECT_EQ(server->requestCount(), 0u);

    // Order id 0 yields an empty link and an INFO line, not an exception or an error.
    EXPECT_EQ(workflow.systemGetReportErrorScreenLink(kUser, kModeling, 0, true), "");
    EXPECT_TRUE(logged("INFO TQD report error link cannot be generated"));
}

TEST_F(TqdWorkflowBrowserTest, SearchPageOfTheJob)
{
    std::filesystem::remove(output());
    TqdWorkflowImp workflow;
    EXPECT_TRUE(workflow.systemOpenSearchOrderScreen(kUser, kModeling, "1234"));
    const std::string address = "https://tqd.invalid/a;$(touch " + folder() +
                                "/pwned)/Search/Order/SearchOrder.aspx?OrderReference=0000001234";
    EXPECT_EQ(browserArguments(), std::vector<std::string>{address});
    EXPECT_TRUE(logged("TRACE ...ending TqdWorkflowImp::systemOpenReportErrorScreen."));

    // Removes the file of the first call, so that its absence at the end shows that the second
    // call opened nothing.
    std::filesystem::remove(output());
    // Hides the fixture's SE for the rest of this test. With no facility there is no base link, so
    // the operation returns false.
    ScopedEnv noSite("QUORVANE_FACILITY", "");
    ScopedEnv app("QUORVANE_APP", "3D Arever");
    EXPECT_FALSE(workflow.systemOpenSearchOrderScreen(kUser, kModeling, "1234"));
    EXPECT_FALSE(std::filesystem::exists(output()));
}

} // namespace
} // namespace test
} // namespace KTV
