/*
 * Sends the editor's concrete commands over a bus and checks what comes back to the sender.
 * Commands with a status take it from the handler's returned pair, or turn an exception thrown by
 * the handler into a single "Error" message; other commands let the exception pass through send.
 * Results travel back in the command's succeeded and messages members, or through variables the
 * command refers to. The tests therefore register a handler, build a command, send it and then
 * inspect the command or those variables.
 */
#include "editor/base/ExportCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/RenderCommand.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/base/UpdateComponentViewsCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/ClockThroughToMachiningCommand.h"
#include "editor/caseeditor/ExportCaseCommand.h"
#include "editor/caseeditor/ExportForConusStructureCommand.h"
#include "editor/caseeditor/HoldForImageApprovalCommand.h"
#include "editor/caseeditor/ReExportCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <typeinfo>

using brandel::CommandManager;
using brandel::StatusPair;

namespace
{
// It does not derive from std::exception, so a handler for that base does not catch it.
struct NotStandard
{
};

// Many handlers here capture a test's locals by reference, while the bus lives until the fixture
// is destroyed. Commands must therefore be sent from within the test body.
class EditorCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override { bus = std::make_unique<CommandManager>("commandManager"); }
    void TearDown() override { CommandManager::setCurrent(nullptr); }
    std::unique_ptr<CommandManager> bus;
};

// A row pairs an exception with the message the command should carry. A null expectedText means
// the exception's own what() text, which for these types is left to the library and so cannot be
// written down here.
struct Thrower
{
    const char* name;
    std::function<void()> raise;
    const char* expectedText;
};

const std::vector<Thrower>& throwers()
{
    // The last three rows differ from the rest. Types derived from runtime_error and logic_error,
    // such as range_error and out_of_range, keep their text, but the two base types thrown
    // directly yield "unknown exception" just like a type outside the standard hierarchy. The
    // table is static, so references to its rows stay valid in the handlers that capture them.
    static const std::vector<Thrower> all = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, nullptr},
        {"bad_cast", [] { throw std::bad_cast(); }, nullptr},
        {"bad_any_cast", [] { throw boost::bad_any_cast(); }, nullptr},
        {"bad_exception", [] { throw std::bad_exception(); }, nullptr},
        {"bad_typeid", [] { throw std::bad_typeid(); }, nullptr},
        {"invalid_argument", [] { throw std::invalid_argument("bad argument"); }, "bad argument"},
        {"length_error", [] { throw std::length_error("too long"); }, "too long"},
        {"out_of_range", [] { throw std::out_of_range("out of range"); }, "out of range"},
        {"overflow_error", [] { throw std::overflow_error("overflow"); }, "overflow"},
        {"range_error", [] { throw std::range_error("range"); }, "range"},
        {"underflow_error", [] { throw std::underflow_error("underflow"); }, "underflow"},
        {"runtime_error", [] { throw std::runtime_error("runtime"); }, "unknown exception"},
        {"logic_error", [] { throw std::logic_error("logic"); }, "unknown exception"},
        {"non-standard", [] { throw NotStandard(); }, "unknown exception"},
    };
    return all;
}
} // namespace

TEST_F(EditorCommandsTest, StatusCommandsTurnEachExceptionIntoAnErrorMessage)
{
    for (const Thrower& t : throwers())
    {
        // Registering the same pair in the next round replaces this handler, so each round meets
        // its own row.
        bus->registerHandler<brandel::GetPropertyCommand>("editor",
                                                          [&t](const std::string&, boost::any&) -> StatusPair
                                                          {
                                                              // This always throws, so the return below is not
                                                              // reached. The explicit return type still gives the
                                                              // lambda the signature that a status command
                                                              // expects.
                                                              t.raise();
                                                              return {true, {"Normal", ""}};
                                                          });
        bus->registerHandler<brandel::SaveCaseCommand>("editor",
                                                       [&t]() -> StatusPair
                                                       {
                                                           t.raise();
                                                           return {true, {"Normal", ""}};
                                                       });
        // The listed standard exceptions keep their own text; bad_any_cast is a bad_cast.
        std::string expected = t.expectedText ? t.expectedText : "";
        if (!t.expectedText)
        {
            try
            {
                // The exception is raised once more, outside the bus, just to learn its text. The
                // rows with a null text all derive from std::exception, so the catch below covers
                // them.
                t.raise();
            }
            catch (const std::exception& e)
            {
                expected = e.what();
            }
        }
        const std::string key = "IsCaseLoaded";
        boost::any out;
        brandel::GetPropertyCommand query(key, out);
        bus->send(query, "editor");
        EXPECT_FALSE(query.succeeded) << t.name;
        // Asserted rather than expected, because the lines that follow index the first message.
        ASSERT_EQ(query.messages.size(), 1u) << t.name;
        EXPECT_EQ(query.messages[0].first, "Error") << t.name;
        EXPECT_EQ(query.messages[0].second, expected) << t.name;

        // The same row goes through a command without arguments, to show that the conversion does
        // not depend on the command's parameters.
        brandel::SaveCaseCommand save;
        bus->send(save, "editor");
        EXPECT_FALSE(save.succeeded) << t.name;
        ASSERT_EQ(save.messages.size(), 1u) << t.name;
        EXPECT_EQ(save.messages[0], std::make_pair(std::string("Error"), expected)) << t.name;
    }
}

