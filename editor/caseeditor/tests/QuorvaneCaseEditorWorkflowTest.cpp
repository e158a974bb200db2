// The product editor's image-approval hold and clock-through against the workflow-server
// implementation on the fake workflow service; the designer is the login of the case's first
// "FINALIZE" timing, read by the SQL Server process-timing back end from SQLite (the XML-file back end
// keeps no logins).

#include "TempFolder.h"
#include "data/orders/OrderNumberText.h"
#include "data/production/UserClock.h"
#include "data/tests/support/MsSqlOnSqlite.h"
#include "data/tests/support/ProcessTimingTable.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "workflow/tests/WorkflowServiceFixture.h"

#include <algorithm>
#include <functional>

namespace KTV
{
namespace test
{
namespace
{

// One error text for each step of the hold: release, claim and the hold itself. The tests compare
// them whole, so wording and line breaks both count.
const std::string kHoldRelease =
    "There was a failure removing ADC from a case.\nAs a result, the case was not "
    "placed on hold for image approval.\nTry adding hold manually in TQD.";
const std::string kHoldClaim =
    "There was a failure restoring original ADT ownership for a case.\nAs a result, "
    "the case was not placed on hold for image approval.\nTry adding hold manually "
    "in TQD.";
const std::string kHoldFailed = "There was a failure placing hold.\nTry adding hold manually in TQD.";

// Fixture that lets one editor talk to two fakes: the workflow service, whose requests are
// recorded, and a SQLite file that stands in for the process-timing database. order() tells the
// service which order a case has, finalizedBy() adds a timing row that names its designer, and
// postsMade() and posted() then show what a call of the editor sent. The order of SetUp matters,
// because the connection managers are tied to the facility under which they are first made.
class QuorvaneCaseEditorWorkflow : public WorkflowServiceTest
{
protected:
    // The configuration text makes "ann" the current user. The expectations below compare that
    // login with the designer's to tell whether a case must be handed back first.
    QuorvaneCaseEditorWorkflow() : WorkflowServiceTest("*Workflow*ADTName: ann\n") {}

    void SetUp() override
    {
        // The connection managers live for the process with the facility of the test that made them
        // first, and take only pools named for the facility of the moment: both are the program's
        // "SE" here, the service's "US" in the tests. Made here first, they take the environment
        // the generated-case suites of this program use, so their default pools keep one name.
        {
            // The two values hold for this inner block. They have to be gone before
            // WorkflowServiceTest::SetUp runs, as the service side works under its own facility.
            ScopedEnv programEnvironment{"QUORVANE_ENV", "test"};
            ScopedEnv programFacility{"QUORVANE_FACILITY", "SE"};
            BusinessConnectionManager::getInstance();
            DesignConnectionManager::getInstance();
        }
        BusinessConnectionManager::releaseInstance();
        DesignConnectionManager::releaseInstance();
        WorkflowServiceTest::SetUp();
        route("CheckTQDUser", "<boolean>true</boolean>");
        registerMsSqlOnSqlite();
        // The table is made through the plain SQLite driver, while the design pool added below
        // opens the same file through MsSqlOnSqlite. The temporary connection is gone at the end
        // of this statement.
        createProcessTimingTable(
            *odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + database()));
        {
            // The same facility is set again, because the managers made above accept pools named
            // for it. Without it the two pools added in this block would not be taken.
            ScopedEnv programFacility{"QUORVANE_FACILITY", "SE"};
            usePool(server->url("/TqdService"));
            DesignConnectionManager* design = DesignConnectionManager::getInstance();
            design->addPools(design->getDefaultPoolName() +
                             ".url=DRIVER={MsSqlOnSqlite};Database=" + database() + "\n");
            DesignConnectionManager::releaseInstance();
        }
        bus = std::make_unique<brandel::CommandManager>("Bus");
        editor = std::make_unique<brandel::QuorvaneCaseEditor>("QuorvaneCaseEditor");
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp: the editor goes while its bus still exists, and
        // the current manager is then cleared so that the next test does not start with this one.
        editor.reset();
        bus.reset();
        brandel::CommandManager::setCurrent(nullptr);
        DesignConnectionManager::releaseInstance();
        WorkflowServiceTest::TearDown();
    }

