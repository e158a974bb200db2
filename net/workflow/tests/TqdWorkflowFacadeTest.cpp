// The workflow facade with the workflow-server implementation behind it ("TQD"), against the fake
// workflow service: order ids, caches, active items and forwarded actions.

#include "workflow/tests/WorkflowServiceFixture.h"

namespace KTV
{
namespace test
{
namespace
{

// Tests of the facade itself: what it keeps between calls and between objects, and which requests
// reach the server. Each test uses its own job and order numbers, because cached answers outlive a
// facade object.
class TqdWorkflowFacadeTest : public WorkflowServiceTest
{
protected:
    void SetUp() override
    {
        WorkflowServiceTest::SetUp();
        route("CheckTQDUser", "<boolean>true</boolean>");
    }
};

TEST_F(TqdWorkflowFacadeTest, OrderIdsOfJobsAreAskedOnceAndMissingOnesAgain)
{
    route("GetOrderIDFromReference?OrderReference=0000088001", "<int>8801</int>");
    Workflow workflow("ann", 1, true);
    // Job numbers are brought to ten digits before the lookup, so "0088001" and "88001" are the
    // same job. The second facade object finds the id left by the first, and one request serves
    // both.
    EXPECT_EQ(workflow.getOrderId("0088001", true), 8801);
    EXPECT_EQ(Workflow("ann", 1, true).getOrderId("88001", true), 8801);
    EXPECT_EQ(requestsTo("GetOrderIDFromReference"), 1u);

    // The second argument chooses how a missing job is reported: false gives -1, true throws with
    // the job number as the caller wrote it.
    EXPECT_EQ(workflow.getOrderId("88002", false), -1); // no int root: not found
    EXPECT_EQ(messageOf([&] { workflow.getOrderId("088002", true); }),
              "Workflow::getOrderId: job not found -- order_id < 1 for job 088002");
    route("GetOrderIDFromReference?OrderReference=0000088002", "<int>8802</int>");
    // A failed lookup is not remembered, so a job that appears on the server later is found.
    EXPECT_EQ(workflow.getOrderId("88002", true), 8802);
    // One request for the first job and three for the second: two that failed and one that
    // succeeded.
    EXPECT_EQ(requestsTo("GetOrderIDFromReference"), 4u);
}

TEST_F(TqdWorkflowFacadeTest, OrderInformationAndItemsComeFromTheCacheOfAnyFacade)
{
    route("GetOrderInfo?OrderID=8803",
          answer(row("OrderInfo", {{"OrderID", "8803"}, {"OrderFolder", "/store/8803"}})));
    route("GetOrderItems?OrderID=8803",
          answer(row("OrderItems",
                     {{"OrderItemID", "1"}, {"ToothID", "8"}, {"ManufacturingOperationStatusID", "0"}}) +
                 row("OrderItems",
                     {{"OrderItemID", "2"}, {"ToothID", "8"}, {"ManufacturingOperationStatusID", "-9"}}) +
                 row("OrderItems",
                     {{"OrderItemID", "3"}, {"ToothID", "9"}, {"ManufacturingOperationStatusID", "3"}}) +
                 row("OrderItems",
                     {{"OrderItemID", "4"}, {"ToothID", "8"}, {"ManufacturingOperationStatusID", "1"}})));
    {
        // This facade only fills the cache and is gone at the end of the block. What the next one
        // finds cannot come from the object itself.
        Workflow first("ann", 1, true);
        EXPECT_EQ(first.getOrderInfo(8803).getOrderFolder(), "/store/8803");
        EXPECT_EQ(first.getOrderItems(8803, false).size(), 4u);
    }
    // Everything up to the comparison below must be answered without raising this count, although
    // user and workstation differ.
    const std::size_t requests = server->requestCount();
    Workflow second("bob", 3, true);
    EXPECT_EQ(second.getOrderInfo(8803).getOrderId(), 8803);
    std::vector<int> active;
    for (const WF::OrderItem& item : second.getOrderItems(8803, true))
        active.push_back(item.getOrderItemId());
    // The flag true leaves out item 2, whose status is -9. Statuses 0, 3 and 1 count as active,
    // and the order of the server's rows is kept.
    EXPECT_EQ(active, (std::vector<int>{1, 3, 4}));
    // Tooth 8 has the active items 1 and 4, and the last one is taken. A tooth without items gives
    // -1.
    EXPECT_EQ(second.getOrderItemId(8803, 8), 4);
    EXPECT_EQ(second.getOrderItemId(8803, 11), -1);
    EXPECT_EQ(server->requestCount(), requests);

    // With false as the third argument the facade asks the server even though the order is in the
    // cache.
    Workflow uncached("ann", 1, false);
    uncached.getOrderInfo(8803);
    EXPECT_EQ(server->requestCount(), requests + 1);
}

TEST_F(TqdWorkflowFacadeTest, ActionsGoToTheServerWithTheOrderIdOfTheJob)
{
    route("GetOrderIDFromReference?OrderReference=0000088004", "<int>8804</int>");
    Workflow workflow("ann", 3, true);
    EXPECT_TRUE(workflow.isValidUser());
    EXPECT_TRUE(workflow.claim("88004", false));
    EXPECT_TRUE(workflow.putOnHold("88004", 17, "why"));
    EXPECT_TRUE(workflow.reportError("88004", 0, 3, 4, "err", -1, -1));
    EXPECT_TRUE(workflow.release(true, "88004", 0, 0));
    // The exact sequence shows what is cached: the order id is asked once for four actions, while
    // the user is checked again before the hold is placed.
    EXPECT_EQ(sent(), (std::vector<std::string>{"GET CheckTQDUser?UserName=ann",
                                                "GET GetOrderIDFromReference?OrderReference=0000088004",
                                                "POST AddManufacturingEvent", "GET CheckTQDUser?UserName=ann",
                                                "POST AddOrderOnHoldReason", "POST AddManufacturingEvent2",
                                                "POST AddManufacturingEvent2"}));
    EXPECT_EQ(posted("AddOrderOnHoldReason").front().at("OrderID"), "8804");
    // The first of the two events comes from the error report. At workstation 3 its station is
    // 159.
    EXPECT_EQ(posted("AddManufacturingEvent2").front().at("ManufacturingStationId"), "159");

    // A job the server does not know reaches no action.
    EXPECT_FALSE(workflow.claim("88005", false));
    // Still the one event of the first claim: without an order id the action is not sent.
    EXPECT_EQ(posted("AddManufacturingEvent").size(), 1u);
}

} // namespace
} // namespace test
} // namespace KTV