TEST_F(EditorCommandsTest, StatusCommandTakesTheHandlersAnswer)
{
    bus->registerHandler<brandel::SaveCaseCommand>("editor",
                                                   []() -> StatusPair {
                                                       return {false, {"Error", "disk full"}};
                                                   });
    brandel::SaveCaseCommand save;
    bus->send(save, "editor");
    EXPECT_FALSE(save.succeeded);
    // The handler's pair becomes the single message unchanged. Failure here is an ordinary answer
    // and needs no exception.
    EXPECT_EQ(save.messages, (std::vector<std::pair<std::string, std::string>>{{"Error", "disk full"}}));
}

TEST_F(EditorCommandsTest, StatusCommandSignatureMismatchReachesTheSender)
{
    // The wrapped function returns nothing where a StatusPair is expected, so unwrapping it fails.
    // This bad_any_cast leaves send, whereas the same exception thrown inside a handler becomes an
    // "Error" message, as the first test shows. A wrong registration is thus not mistaken for a
    // failed operation.
    bus->registerHandler(CommandManager::typeName<brandel::SaveCaseCommand>(), "editor",
                         boost::any(boost::function<void()>([] {})));
    brandel::SaveCaseCommand save;
    EXPECT_THROW(bus->send(save, "editor"), boost::bad_any_cast);
}

TEST_F(EditorCommandsTest, UnansweredQueryKeepsItsDefaults)
{
    const std::string key = "ActiveToothNumber";
    boost::any out = std::string("untouched");
    brandel::GetPropertyCommand query(key, out);
    bus->send(query, "nobody");
    // Success is the initial value, so a query nobody answered looks like one that went well. A
    // sender who must know the difference has to look at the output variable, which keeps its old
    // content.
    EXPECT_TRUE(query.succeeded);
    EXPECT_TRUE(query.messages.empty());
    EXPECT_EQ(boost::any_cast<std::string>(out), "untouched");
}

TEST_F(EditorCommandsTest, NotifyEventDeliversAnEmptyPayload)
{
    // Starting from false makes the test fail when the handler is not called at all, not just when
    // a payload arrives.
    bool empty = false;
    bus->registerHandler<brandel::NotifyEventCommand>(
        "Pelko", [&](const std::string&, const boost::any& payload) { empty = payload.empty(); });
    brandel::NotifyEventCommand event("SolverEnd");
    bus->broadcast(event);
    EXPECT_TRUE(empty);
}

TEST_F(EditorCommandsTest, SetPropertyHandlerGetsACopyOfTheValue)
{
    // The handler takes the value by value, so assigning 99 changes its own copy and the command
    // still holds 8.
    bus->registerHandler<brandel::SetPropertyCommand>("editor", [](const std::string&, boost::any value)
                                                      { value = 99; });
    brandel::SetPropertyCommand command("ActiveToothNumber", 8);
    bus->send(command, "editor");
    EXPECT_EQ(boost::any_cast<int>(command.value), 8);
}

TEST_F(EditorCommandsTest, SingleNameConstructorsMakeOneElementLists)
{
    brandel::RenderCommand render("MainSceneManager", true);
    // The constructor taking one name fills the same list that the handler receives, so a handler
    // deals with a list even for a single scene manager.
    EXPECT_EQ(render.sceneManagerNames, std::vector<std::string>{"MainSceneManager"});
    EXPECT_TRUE(render.repaint);
    brandel::UpdateComponentViewsCommand update("ViewControlSceneManager", "");
    EXPECT_EQ(update.sceneManagerNames, std::vector<std::string>{"ViewControlSceneManager"});
}

TEST_F(EditorCommandsTest, TimedCommandStillStopsItsTimerWhenTheHandlerThrows)
{
    bus->registerHandler<brandel::RenderCommand>("editor", [](const std::vector<std::string>&, bool)
                                                 { throw std::runtime_error("no window"); });
    brandel::RenderCommand render("MainSceneManager", false);
    // The exception reaches the sender as it was thrown, without being turned into a message.
    EXPECT_THROW(bus->send(render, "editor"), std::runtime_error);
    bool ran = false;
    bus->registerHandler<brandel::RenderCommand>("editor",
                                                 [&](const std::vector<std::string>&, bool) { ran = true; });
    // The very same command object is sent again after the failure, now to a replaced handler,
    // which shows that the throw did not leave it unusable.
    bus->send(render, "editor");
    EXPECT_TRUE(ran);
}