    // The order of the case, at the modelling operation where the designer's claim looks for it.
    void order(int caseNumber, int orderId)
    {
        // The service is asked with a reference of ten digits, so 4101 becomes "0000004101". A
        // case number that is not negative has at most ten digits, which keeps the subtraction
        // from wrapping.
        const std::string number = std::to_string(caseNumber);
        route("GetOrderIDFromReference?OrderReference=" + std::string(10 - number.size(), '0') + number,
              "<int>" + std::to_string(orderId) + "</int>");
        // This route carries no order number, so it describes the order of the latest call. A test
        // with several cases has to call order() again before each hold.
        route("GetItemsForManufacturingOperation",
              answer(row("OrdersForManufacturingOperation", {{"OrderID", std::to_string(orderId)}})));
    }
    // A "FINALIZE" timing of the case clocked by the user, with its transaction number.
    void finalizedBy(int caseNumber, const std::string& user, int transaction)
    {
        auto connection = odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + database());
        auto insert = connection->prepareStatement(
            "INSERT INTO ozt_process_timing VALUES (?, ?, '', ?, ?, 0, 0, 1, ?, 'US', '1')");
        insert->setInt(1, transaction);
        // The display name "dora Person" differs from the login "dora" bound as the fifth value. A
        // reader that took the wrong column would put the display name into the claim and fail the
        // test.
        insert->setString(2, user + " Person");
        insert->setString(3, toCoNum(caseNumber));
        insert->setString(4, UserClock::getStepName(28));
        insert->setString(5, user);
        insert->executeUpdate();
    }
    std::string database() const { return timings.file("timings.db"); }
    // The POST operations in the order they reached the service, from the request numbered from.
    std::vector<std::string> postsMade(std::size_t from = 0) const
    {
        std::vector<std::string> names;
        const std::vector<std::string> lines = sent();
        // rfind with position 0 can match at the start of the line alone, which makes it a prefix
        // test, and substr(5) drops "POST ". Passing the number of requests sent so far as from
        // leaves out the posts of earlier calls; a from at or past the end gives an empty list.
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind("POST ", 0) == 0)
                names.push_back(lines[i].substr(5));
        return names;
    }

    TempFolder timings{"QuorvaneCaseEditorWorkflow"};
    std::unique_ptr<brandel::CommandManager> bus;
    std::unique_ptr<brandel::QuorvaneCaseEditor> editor;
};

const brandel::StatusPair kHeld{true, {"Normal", "Case was put on image approval hold."}};

// The designer on record is "ann", who is also the current user, so there is nothing to release or
// claim. The exact list of posts proves that the hold is sent alone.
TEST_F(QuorvaneCaseEditorWorkflow, HoldByTheRecordedDesignerOnlyPutsTheCaseOnHold)
{
    order(4101, 7101);
    finalizedBy(4101, "ann", 5);
    EXPECT_EQ(editor->holdForImageApproval(4101), kHeld);
    EXPECT_EQ(postsMade(), (std::vector<std::string>{"AddOrderOnHoldReason"}));
    // The size is asserted before the entries are indexed, since operator[] on an empty vector is
    // undefined.
    ASSERT_EQ(posted("AddOrderOnHoldReason").size(), 1u);
    EXPECT_EQ(posted("AddOrderOnHoldReason")[0].at("OperatorToken"), "ann");
    EXPECT_EQ(posted("AddOrderOnHoldReason")[0].at("Comment"), "hold from ZPR via Finalize");
    EXPECT_EQ(posted("AddOrderOnHoldReason")[0].at("OrderID"), "7101");
    EXPECT_EQ(posted("AddOrderOnHoldReason")[0].at("OnHoldReasonID"), "1") << "the image-approval reason";
}

