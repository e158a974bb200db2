/*
 * Runs client commands against the fixture's local server and checks both directions of the
 * exchange. One test compares the recorded POST, with its path, content type and decoded form
 * fields, against a table of cases; the other varies the server's answer and checks whether the
 * command throws, and with what message. The server, the service address and the answer's body and
 * status come from the shared fixture, so a changed body or status stays in force until it is set
 * again.
 */
#include "tqd/TqdClientCommands.h"
#include "tqd/tests/TqdTestSupport.h"

namespace KTV
{
namespace test
{
namespace
{

using TqdClientCommandsTest = TqdFixture;
using Fields = std::map<std::string, std::string>;

// The path is given without the service prefix, which the loop adds. Fields is a map of the
// complete form, so a missing or an extra field fails the case, while the order of the fields is
// not checked.
struct CommandCase
{
    const char* path;
    std::function<void(const std::string& url)> run;
    Fields fields;
};

TEST_F(TqdClientCommandsTest, EachCommandPostsItsFieldsToItsPath)
{
    const std::vector<CommandCase> cases = {
        {"/AddManufacturingEvent",
         [](const std::string& url)
         {
             TqdClientAddManufacturingEventCmd command(url);
             // The ampersand and the equals sign in the last value are also the form's separators,
             // so they must be escaped to arrive as one field. The -1 and the empty comment are
             // sent like other values, not left out.
             command.setParameters(1, 77, 5, "jo doe", -1, 3, true, "", "a&b=c");
             command.execute();
         },
         {{"ItemType", "1"},
          {"ID", "77"},
          {"ManufacturingStationId", "5"},
          {"OperatorToken", "jo doe"},
          {"MachineId", "-1"},
          {"ControlCodeId", "3"},
          {"Rework", "True"},
          {"Comment", ""},
          {"ProcessData", "a&b=c"}}},
        {"/AddManufacturingEvent2",
         [](const std::string& url)
         {
             TqdClientAddManufacturingEvent2Cmd command(url);
             command.setParameters(2, 12, 6, "op", 4, 0, 9, "c", "", -1, false);
             command.execute();
         },
         {{"ItemType", "2"},
          {"ID", "12"},
          {"ManufacturingStationId", "6"},
          {"OperatorToken", "op"},
          {"MachineId", "4"},
          {"ControlCodeId", "0"},
          {"ControlCodeType", "9"},
          {"Comment", "c"},
          {"ProcessData", ""},
          {"MoveToManufacturingOperationID", "-1"},
          {"MoveCompleteOrder", "False"}}},
        {"/AddOrderComment",
         [](const std::string& url)
         {
             TqdClientAddOrderCommentCmd command(url);
             // This flag travels as lower-case "true", while Rework, ForceUpdate and Append in
             // other commands travel as "True". The comparison is case-sensitive, so the two
             // spellings must not be unified.
             command.setParameters(3, "op", "new one", true);
             command.execute();
         },
         {{"OrderID", "3"}, {"OperatorToken", "op"}, {"Comment", "new one"}, {"SetAsNewComment", "true"}}},
        {"/AddOrderOnHoldComment",
         [](const std::string& url)
         {
             TqdClientAddOrderOnHoldCommentCmd command(url);
             command.setParameters(3, 8, "held", "op", -1, false);
             command.execute();
         },
         {{"OrderID", "3"},
          {"OrderOnHoldReasonID", "8"},
          {"Comment", "held"},
          {"OperatorToken", "op"},
          {"OnHoldDispositionID", "-1"},
          {"SetAsNewComment", "false"}}},
        {"/AddOrderOnHoldReason",
         [](const std::string& url)
         {
             TqdClientAddOrderOnHoldReasonCmd command(url);
             command.setParameters(3, 2, "op", "rescan");
             command.execute();
         },
         {{"OrderID", "3"}, {"OnHoldReasonID", "2"}, {"OperatorToken", "op"}, {"Comment", "rescan"}}},
        {"/CancelOrderItem",
         [](const std::string& url)
         {
             TqdClientCancelOrderItemCmd command(url);
             command.setParameters(41, "gone", "op");
             command.execute();
         },
         {{"OrderItemID", "41"}, {"Comment", "gone"}, {"OperatorToken", "op"}}},
        {"/RemoveOrderADTOperator3",
         [](const std::string& url)
         {
             TqdClientRemoveOrderAdtOperatorCmd command(url);
             command.setParameters(3, "op", "", 103);
             command.execute();
         },
         {{"OrderID", "3"}, {"OperatorToken", "op"}, {"Comment", ""}, {"ManufacturingOperationID", "103"}}},
        {"/UpdateAbutmentExportData",
         [](const std::string& url)
         {
             TqdClientUpdateAbutmentExportDataCmd command(url);
             command.setParameters(41, "export", "op", "r7", 15);
             command.execute();
         },
         {{"OrderItemID", "41"},
          {"Comment", "export"},
          {"OperatorToken", "op"},
          {"AbutmentExportRevision", "r7"},
          {"AbutmentExportValueID", "15"}}},
        {"/UpdateOrderADTOperator3",
         [](const std::string& url)
         {
             TqdClientUpdateOrderAdtOperatorCmd command(url);
             command.setParameters(3, "op", true, "claim", 103);
             command.execute();
         },
         {{"OrderID", "3"},
          {"OperatorToken", "op"},
          {"ForceUpdate", "True"},
          {"Comment", "claim"},
          {"ManufacturingOperationID", "103"}}},
        {"/UpdateOrderProductionNotes",
         [](const std::string& url)
         {
             TqdClientUpdateOrderProductionNotesCmd command(url);
             // The line break has to survive the form encoding unchanged.
             command.setParameters(3, "note\nsecond", "op", true);
             command.execute();
         },
         {{"OrderID", "3"},
          {"ProductionNotes", "note\nsecond"},
          {"OperatorToken", "op"},
          {"Append", "True"}}},
        {"/RemoveNewOrderComments",
         [](const std::string& url)
         {
             TqdClientRemoveNewOrderCommentsCmd command(url);
             command.setParameters(3, "op", "read");
             command.execute();
         },
         {{"OrderID", "3"}, {"OperatorToken", "op"}, {"Comment", "read"}}},
        {"/PauseStopItemOperation",
         [](const std::string& url)
         {
             TqdClientPauseStopItemOperationCmd command(url);
             command.setParameters("Stop", 6, 1, 41, "", "op");
             command.execute();
         },
         {{"Command", "Stop"},
          {"ManufacturingStationId", "6"},
          {"ItemType", "1"},
          {"ID", "41"},
          {"Comment", ""},
          {"OperatorToken", "op"}}},
        {"/QuickChangeOrderLine",
         [](const std::string& url)
         {
             TqdClientChangeOrderTypeToSIHCmd command(url);
             // The caller gives the item and the operator; the attribute, its new value and the
             // comment are supplied by the command itself.
             command.setParameters(41, "op");
             command.execute();
         },
         {{"OrderItemID", "41"},
          {"OperatorToken", "op"},
          {"AttributeID", "SDIMG"},
          {"NewAttributeValue", "HC"},
          {"Comment", "ZPR: order type change to 'Send Images, Hold"}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const CommandCase& c = cases[i];
        SCOPED_TRACE(c.path);
        ASSERT_NO_THROW(c.run(serviceUrl()));
        // Counting i + 1 requests shows that each command sends exactly one, and that back() below
        // is the one just sent. ASSERT ends the test at the first mismatch, since later counts
        // would be off as well.
        ASSERT_EQ(server->requestCount(), i + 1);
        const orderserver::RecordedRequest request = server->requests().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, std::string("/TqdService") + c.path);
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(formFields(request.body), c.fields);
    }
}

TEST_F(TqdClientCommandsTest, AnswersDecideSuccess)
{
    // Builds a new command on each call with the same parameters, so the steps below differ only
    // in the body and status set before it runs.
    auto run = [this]
    {
        TqdClientCancelOrderItemCmd command(serviceUrl());
        command.setParameters(41, "", "op");
        command.execute();
    };
    // A warning lets the command succeed and is printed.
    body = "<r><warning type=\"protocol\">slow</warning></r>";
    EXPECT_EQ(printed(run), "Tqd protocol warning: slow\n");
    // An error element fails it, whatever the status.
    body = "<r><error type=\"server\">locked</error></r>";
    EXPECT_EQ(messageOf(run), "TqdClient parsing error: Tqd server error: locked");
    status = "500 Internal Server Error";
    // The body still has the error element. The same message under status 500 shows that the
    // element is reported in preference to the status.
    EXPECT_EQ(messageOf(run), "TqdClient parsing error: Tqd server error: locked");
    // A failing status without an error element is no success either.
    body = "<r/>";
    // The status is still 500 from the step above; with no error element to report, the message
    // names the status.
    EXPECT_EQ(messageOf(run), "Tqd command failed with HTTP status 500");
    // Success is not tied to status 200. messageOf gives "no exception" when the call returns
    // normally.
    status = "201 Created";
    body = "<boolean>true</boolean>";
    EXPECT_EQ(messageOf(run), "no exception");
}

} // namespace
} // namespace test
} // namespace KTV