TEST_F(EditorCommandsTest, ProductWorkflowCommandsDeliverTheirArgumentsAndCarryTheStatus)
{
    std::vector<std::string> calls;
    // The five handlers write to one list, so a single comparison below checks the arguments and
    // the order of delivery.
    bus->registerHandler<brandel::ExportCaseCommand>("editor",
                                                     [&](brandel::ExportUiProp options)
                                                     {
                                                         calls.push_back(
                                                             "export " + std::to_string(options.caseNumber) +
                                                             "/" + std::to_string(options.toothNumber));
                                                     });
    bus->registerHandler<brandel::ExportForConusStructureCommand>("editor",
                                                                  [&] { calls.push_back("conus"); });
    bus->registerHandler<brandel::ReExportCommand>(
        "editor",
        [&](int caseNumber, const std::vector<int>& teeth, bool flag) -> StatusPair
        {
            // Only the number of teeth is recorded, so the list {8, 9} with the flag off reads
            // "reexport 1234 2 off".
            calls.push_back("reexport " + std::to_string(caseNumber) + " " + std::to_string(teeth.size()) +
                            (flag ? " on" : " off"));
            return {false, {"Error", "Invalid export manager.\nProblem Case."}};
        });
    bus->registerHandler<brandel::HoldForImageApprovalCommand>(
        "editor",
        [&](const int& caseNumber) -> StatusPair
        {
            calls.push_back("hold " + std::to_string(caseNumber));
            return {true, {"Normal", "Case was put on image approval hold."}};
        });
    bus->registerHandler<brandel::ClockThroughToMachiningCommand>(
        "editor",
        [&](const int& caseNumber, const std::vector<int>& teeth) -> StatusPair
        {
            // Logged before the throw, so the call appears in the list although the handler never
            // returns a status.
            calls.push_back("clock " + std::to_string(caseNumber) + " " + std::to_string(teeth.size()));
            throw std::out_of_range("no such tooth");
        });

    brandel::ExportUiProp options;
    options.caseNumber = 1234;
    options.toothNumber = 8;
    brandel::ExportCaseCommand exportCase(options);
    bus->send(exportCase, "editor");
    brandel::ExportForConusStructureCommand conus;
    bus->send(conus, "editor");
    brandel::ReExportCommand reExport(1234, {8, 9}, false);
    bus->send(reExport, "editor");
    brandel::HoldForImageApprovalCommand hold(1234);
    bus->send(hold, "editor");
    brandel::ClockThroughToMachiningCommand clock(1234, {8, 9, 10});
    bus->send(clock, "editor");

    EXPECT_EQ(calls, (std::vector<std::string>{"export 1234/8", "conus", "reexport 1234 2 off", "hold 1234",
                                               "clock 1234 3"}));
    using Messages = std::vector<std::pair<std::string, std::string>>;
    // Three outcomes side by side: a returned failure, a returned success, and an exception. The
    // last keeps its text because out_of_range is one of the recognised types.
    EXPECT_FALSE(reExport.succeeded);
    EXPECT_EQ(reExport.messages, (Messages{{"Error", "Invalid export manager.\nProblem Case."}}));
    EXPECT_TRUE(hold.succeeded);
    EXPECT_EQ(hold.messages, (Messages{{"Normal", "Case was put on image approval hold."}}));
    EXPECT_FALSE(clock.succeeded);
    EXPECT_EQ(clock.messages, (Messages{{"Error", "no such tooth"}}));
}

TEST_F(EditorCommandsTest, ExportCommandHandlerWorksOnTheSendersItems)
{
    // The handler receives the list by reference and the value as its own copy. The cast to int
    // matches the 14 given to the constructor.
    bus->registerHandler<brandel::ExportCommand>(
        "exportManager",
        [](brandel::ExportCommand::Items& items, boost::any value) -> StatusPair
        {
            items.emplace_back("Crown", boost::any_cast<int>(value));
            return {false, {"Error", "Export_FailedFileCreation"}};
        });
    // The command refers to this list instead of copying it, so the list has to outlive the send.
    brandel::ExportCommand::Items items = {{"Abutment", 8}};
    brandel::ExportCommand command(items, 14);
    bus->send(command, "exportManager");
    // The appended entry stays although the handler reports failure; a failed status does not
    // restore the sender's list.
    EXPECT_EQ(items, (brandel::ExportCommand::Items{{"Abutment", 8}, {"Crown", 14}}));
    EXPECT_FALSE(command.succeeded);
    EXPECT_EQ(command.messages,
              (std::vector<std::pair<std::string, std::string>>{{"Error", "Export_FailedFileCreation"}}));
}