// The designer is the user with the lowest transaction number and not the one inserted first:
// "eve" is stored first with 9, "dora" second with 4, and the claim must go to "dora". The release
// and the hold stay with the current user, "ann".
TEST_F(QuorvaneCaseEditorWorkflow, HoldByAnotherUserHandsTheCaseBackToTheDesignerFirst)
{
    order(4102, 7102);
    finalizedBy(4102, "eve", 9);
    finalizedBy(4102, "dora", 4);
    LogCapture steps("morvane.brandel.quorvane.quorvanecaseeditor");
    EXPECT_EQ(editor->holdForImageApproval(4102), kHeld);
    EXPECT_EQ(steps.messages(),
              (std::vector<std::string>{"Image approval release of order 4102 for user \"ann\": done",
                                        "Image approval claim of order 4102 for user \"dora\": done",
                                        "Image approval hold of order 4102 for user \"ann\": done"}));
    const std::vector<std::string> posts = postsMade();
    // A name that was not posted gives posts.size(), which is greater than the position of any
    // name present. The .at(0) reads further down throw for a missing operation, so the
    // comparisons together with them prove both presence and order.
    const auto at = [&](const std::string& name)
    { return std::find(posts.begin(), posts.end(), name) - posts.begin(); };
    EXPECT_LT(at("RemoveOrderADTOperator3"), at("UpdateOrderADTOperator3"))
        << ::testing::PrintToString(posts);
    EXPECT_LT(at("UpdateOrderADTOperator3"), at("AddOrderOnHoldReason")) << ::testing::PrintToString(posts);
    EXPECT_EQ(posted("RemoveOrderADTOperator3").at(0).at("OperatorToken"), "ann") << "released by the user";
    EXPECT_EQ(posted("UpdateOrderADTOperator3").at(0).at("OperatorToken"), "dora") << "the first finalizer";
    EXPECT_EQ(posted("AddOrderOnHoldReason").at(0).at("OperatorToken"), "ann");
    EXPECT_EQ(posted("AddOrderOnHoldReason").at(0).at("OnHoldReasonID"), "1");
    EXPECT_EQ(posted("AddOrderOnHoldReason").at(0).at("Comment"), "hold from ZPR via Finalize");
}

// With no timing the designer's login is empty and so differs from "ann". The hold therefore takes
// the long way through release, pause and claim, and succeeds although the claim carries an empty
// operator.
TEST_F(QuorvaneCaseEditorWorkflow, HoldWithoutAFinalizeTimingClaimsForAnEmptyName)
{
    order(4103, 7103);
    EXPECT_EQ(editor->holdForImageApproval(4103), kHeld);
    EXPECT_EQ(postsMade(), (std::vector<std::string>{"RemoveOrderADTOperator3", "PauseStopItemOperation",
                                                     "UpdateOrderADTOperator3", "AddOrderOnHoldReason"}));
    EXPECT_EQ(posted("RemoveOrderADTOperator3").at(0).at("OperatorToken"), "ann");
    EXPECT_EQ(posted("UpdateOrderADTOperator3").at(0).at("OperatorToken"), "") << "the claim for nobody";
}

