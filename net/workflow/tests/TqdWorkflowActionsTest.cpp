// The production actions, holds, comments and notes of the workflow-server implementation against
// a fake workflow service; export records through the XML-file back end.

#include "data/orders/CaseToothIndexDAOFactory.h"
#include "data/production/ExportValueDAOFactory.h"
#include "services/Conversions.h"
#include "services/DataPaths.h"
#include "workflow/tests/WorkflowServiceFixture.h"

namespace KTV
{
namespace test
{
namespace
{

using Form = std::map<std::string, std::string>;

// An order item of the order at a manufacturing operation (US ids: 103 Modeling, 124 Assembly,
// 125 ModelingExport).
std::string itemRow(int orderId, int itemId, int tooth, int attributeModel, int operation, int status,
                    const std::string& extra = "")
{
    // The order reference is the same for every row, so a test that goes by case number has to use
    // 4711, as the export test does. The extra text is appended after the finished row and does
    // not become a field of it.
    return row("OrderItems", {{"OrderID", std::to_string(orderId)},
                              {"OrderReference", "0000004711"},
                              {"OrderItemID", std::to_string(itemId)},
                              {"ToothID", std::to_string(tooth)},
                              {"AttributeModelID", std::to_string(attributeModel)},
                              {"ManufacturingOperationID", std::to_string(operation)},
                              {"ManufacturingOperationStatusID", std::to_string(status)}}) +
           extra;
}

// Complete form expected for AddManufacturingEvent. The tests compare whole maps, so an added,
// missing or differently written field fails them. In the forms below, ItemType 2 goes with an
// order id and 1 with an order item id.
Form eventForm(int itemType, int id, int station, int machine, int controlCode, const std::string& comment)
{
    return {{"ItemType", std::to_string(itemType)},
            {"ID", std::to_string(id)},
            {"ManufacturingStationId", std::to_string(station)},
            {"OperatorToken", kUser},
            {"MachineId", std::to_string(machine)},
            {"ControlCodeId", std::to_string(controlCode)},
            {"Rework", "False"},
            {"Comment", comment},
            {"ProcessData", ""}};
}

// Complete form expected for AddManufacturingEvent2, which has a control code type and a move
// target but no Rework field. The meaning of ID depends on the action: advancing sends 2 with the
// order id and 1 with an item id, while error reports send 1 with the order id and 0 with an item
// id. The machine comes last because few callers need it; -1 stands for none.
Form event2Form(int itemType, int id, int station, int controlCode, int controlCodeType,
                const std::string& comment, int moveTo, bool moveCompleteOrder, int machine = -1)
{
    return {{"ItemType", std::to_string(itemType)},
            {"ID", std::to_string(id)},
            {"ManufacturingStationId", std::to_string(station)},
            {"OperatorToken", kUser},
            {"MachineId", std::to_string(machine)},
            {"ControlCodeId", std::to_string(controlCode)},
            {"ControlCodeType", std::to_string(controlCodeType)},
            {"Comment", comment},
            {"ProcessData", ""},
            {"MoveToManufacturingOperationID", std::to_string(moveTo)},
            {"MoveCompleteOrder", moveCompleteOrder ? "True" : "False"}};
}

// Common ground of the action tests: the user is accepted, order items are served per order, and
// POST requests are counted so that a test can show that a refused action changed nothing on the
// server.
class TqdWorkflowActionsTest : public WorkflowServiceTest
{
protected:
    // Every test starts with a registered user. Routing the same command again replaces the
    // answer, which is how the hold test later turns the user into an unknown one.
    void SetUp() override
    {
        WorkflowServiceTest::SetUp();
        route("CheckTQDUser", "<boolean>true</boolean>");
    }
    // The order's items; each order id is used by one test only (the facade caches items).
    void items(int orderId, const std::string& rows)
    {
        // The order id is part of the route, so several orders with different items can be served
        // side by side in one test.
        route("GetOrderItems?OrderID=" + std::to_string(orderId), answer(rows));
    }
    // Counts the POST requests the server received, including those it was told to fail through
    // failedPosts. GET requests are left out, because reading items is allowed even when the
    // action is then refused.
    std::size_t posts() const
    {
        std::size_t count = 0;
        for (const auto& request : server->requests())
            count += request.method == "POST";
        return count;
    }
};

TEST_F(TqdWorkflowActionsTest, StartRefusesRacesAndFallsBackToItems)
{
    // Workstation 10 has no start station, so starting succeeds without doing anything. No request
    // goes out, hence nothing about order 7001 is cached yet and the items routed below are still
    // seen by the next call.
    TqdWorkflowImp workflow;
    EXPECT_TRUE(workflow.systemStart(7001, kUser, 10));
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_TRUE(logged("INFO TqdWorkflowImp::systemStart: no starting/stopping possible at operation"));

    // Item 11 has status 1 (started) and item 12 status 0 (waiting). One started item at the
    // operation is enough to refuse the start, even though another one could be started.
    items(7001, itemRow(7001, 11, 8, 1, 103, 1) + itemRow(7001, 12, 9, 1, 103, 0));
    EXPECT_FALSE(workflow.systemStart(7001, kUser, 1));
    EXPECT_TRUE(
        logged("INFO TqdWorkflowImp::systemStart: race condition -- there are already started order items, "
               "returning failure"));
    // Workstation 1 works on operation 103, but the only item is at 124. With nothing to start the
    // result is false, and no POST has been sent up to here.
    items(7004, itemRow(7004, 13, 8, 1, 124, 0));
    EXPECT_FALSE(workflow.systemStart(7004, kUser, 1));
    EXPECT_TRUE(logged("INFO TqdWorkflowImp::systemStart: no order items to start found, returning failure"));
    EXPECT_EQ(posts(), 0u);

    // Items 21 and 22 wait at 103 and are to be started; item 23 is at 124 and must not appear in
    // any event.
    items(7002, itemRow(7002, 21, 8, 1, 103, 0) + itemRow(7002, 22, 9, 8, 103, 0) +
                    itemRow(7002, 23, 9, 8, 124, 0));
    // The numbers in failedPosts count the POST requests of the whole test from 1. None has been
    // sent so far, so 1 hits the order level event.
    failedPosts = {1};
    EXPECT_TRUE(workflow.systemStart(7002, kUser, 1));
    // The failed order event is listed too, followed by one event for each waiting item at the
    // operation. The start counts as successful because the item events went through.
    EXPECT_EQ(posted("AddManufacturingEvent"),
              (std::vector<Form>{eventForm(2, 7002, 116, -1, -1, ""), eventForm(1, 21, 116, -1, -1, ""),
                                 eventForm(1, 22, 116, -1, -1, "")}));
    EXPECT_TRUE(logged(
        "INFO TqdWorkflowImp::systemStart: order level start failed, item level will be attempted..."));
    // A failed order event that the item level makes up for must leave only the INFO line, not an
    // error.
    EXPECT_FALSE(logged(
        "ERROR TqdWorkflowImp::systemStart::TqdClientException: Tqd command failed with HTTP status 500"));
}

// Adds a store for export records to the action tests. Advancing at the export operation reads
// these records through the DAOs, so the test writes them the same way instead of routing them.
class TqdWorkflowExportTest : public TqdWorkflowActionsTest
{
protected:
    // The default pool is pointed at the XML file driver in a folder below the test's settings
    // folder. This has to happen before the first DAO is asked for, and the folder is made here so
    // that the records have a place to go.
    void SetUp() override
    {
        TqdWorkflowActionsTest::SetUp();
        DesignConnectionManager* design = DesignConnectionManager::getInstance();
        design->addPools(design->getDefaultPoolName() +
                         ".url=DRIVER={XML File};PATH=" + settings->folder().path() + "/design\n");
        std::filesystem::create_directories(settings->folder().path() + "/design");
    }
    // The connection manager is a shared instance. Releasing it keeps the pool added in SetUp,
    // with its path into this test's folder, from reaching the next test; it goes before the base
    // fixture is taken down, in the reverse order of SetUp.
    void TearDown() override
    {
        DesignConnectionManager::releaseInstance();
        TqdWorkflowActionsTest::TearDown();
    }
    // Stores one export record of the case tooth; its id.
    int storeExport(int caseNumber, int tooth, int exportType, const std::string& revision)
    {
        std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(""));
        std::unique_ptr<ExportValueDAO> dao(ExportValueDAOFactory::getDAO(""));
        ExportValue record;
        // The index entry is created only for the first record of a case and tooth. Later records
        // reuse its id, so the three records stored for 4711/8 all hang on one case tooth and
        // compete with each other in the lookup.
        auto known = caseTeeth.find({caseNumber, tooth});
        if (known == caseTeeth.end())
            known =
                caseTeeth.emplace(std::make_pair(caseNumber, tooth), index->create(caseNumber, tooth)).first;
        record.setCaseToothId(known->second);
        record.setFormat("STL");
        record.setRevision(revision);
        // The export type is kept in the material id of the record; it is the value that is
        // matched against the attribute model of the order item.
        record.setMaterialId(exportType);
        // The id is taken from the record that create returns, not from the local one, which was
        // filled without an id.
        return dao->create(record).getExportValuesId();
    }
    // Case number and tooth to case tooth id, for the records stored by the running test.
    std::map<std::pair<int, int>, int> caseTeeth;
};

TEST_F(TqdWorkflowExportTest, AdvanceAtModelingExportBooksTheLastMatchingExportRecord)
{
    // Workstation 4 is the export operation 125. Item 31 is started and has attribute model 1, but
    // the only record for its tooth has type 12, which does not match. The missing record ends the
    // advance with an empty list before anything is posted. The case number 4711 comes from the
    // order reference 0000004711.
    TqdWorkflowImp workflow;
    items(7003, itemRow(7003, 31, 8, 1, 125, 1) + itemRow(7003, 32, 9, 1, 125, 0));
    storeExport(4711, 8, 12, "A");
    EXPECT_TRUE(workflow.systemAdvance(7003, kUser, 4).empty());
    EXPECT_EQ(posts(), 0u);
    EXPECT_TRUE(
        logged("ERROR TqdWorkflowImp::systemAdvance::stdException: Missing export record for case/tooth "
               "4711/8 OrderItemType 1"));

    // Types 1 and 2 both match attribute model 1. The record stored last wins, so revision C has
    // to be booked and not B.
    storeExport(4711, 8, 1, "B");
    const int later = storeExport(4711, 8, 2, "C");
    const auto advanced = workflow.systemAdvance(7003, kUser, 4);
    // Item 32 is only waiting and is not advanced. The assertion is a hard one because the next
    // line reads the first element.
    ASSERT_EQ(advanced.size(), 1u);
    EXPECT_EQ(advanced[0].getOrderItemId(), 31);
    // The id and revision of the chosen record appear twice, in their own fields and inside the
    // comment text.
    EXPECT_EQ(
        posted("UpdateAbutmentExportData"),
        (std::vector<Form>{{{"OrderItemID", "31"},
                            {"Comment", "abutment advanced, export id " + std::to_string(later) + ", rev. C"},
                            {"OperatorToken", kUser},
                            {"AbutmentExportRevision", "C"},
                            {"AbutmentExportValueID", std::to_string(later)}}}));
    // One event for the whole order is enough here, although the returned list names only the
    // started item 31. As posted() picks out one command at a time, the order of the booking and
    // this event is not checked.
    EXPECT_EQ(posted("AddManufacturingEvent2"),
              (std::vector<Form>{event2Form(2, 7003, 133, 0, 0, "", -1, true)}));
}

TEST_F(TqdWorkflowActionsTest, AdvanceSelectsByStartStationAndFallsBackToItems)
{
    TqdWorkflowImp workflow;
    // CreatePrintedModel (161) has no start station: the waiting items go.
    items(7005, itemRow(7005, 41, 8, 13, 161, 0) + itemRow(7005, 42, 9, 13, 161, 1));
    // Makes the order level event fail, so that the item level can be seen to use the same
    // selection as the returned list.
    failedPosts = {1};
    const auto advanced = workflow.systemAdvance(7005, kUser, 10);
    ASSERT_EQ(advanced.size(), 1u);
    EXPECT_EQ(advanced[0].getOrderItemId(), 41);
    // The order event asks to move the complete order, the event for item 41 does not. Item 42 is
    // already started and gets no event, because without a start station only status 0 is
    // selected.
    EXPECT_EQ(posted("AddManufacturingEvent2"),
              (std::vector<Form>{event2Form(2, 7005, 310, 0, 0, "", -1, true),
                                 event2Form(1, 41, 310, 0, 0, "", -1, false)}));
    EXPECT_TRUE(logged(
        "INFO TqdWorkflowImp::systemAdvance: order level advance failed, item level will be attempted..."));

    // Assembly has one: only the started items go; none gives an empty list.
    items(7006, itemRow(7006, 51, 8, 1, 124, 0));
    // Item 51 is at the right operation, 124, but still has status 0. Since this workstation has a
    // start station, an item that was not started cannot be advanced.
    EXPECT_TRUE(workflow.systemAdvance(7006, kUser, 3).empty());
    EXPECT_TRUE(
        logged("INFO TqdWorkflowImp::systemAdvance: no order items to advance found, returning failure"));
}

TEST_F(TqdWorkflowActionsTest, ClaimAtModelingChecksTheActiveJobs)
{
    // At workstation 1 a claim is an operator update followed by a look at the active jobs. The
    // list names only order 99, so the claim of 7010 is reported as failed although the update
    // itself was accepted.
    TqdWorkflowImp workflow;
    route("GetItemsForManufacturingOperation",
          answer(row("OrdersForManufacturingOperation", {{"OrderID", "99"}})));
    EXPECT_FALSE(workflow.systemClaim(kUser, 1, 7010, true));
    EXPECT_TRUE(logged("WARN TqdWorkflowImp::systemClaim: claiming has not succeeded"));
    // The last argument of the claim becomes ForceUpdate, written as True with a capital letter.
    // The update is sent even though the claim ends up as false.
    EXPECT_EQ(posted("UpdateOrderADTOperator3"),
              (std::vector<Form>{{{"OrderID", "7010"},
                                  {"OperatorToken", kUser},
                                  {"ForceUpdate", "True"},
                                  {"Comment", "Clocking-in via TqdWorkflowImp::systemClaim"},
                                  {"ManufacturingOperationID", "103"}}}));
    // The new answer replaces the first one and also lists 7010. Order 99 comes first, so the
    // whole list has to be searched, not only its first row.
    route("GetItemsForManufacturingOperation",
          answer(row("OrdersForManufacturingOperation", {{"OrderID", "99"}}) +
                 row("OrdersForManufacturingOperation", {{"OrderID", "7010"}})));
    EXPECT_TRUE(workflow.systemClaim(kUser, 1, 7010, false));
}

TEST_F(TqdWorkflowActionsTest, ClaimElsewhereStartsWithTheScanningMachine)
{
    TqdWorkflowImp workflow;
    // The machine is found by its external name, which must equal the name of the computer the
    // test runs on. Taking the name at run time lets the test pass on any host.
    route("GetMachines", answer(row("Machines", {{"MachineID", "6"}, {"ExternalName", getComputerName()}})));
    // Claims away from modeling are sent as start events. Workstation 2 passes the machine found
    // by name, 6, while workstation 3 sends -1. Workstation 10 has no start station and is
    // refused.
    EXPECT_TRUE(workflow.systemClaim(kUser, 2, 7011, false));
    EXPECT_TRUE(workflow.systemClaim(kUser, 3, 7011, false));
    EXPECT_FALSE(workflow.systemClaim(kUser, 10, 7011, false));
    EXPECT_TRUE(logged("ERROR TqdWorkflowImp::systemClaim: Start Manufacturing Station Id is invalid"));
    const std::string comment = "Start through TqdWorkflowImp::systemClaim";
    // Exactly two events, stations 135 and 64: the refused claim at workstation 10 added none.
    EXPECT_EQ(posted("AddManufacturingEvent"), (std::vector<Form>{eventForm(2, 7011, 135, 6, -1, comment),
                                                                  eventForm(2, 7011, 64, -1, -1, comment)}));
}

TEST_F(TqdWorkflowActionsTest, ReleaseBranches)
{
    // The branches depend on the complete flag and the tooth. Tooth 0 means the whole order; any
    // other tooth has to be turned into order item ids first.
    TqdWorkflowImp workflow;
    const std::string moveComment = "moving to the next operation via TqdWorkflowImp::systemRelease";
    // The whole order.
    EXPECT_TRUE(workflow.systemRelease(kUser, 1, true, 7020, "4711", 0, 0));
    // A complete release is a single move of the whole order, and the operator is not removed by a
    // command of its own.
    EXPECT_EQ(posted("AddManufacturingEvent2"),
              (std::vector<Form>{event2Form(2, 7020, 105, 0, 0, moveComment, -1, true)}));
    EXPECT_TRUE(posted("RemoveOrderADTOperator3").empty());

    // One tooth: the items of the tooth at the operation and not cancelled.
    route("GetOrderItemsByAttributeModel3?OrderID=7020&AttributeModelId=8&OnlyActive=true",
          answer(row("OrderItemsByAttributeModel", {{"OrderItemID", "61"},
                                                    {"ToothID", "3"},
                                                    {"ManufacturingOperationID", "103"},
                                                    {"ManufacturingOperationStatusID", "0"}}) +
                 row("OrderItemsByAttributeModel", {{"OrderItemID", "62"},
                                                    {"ToothID", "3"},
                                                    {"ManufacturingOperationID", "103"},
                                                    {"ManufacturingOperationStatusID", "-9"}}) +
                 row("OrderItemsByAttributeModel", {{"OrderItemID", "63"},
                                                    {"ToothID", "3"},
                                                    {"ManufacturingOperationID", "124"},
                                                    {"ManufacturingOperationStatusID", "0"}}) +
                 row("OrderItemsByAttributeModel", {{"OrderItemID", "64"},
                                                    {"ToothID", "4"},
                                                    {"ManufacturingOperationID", "103"},
                                                    {"ManufacturingOperationStatusID", "0"}})));
    // Of the four rows only item 61 passes: 62 has status -9 (cancelled), 63 is at operation 124
    // and 64 belongs to tooth 4. It gets an item event with ItemType 0 that does not move the
    // complete order.
    EXPECT_TRUE(workflow.systemRelease(kUser, 1, true, 7020, "4711", 3, 8));
    EXPECT_EQ(posted("AddManufacturingEvent2").back(), event2Form(0, 61, 105, 0, 0, moveComment, -1, false));
    // One event from the release of the whole order and one from the tooth, so none of the other
    // three items was sent.
    EXPECT_EQ(posted("AddManufacturingEvent2").size(), 2u);

    // No item of the tooth: false, without the end line.
    log = std::make_unique<LogCapture>("morvane.data.tqdworkflowimp");
    // The log was captured afresh just before, since the earlier successful releases may have
    // written the end line that must be absent now. With attribute model 0 the items are looked up
    // by the order reference, for which the job number 4711 is padded to ten digits.
    EXPECT_FALSE(workflow.systemRelease(kUser, 1, true, 7020, "4711", 5, 0));
    EXPECT_TRUE(logged("ERROR TqdWorkflowImp::systemRelease FAILED! - pComplete=true"));
    EXPECT_FALSE(logged("TRACE ...ending TqdWorkflowImp::systemRelease."));
    EXPECT_NE(
        std::find(
            sent().begin(), sent().end(),
            "GET "
            "GetOrderItemAbutmentDataFromReference2?OrderReference=0000004711&ToothID=5&OnlyPrimary=false"),
        sent().end())
        << ::testing::PrintToString(sent());

    // Not complete.
    EXPECT_TRUE(workflow.systemRelease(kUser, 1, false, 7020, "4711", 0, 0));
    // Releasing unfinished work takes two commands: the operator is removed from the order at
    // operation 103, then the operation is stopped for the order at station 116, the one used to
    // start there.
    EXPECT_EQ(
        posted("RemoveOrderADTOperator3"),
        (std::vector<Form>{{{"OrderID", "7020"},
                            {"OperatorToken", kUser},
                            {"Comment", "Released through TqdWorkflowImp::systemRelease - pComplete=false"},
                            {"ManufacturingOperationID", "103"}}}));
    EXPECT_EQ(
        posted("PauseStopItemOperation"),
        (std::vector<Form>{{{"Command", "Stop"},
                            {"ManufacturingStationId", "116"},
                            {"ItemType", "2"},
                            {"ID", "7020"},
                            {"Comment", "Performed through TqdWorkflowImp::systemRelease - pComplete=false"},
                            {"OperatorToken", kUser}}}));
    // Giving back a single tooth that is not complete is not supported. The exception is caught
    // inside, so the caller sees only false and the log line.
    EXPECT_FALSE(workflow.systemRelease(kUser, 1, false, 7020, "4711", 3, 0));
    EXPECT_TRUE(
        logged("ERROR TqdWorkflowImp::systemRelease::stdException: Trying to release a specific tooth when "
               "pComplete=flase\nNo functionality implemented"));
}

TEST_F(TqdWorkflowActionsTest, PutOnHoldTranslatesTheReason)
{
    TqdWorkflowImp workflow;
    // Reasons 17 and 31 are translated to 1 and 2, while 5 is passed on as it is.
    for (const auto& [given, sentId] : std::vector<std::pair<int, int>>{{17, 1}, {31, 2}, {5, 5}})
    {
        EXPECT_TRUE(workflow.systemPutOnHold(kUser, 1, 7030, given, "why"));
        // The forms of earlier rounds stay in the list, so the last one belongs to this round.
        EXPECT_EQ(posted("AddOrderOnHoldReason").back(), (Form{{"OrderID", "7030"},
                                                               {"OnHoldReasonID", std::to_string(sentId)},
                                                               {"OperatorToken", kUser},
                                                               {"Comment", "why"}}));
        // The log keeps the reason as the caller gave it: for the first pair it says 17 while the
        // server gets 1.
        EXPECT_TRUE(logged("INFO 'ann' at '1' will try to add hold reason '" + std::to_string(given) +
                           "' with comment 'why"));
    }
    // The user is looked up again on each call, so the changed answer takes effect at once. The
    // count stays at the three posts of the loop, which shows that the check comes before the hold
    // is sent.
    route("CheckTQDUser", "<boolean>false</boolean>");
    EXPECT_FALSE(workflow.systemPutOnHold(kUser, 1, 7030, 5, "why"));
    EXPECT_EQ(posts(), 3u);
    EXPECT_TRUE(logged(
        "ERROR TqdWorkflowImp::systemPutOnHold::stdException: Will not place hold, because user is not "
        "registered in TQD!"));
}

TEST_F(TqdWorkflowActionsTest, RemoveHoldSendsOneCommandPerHoldAndReportsAFailedOne)
{
    TqdWorkflowImp workflow;
    // An order can carry the same reason more than once. Holds 41 and 43 have reason 5, hold 42
    // has reason 7 and must be left alone.
    route("GetOrderOnHoldReasons?OrderID=7040&OnlyActive=true",
          answer(row("OrderOnHoldReasons", {{"OrderOnHoldReasonID", "41"}, {"OnHoldReasonID", "5"}}) +
                 row("OrderOnHoldReasons", {{"OrderOnHoldReasonID", "42"}, {"OnHoldReasonID", "7"}}) +
                 row("OrderOnHoldReasons", {{"OrderOnHoldReasonID", "43"}, {"OnHoldReasonID", "5"}})));
    // Expected form for one hold; only the hold id differs between the commands. SetAsNewComment
    // is written in lower case, unlike ForceUpdate or MoveCompleteOrder, and the forms are
    // compared as text.
    auto form = [](int hold)
    {
        return Form{{"OrderID", "7040"},
                    {"OrderOnHoldReasonID", std::to_string(hold)},
                    {"Comment", "Disposition through TqdWorkflowImp::systemRemoveHold"},
                    {"OperatorToken", kUser},
                    {"OnHoldDispositionID", "3"},
                    {"SetAsNewComment", "false"}};
    };
    EXPECT_TRUE(workflow.systemRemoveHold(kUser, 1, 7040, 5, 3, "done"));
    EXPECT_EQ(posted("AddOrderOnHoldComment"), (std::vector<Form>{form(41), form(43)}));

    // The first call used posts 1 and 2, so the second one sends 3 for hold 41 and 4 for hold 43.
    // Failing number 4 makes the result false although hold 41 went through.
    failedPosts = {4};
    EXPECT_FALSE(workflow.systemRemoveHold(kUser, 1, 7040, 5, 3, "done"));
    EXPECT_EQ(posted("AddOrderOnHoldComment"), (std::vector<Form>{form(41), form(43), form(41), form(43)}));
    EXPECT_TRUE(logged("ERROR TqdWorkflowImp::systemRemoveHold: hold 43 of order 7040 was not removed"));
    EXPECT_TRUE(logged("ERROR TqdWorkflowImp::systemRemoveHold::TqdClientException: Tqd command failed with "
                       "HTTP status 500"));

    // No active hold has reason 9. That is a failure too, but nothing is sent and the count stays
    // at 4.
    EXPECT_FALSE(workflow.systemRemoveHold(kUser, 1, 7040, 9, 3, "done"));
    EXPECT_EQ(posts(), 4u);
}

TEST_F(TqdWorkflowActionsTest, CommentsAndNotes)
{
    TqdWorkflowImp workflow;
    // Routed without a query, so it answers for any order id. The only active hold is 41, with
    // reason 7.
    route("GetOrderOnHoldReasons",
          answer(row("OrderOnHoldReasons", {{"OrderOnHoldReasonID", "41"}, {"OnHoldReasonID", "7"}})));
    // Reason 5 is not among the active holds, and the form then carries 1 as the hold id. Reason 7
    // below is found and gives 41. The disposition is -1, as a plain comment does not settle the
    // hold.
    EXPECT_TRUE(workflow.systemAddOnHoldComment(kUser, 1, 7050, 5, "c", true));
    EXPECT_EQ(posted("AddOrderOnHoldComment").back(), (Form{{"OrderID", "7050"},
                                                            {"OrderOnHoldReasonID", "1"},
                                                            {"Comment", "c"},
                                                            {"OperatorToken", kUser},
                                                            {"OnHoldDispositionID", "-1"},
                                                            {"SetAsNewComment", "true"}}));
    EXPECT_TRUE(workflow.systemAddOnHoldComment(kUser, 1, 7050, 7, "c", false));
    EXPECT_EQ(posted("AddOrderOnHoldComment").back().at("OrderOnHoldReasonID"), "41");

    EXPECT_TRUE(workflow.systemAddNote(kUser, 1, 7050, "note", ""));
    // A second text is joined to the note with a dash: "note" and "x" become "note - x". The first
    // note stays as it was given.
    EXPECT_TRUE(workflow.systemAddNote(kUser, 1, 7050, "note", "x"));
    const auto notes = posted("UpdateOrderProductionNotes");
    // Stops the test when a note is missing, because the following lines index both elements.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].at("ProductionNotes"), "note");
    EXPECT_EQ(notes[1].at("ProductionNotes"), "note - x");
    EXPECT_EQ(notes[1].at("OrderID"), "7050");

    EXPECT_TRUE(workflow.systemAddNewComment(kUser, 1, 7050, "new", true));
    EXPECT_EQ(
        posted("AddOrderComment").back(),
        (Form{
            {"OrderID", "7050"}, {"OperatorToken", kUser}, {"Comment", "new"}, {"SetAsNewComment", "true"}}));
    EXPECT_TRUE(workflow.systemRemoveNewOrderComments(kUser, 1, 7050, "seen"));
    EXPECT_EQ(posted("RemoveNewOrderComments").back(),
              (Form{{"OrderID", "7050"}, {"OperatorToken", kUser}, {"Comment", "seen"}}));
}

TEST_F(TqdWorkflowActionsTest, ToothAddressedEvents)
{
    TqdWorkflowImp workflow;
    // The command is compared with exact case: "pause" is refused, "Pause" below is accepted. The
    // check comes first, so no item is looked up and the server sees no request.
    EXPECT_FALSE(workflow.systemPauseStop(kUser, 1, 7060, 0, "pause", ""));
    EXPECT_TRUE(logged("ERROR TqdWorkflowImp::systemPauseStop - Command is not Pause or Stop."));
    EXPECT_EQ(server->requestCount(), 0u);

    // Tooth 8 has two active items, 71 with attribute model 1 and 72 with model 4. The item of
    // tooth 9 has status 5, which does not count as active.
    items(7060, itemRow(7060, 71, 8, 1, 103, 1) + itemRow(7060, 72, 8, 4, 130, 0) +
                    itemRow(7060, 73, 9, 1, 103, 5));
    // Without an attribute model the last active item of the tooth is taken, which is 72 and not
    // 71.
    EXPECT_TRUE(workflow.systemPauseStop(kUser, 1, 7060, 8, "Pause", "p"));
    EXPECT_EQ(posted("PauseStopItemOperation").back(), (Form{{"Command", "Pause"},
                                                             {"ManufacturingStationId", "116"},
                                                             {"ItemType", "0"},
                                                             {"ID", "72"},
                                                             {"Comment", "p"},
                                                             {"OperatorToken", kUser}}));

    // With tooth 0 the event addresses the order itself. The station argument is -1, so the
    // configured station 120 is used, and 55 is passed on as the operation to move to.
    EXPECT_TRUE(workflow.systemReportError(kUser, 1, 7060, 0, 3, 4, "e", -1, 55));
    EXPECT_EQ(posted("AddManufacturingEvent2").back(), event2Form(1, 7060, 120, 3, 4, "e", 55, true));
    // A given station, 77, goes before the configured one, and the tooth leads to item 72, which
    // is moved alone.
    EXPECT_TRUE(workflow.systemReportError(kUser, 1, 7060, 8, 3, 4, "e", 77, -1));
    EXPECT_EQ(posted("AddManufacturingEvent2").back(), event2Form(0, 72, 77, 3, 4, "e", -1, false));
    // An inactive item's tooth has no id.
    EXPECT_FALSE(workflow.systemReportError(kUser, 1, 7060, 9, 3, 4, "e", 77, -1));
    EXPECT_TRUE(logged("ERROR TqdWorkflowImp::systemReportError::stdException: order_id < 1"));

    // The last argument is an attribute model and narrows the search: model 1 selects item 71
    // although 72 is the last item of the tooth. The 5 before it is the machine.
    EXPECT_TRUE(workflow.systemReportManufacturingEvent(kUser, 1, 7060, 8, 38, 0, 0, "m", -1, 5, 1));
    EXPECT_EQ(posted("AddManufacturingEvent2").back(), event2Form(0, 71, 38, 0, 0, "m", -1, false, 5));
    // No item of tooth 8 has model 14, so there is no id to send and the call fails.
    EXPECT_FALSE(workflow.systemReportManufacturingEvent(kUser, 1, 7060, 8, 38, 0, 0, "m", -1, 5, 14));
    EXPECT_TRUE(logged("ERROR TqdWorkflowImp::systemReportManufacturingEvent::stdException: order_id < 1"));
}

TEST_F(TqdWorkflowActionsTest, ReportErrorWithoutAStationUses36)
{
    // A configured station of -1 counts as not set. As the caller passes -1 as well, the built-in
    // 36 is the last resort.
    useSettings("*TqdManufacturingStationId*ModelingReportError.US: -1\n");
    TqdWorkflowImp workflow;
    EXPECT_TRUE(workflow.systemReportError(kUser, 1, 7061, 0, 3, 4, "e", -1, -1));
    EXPECT_EQ(posted("AddManufacturingEvent2").back().at("ManufacturingStationId"), "36");
}

TEST_F(TqdWorkflowActionsTest, CancelCoreFileOutItem)
{
    TqdWorkflowImp workflow;
    // Cancelling has to be enabled in the settings. Until then the call is refused without asking
    // the server for the items.
    EXPECT_FALSE(workflow.systemCancelCoreFileOutItem(kUser, 1, 7070, 8, 4));
    EXPECT_EQ(server->requestCount(), 0u);

    // The workflow object already exists at this point, so the switch has to be read when the
    // action is called and not only at construction.
    useSettings("*TqdClient*CancelOrderItemAvailable: yes\n");
    items(7070, itemRow(7070, 81, 8, 4, 130, 0, "") + itemRow(7070, 82, 8, 4, 130, 0) +
                    itemRow(7070, 83, 9, 4, 130, 0));
    // The items the calls choose from. Both are waiting, on the same tooth and with the same
    // attribute model; they differ only in id and product reference.
    route("GetOrderItems?OrderID=7070", answer(row("OrderItems", {{"OrderItemID", "81"},
                                                                  {"ToothID", "8"},
                                                                  {"AttributeModelID", "4"},
                                                                  {"ManufacturingOperationStatusID", "0"},
                                                                  {"ProductReference", "35010"}}) +
                                               row("OrderItems", {{"OrderItemID", "82"},
                                                                  {"ToothID", "8"},
                                                                  {"AttributeModelID", "4"},
                                                                  {"ManufacturingOperationStatusID", "0"},
                                                                  {"ProductReference", "36000"}})));
    // The user decides which product is cancelled: the ordinary user gets item 82 with reference
    // 36000, the special user name below gets item 81 with reference 35010.
    EXPECT_TRUE(workflow.systemCancelCoreFileOutItem(kUser, 1, 7070, 8, 4));
    EXPECT_EQ(posted("CancelOrderItem").back(),
              (Form{{"OrderItemID", "82"},
                    {"Comment", "Cancel from TqdWorkflowImp::systemCancelOrderItem"},
                    {"OperatorToken", kUser}}));
    EXPECT_TRUE(workflow.systemCancelCoreFileOutItem("*SELVIK*", 1, 7070, 8, 4));
    EXPECT_EQ(posted("CancelOrderItem").back().at("OrderItemID"), "81");
    // No item of tooth 9 is in the answer, so there is nothing to cancel.
    EXPECT_FALSE(workflow.systemCancelCoreFileOutItem(kUser, 1, 7070, 9, 4));
    EXPECT_TRUE(logged(
        "ERROR TqdWorkflowImp::systemCancelCoreFileOutItem FAILED! - cannot find CFO for this case and "
        "tooth combination."));
}

TEST_F(TqdWorkflowActionsTest, QuickChangeAndMaterialReview)
{
    TqdWorkflowImp workflow;
    // Item 91 is cancelled (-9) and skipped. Of the two abutments left, the first one, 92,
    // represents the order in the quick change.
    items(7080, itemRow(7080, 91, 8, 1, 103, -9) + itemRow(7080, 92, 9, 1, 103, 0) +
                    itemRow(7080, 93, 10, 1, 103, 0));
    EXPECT_TRUE(workflow.systemChangeJobTypeToSIH(kUser, 1, 7080));
    EXPECT_EQ(posted("QuickChangeOrderLine").back().at("OrderItemID"), "92");
    // The only item has attribute model 8, which is not taken for an abutment.
    items(7081, itemRow(7081, 94, 8, 8, 103, 0));
    EXPECT_FALSE(workflow.systemChangeJobTypeToSIH(kUser, 1, 7081));
    EXPECT_TRUE(logged(
        "ERROR TqdWorkflowImp::systemChangeJobTypeToSIH: have not found any abutments to do a quick change"));

    // The last argument, 9, is sent as the control code, together with control code type 4. The
    // whole order goes in one event.
    EXPECT_TRUE(workflow.systemMrb(7080, kUser, 1, 9));
    EXPECT_EQ(posted("AddManufacturingEvent2").back(), event2Form(2, 7080, 120, 9, 4, "", -1, true));
    // Counted from the posts already sent, so the very next one fails whatever came before it in
    // this test.
    failedPosts = {postCount + 1};
    // After the failed order event the items at workstation 3, operation 124, would be next. The
    // only item of order 7081 is at 103, so nothing is left to try and the result is false.
    EXPECT_FALSE(workflow.systemMrb(7081, kUser, 3, 9));
    EXPECT_TRUE(logged("INFO TqdWorkflowImp::systemMrb: order level placing in MRB failed, item level will "
                       "be attempted..."));
    EXPECT_TRUE(
        logged("INFO TqdWorkflowImp::systemMrb: no order items to place in MRB found, returning failure"));
}

} // namespace
} // namespace test
} // namespace KTV