// The rows go backwards through the hold, from its last step to its first. In the second row the
// hold would still be refused, but the claim fails before it is reached; in the third the release
// fails before both. Reordering the rows would give them the wrong error.
TEST_F(QuorvaneCaseEditorWorkflow, EachFailingStepGivesItsErrorAndStopsTheHold)
{
    struct Row
    {
        const char* what;
        int caseNumber;
        std::function<void()> fail;
        std::string text;
        std::vector<std::string> posts;
    };
    const std::vector<Row> rows{
        // Each failure stays routed: the later rows fail at an earlier step.
        {"hold refused",
         4106,
         [this] { route("AddOrderOnHoldReason", "<r/>", "500 Internal Server Error"); },
         kHoldFailed,
         {"RemoveOrderADTOperator3", "PauseStopItemOperation", "UpdateOrderADTOperator3",
          "AddOrderOnHoldReason"}},
        {"claim refused: the order is not at the designer's operation",
         4105,
         [this]
         {
             // The service lists order 1 here while the case has order 11105. The claim ends in
             // its error although UpdateOrderADTOperator3 has been posted by then, which is why
             // that operation is among the expected posts.
             route("GetItemsForManufacturingOperation",
                   answer(row("OrdersForManufacturingOperation", {{"OrderID", "1"}})));
         },
         kHoldClaim,
         {"RemoveOrderADTOperator3", "PauseStopItemOperation", "UpdateOrderADTOperator3"}},
        {"release refused",
         4104,
         [this] { route("RemoveOrderADTOperator3", "<r/>", "500 Internal Server Error"); },
         kHoldRelease,
         {"RemoveOrderADTOperator3"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The order id follows from the case, 7000 + 4106 = 11106 for the first row, so every row
        // has an order of its own. The case number also serves as the transaction number, which
        // keeps those distinct too.
        order(row.caseNumber, 7000 + row.caseNumber);
        finalizedBy(row.caseNumber, "dora", row.caseNumber);
        // The failure is routed after order(), because order() routes
        // GetItemsForManufacturingOperation as well and would undo the failure of the claim row.
        row.fail();
        // Counted just before the hold, so that postsMade(from) leaves out the posts of the rows
        // before.
        const std::size_t from = sent().size();
        EXPECT_EQ(editor->holdForImageApproval(row.caseNumber),
                  (brandel::StatusPair{false, {"Error", row.text}}));
        EXPECT_EQ(postsMade(from), row.posts);
    }
}

// Each tooth adds one line to the text in the order given, and a single failure turns the whole
// result to false with "Error". For {8, 9} tooth 8 has an item and succeeds, tooth 9 has none and
// fails.
TEST_F(QuorvaneCaseEditorWorkflow, ClockThroughTriesEveryToothAndReportsEachOnItsLine)
{
    order(1234, 7201);
    // An item of tooth 8 at the modelling operation; none of tooth 9.
    route("GetOrderItemAbutmentDataFromReference2?OrderReference=0000001234&ToothID=8",
          answer(row("OrderItemsByAttributeModel", {{"OrderItemID", "81"},
                                                    {"ToothID", "8"},
                                                    {"ManufacturingOperationID", "103"},
                                                    {"ManufacturingOperationStatusID", "0"}})));
    EXPECT_EQ(
        editor->clockThroughToMachining(1234, {8, 9}),
        (brandel::StatusPair{false,
                             {"Error", "Case/tooth 1234/8 success during clock-through to machining.\n"
                                       "Case/tooth 1234/9 failure during clock-through to machining.\n"}}));
    // Tooth 9 now comes first and fails, yet the line of tooth 8 still follows. The inner second
    // is the text beside the severity.
    EXPECT_EQ(editor->clockThroughToMachining(1234, {9, 8}).second.second,
              "Case/tooth 1234/9 failure during clock-through to machining.\n"
              "Case/tooth 1234/8 success during clock-through to machining.\n")
        << "a failure does not stop the later teeth";
    EXPECT_EQ(editor->clockThroughToMachining(1234, {8}),
              (brandel::StatusPair{
                  true, {"Normal", "Case/tooth 1234/8 success during clock-through to machining.\n"}}));
}

// An empty list of teeth does not mean nothing to do: the order as a whole is moved with a single
// event that carries the order id, 7301, in place of an item id.
TEST_F(QuorvaneCaseEditorWorkflow, ClockThroughWithoutTeethReleasesTheWholeOrder)
{
    order(4301, 7301);
    EXPECT_EQ(editor->clockThroughToMachining(4301, {}),
              (brandel::StatusPair{true, {"Normal", "Case was clocked-through to machining."}}));
    ASSERT_EQ(posted("AddManufacturingEvent2").size(), 1u);
    EXPECT_EQ(posted("AddManufacturingEvent2")[0].at("ItemType"), "2") << "the order";
    EXPECT_EQ(posted("AddManufacturingEvent2")[0].at("ID"), "7301");
    EXPECT_EQ(posted("AddManufacturingEvent2")[0].at("OperatorToken"), "ann");

    // Switched on after the successful call, so the same order and the same empty list now give
    // the failure text and the difference lies in the service alone.
    failAll = true;
    EXPECT_EQ(editor->clockThroughToMachining(4301, {}),
              (brandel::StatusPair{false, {"Error", "Failure during case clocking-through to machining."}}));
}

} // namespace
} // namespace test
} // namespace KTV
