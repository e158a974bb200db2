/*
 * Exercises the command bus: registering handlers, sending to one receiver, broadcasting to all
 * receivers of a type, and replacing the bus. A handler is found by the pair of exact command type
 * and receiver name, and most tests record calls by letting handlers append to the fixture's log.
 * Constructing a bus makes it the current one, so tests that create a second bus have to mind
 * which one is current and which one the fixture owns. The later tests change registrations from
 * inside handlers and from another thread. The compile-time checks at the end fix which arguments
 * a query command accepts.
 */
#include "editor/bus/CommandManager.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/SetPropertyCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

using brandel::CommandManager;
using brandel::NotifyEventCommand;

namespace
{
// A subclass is a command type of its own on the bus.
class SpecialNotifyCommand : public NotifyEventCommand
{
public:
    using NotifyEventCommand::NotifyEventCommand;
};

// The handlers made by listen keep a pointer to the fixture and write to its log, so the bus is
// destroyed in TearDown while the log still exists.
class CommandManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { bus = std::make_unique<CommandManager>("commandManager"); }
    void TearDown() override
    {
        // The current pointer is cleared before the bus goes, so it does not refer to a destroyed
        // bus in between.
        CommandManager::setCurrent(nullptr);
        bus.reset();
    }

    // Registers a NotifyEventCommand handler that appends the receiver's name to the log.
    void listen(const std::string& receiver)
    {
        // The receiver name is captured by value because the handler outlives this call and its
        // parameter.
        bus->registerHandler<NotifyEventCommand>(
            receiver, [this, receiver](const std::string&, const boost::any&) { log.push_back(receiver); });
    }

    std::unique_ptr<CommandManager> bus;
    std::vector<std::string> log;
};
} // namespace

TEST_F(CommandManagerTest, ConstructionMakesTheBusCurrent)
{
    EXPECT_EQ(CommandManager::current(), bus.get());
    CommandManager second("second");
    EXPECT_EQ(CommandManager::current(), &second);
    // The second bus is a local that dies when the test ends, so the fixture's bus is made current
    // again first.
    CommandManager::setCurrent(bus.get());
}

TEST_F(CommandManagerTest, BroadcastReachesReceiversInByteOrderOnce)
{
    const std::vector<std::string> names = {"b",  "Pelko", "CaseModel", "a",
                                            "ab", "",      "Z",         "MainSceneManager"};
    for (const std::string& name : names)
        listen(name);
    NotifyEventCommand event("SolverStart");
    bus->broadcast(event);
    // Plain byte order: the empty name comes first, capitals precede lower case, so "Z" is before
    // "a", and a prefix precedes the longer name, so "a" is before "ab". The registration order
    // has no influence.
    const std::vector<std::string> expected = {"",   "CaseModel", "MainSceneManager", "Pelko", "Z", "a",
                                               "ab", "b"};
    EXPECT_EQ(log, expected);
}

TEST_F(CommandManagerTest, SendReachesOnlyTheNamedReceiverOfTheExactType)
{
    listen("Pelko");
    listen("Other");
    struct Case
    {
        bool special;
        const char* receiver;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false, "Pelko", {"Pelko"}}, {false, "Nobody", {}}, {true, "Pelko", {}}, // a subclass is another type
    };
    for (const Case& c : cases)
    {
        // The log belongs to the fixture and would otherwise carry the calls of the previous row
        // into this comparison.
        log.clear();
        if (c.special)
        {
            SpecialNotifyCommand event("x");
            bus->send(event, c.receiver);
        }
        else
        {
            NotifyEventCommand event("x");
            bus->send(event, c.receiver);
        }
        EXPECT_EQ(log, c.expected) << c.receiver << " special " << c.special;
    }
}

TEST_F(CommandManagerTest, BaseHandlerIsNotCalledForSubclassAndTheOtherWayRound)
{
    int special = 0;
    bus->registerHandler<SpecialNotifyCommand>("r",
                                               [&](const std::string&, const boost::any&) { ++special; });
    // The type has no handler of its own here, so the broadcast finds nobody and the counter stays
    // 0. A subclass event sent to a base handler is the third row of the preceding test.
    NotifyEventCommand plain("x");
    bus->broadcast(plain);
    EXPECT_EQ(special, 0);
    SpecialNotifyCommand derived("x");
    bus->broadcast(derived);
    EXPECT_EQ(special, 1);
}

TEST_F(CommandManagerTest, UnknownTypeOrReceiverLeavesOutputAsConstructed)
{
    const std::string component = "ToothUnit";
    const std::string key = "Crown.Height.Scale";
    boost::any out = 7;
    brandel::GetComponentPropertyCommand query(component, 8, key, out);
    // The first two calls meet a bus with no handler for this type; the send to "Nobody" below
    // meets a known type with an unknown receiver. None of the three throws or touches the output,
    // which still holds the int 7.
    bus->send(query, "CaseModel");
    bus->broadcast(query);
    bus->registerHandler<brandel::GetComponentPropertyCommand>(
        "CaseModel", [](const std::string&, int, const std::string&, boost::any& o) { o = 1.0; });
    bus->send(query, "Nobody");
    EXPECT_EQ(boost::any_cast<int>(out), 7);
    bus->send(query, "CaseModel");
    // The query writes through a reference to the caller's variable, and the handler replaces the
    // whole value, so its type changes from int to double as well.
    EXPECT_EQ(boost::any_cast<double>(out), 1.0);
}

TEST_F(CommandManagerTest, RegisteringAPairAgainKeepsOnlyTheSecondHandler)
{
    auto first = std::make_shared<int>(0);
    std::weak_ptr<int> firstAlive = first;
    bus->registerHandler<NotifyEventCommand>("r",
                                             [first](const std::string&, const boost::any&) { ++*first; });
    // From here on the stored handler's capture is the sole owner of the counter, so the weak
    // pointer expires exactly when that handler is destroyed.
    first.reset();
    int second = 0;
    bus->registerHandler<NotifyEventCommand>("r", [&](const std::string&, const boost::any&) { ++second; });
    EXPECT_TRUE(firstAlive.expired()) << "the replaced handler is destroyed";
    NotifyEventCommand event("x");
    bus->send(event, "r");
    EXPECT_EQ(second, 1);
}

TEST_F(CommandManagerTest, UnregisteringUnknownPairsDoesNothing)
{
    listen("r");
    // Three kinds of miss are covered: a receiver that was never registered, an unknown type name,
    // and a pair that has already been removed by the call before.
    bus->unregisterHandler<NotifyEventCommand>("never");
    bus->unregisterHandler("no such type", "r");
    bus->unregisterHandler<NotifyEventCommand>("r");
    bus->unregisterHandler<NotifyEventCommand>("r");
    NotifyEventCommand event("x");
    bus->broadcast(event);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(bus->receivers(CommandManager::typeName<NotifyEventCommand>()).empty());
}

TEST_F(CommandManagerTest, HandlerThatUnregistersItselfDuringSendCompletes)
{
    std::string seen;
    // The handler removes its own registration and then still uses its captures and its argument.
    // That works only if the bus keeps the function object alive until the call returns, so do not
    // make send call through a bare reference into the table.
    bus->registerHandler<NotifyEventCommand>("self",
                                             [&](const std::string& name, const boost::any&)
                                             {
                                                 bus->unregisterHandler<NotifyEventCommand>("self");
                                                 seen = name; // the handler object is still alive here
                                             });
    NotifyEventCommand event("CommandHistoryChanged");
    bus->send(event, "self");
    EXPECT_EQ(seen, "CommandHistoryChanged");
}

TEST_F(CommandManagerTest, UnregisteringDuringBroadcastSkipsRemovedReceivers)
{
    // "a" removes "b" and "c" removes itself; the walk must not touch removed entries.
    bus->registerHandler<NotifyEventCommand>("a",
                                             [&](const std::string&, const boost::any&)
                                             {
                                                 log.push_back("a");
                                                 bus->unregisterHandler<NotifyEventCommand>("b");
                                                 // This name sorts between "c" and "e", so a walk
                                                 // that followed the live table would reach it.
                                                 listen("d-added-late");
                                             });
    listen("b");
    bus->registerHandler<NotifyEventCommand>("c",
                                             [&](const std::string&, const boost::any&)
                                             {
                                                 log.push_back("c");
                                                 bus->unregisterHandler<NotifyEventCommand>("c");
                                             });
    listen("e");
    NotifyEventCommand event("x");
    bus->broadcast(event);
    // "b" is missing because "a" removed it before its turn, and the late receiver is missing
    // because it joined after the broadcast began. "c" removes itself and the walk still goes on
    // to "e".
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "e"}));
}

TEST_F(CommandManagerTest, WrongHandlerSignatureGivesBadAnyCastToTheSender)
{
    // This overload takes an already wrapped function, so nothing compares its signature at
    // registration. The mismatch shows when a command is delivered.
    bus->registerHandler(CommandManager::typeName<NotifyEventCommand>(), "wrong",
                         boost::any(boost::function<void(int)>([](int) {})));
    // The name sorts after "wrong", so the broadcast meets the failing handler first; an earlier
    // name would have been logged.
    listen("z-later");
    NotifyEventCommand event("x");
    EXPECT_THROW(bus->send(event, "wrong"), boost::bad_any_cast);
    EXPECT_THROW(bus->broadcast(event), boost::bad_any_cast);
    EXPECT_TRUE(log.empty()) << "receivers after the failing one are not called";
}

TEST_F(CommandManagerTest, EmptyHandlerFunctionGivesBadFunctionCall)
{
    // Registering an empty function is accepted, and the error appears at the call.
    bus->registerHandler<NotifyEventCommand>("empty", NotifyEventCommand::Handler());
    NotifyEventCommand event("x");
    EXPECT_THROW(bus->send(event, "empty"), boost::bad_function_call);
}

TEST_F(CommandManagerTest, NewBusReachesOnlyReceiversRegisteredOnIt)
{
    listen("old");
    // Construction makes the replacement current, so the registration and the broadcast below go
    // to it, while "old" stays registered on the fixture's bus and hears nothing.
    auto replacement = std::make_unique<CommandManager>("commandManager");
    CommandManager::current()->registerHandler<NotifyEventCommand>(
        "new", [this](const std::string&, const boost::any&) { log.push_back("new"); });
    NotifyEventCommand event("x");
    CommandManager::current()->broadcast(event);
    EXPECT_EQ(log, std::vector<std::string>{"new"});
    // The fixture takes ownership so that the current bus lives until TearDown has cleared the
    // pointer to it.
    bus = std::move(replacement);
}

TEST_F(CommandManagerTest, ConcurrentSendsWhileReceiversComeAndGo)
{
    std::atomic<int> calls{0};
    // Relaxed order is enough for a pure counter: the total is read after the sender threads are
    // joined, and the joins make their increments visible.
    bus->registerHandler<brandel::SetPropertyCommand>("editor", [&](const std::string&, boost::any)
                                                      { calls.fetch_add(1, std::memory_order_relaxed); });
    std::atomic<bool> stop{false};
    std::thread churn(
        [&]
        {
            for (int i = 0; !stop.load(); ++i)
            {
                // The seven names tool0 to tool6 come and go for the same command type, but
                // "editor" is never removed, so no send may miss its handler.
                const std::string name = "tool" + std::to_string(i % 7);
                bus->registerHandler<brandel::SetPropertyCommand>(name,
                                                                  [](const std::string&, boost::any) {});
                bus->unregisterHandler<brandel::SetPropertyCommand>(name);
            }
        });
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back(
            [&]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    // Each thread builds its own command, so the bus and the handler's counter are
                    // what the threads share.
                    brandel::SetPropertyCommand command("key", i);
                    bus->send(command, "editor");
                }
            });
    for (std::thread& sender : senders)
        sender.join();
    // The flag is set after the senders finish, to keep registrations changing while they run, and
    // before the join, since the loop has no other end.
    stop = true;
    churn.join();
    EXPECT_EQ(calls.load(), 4 * 2000);
}

// The command holds its name and key by reference: temporaries would dangle by the time it is sent.
static_assert(!std::is_constructible_v<brandel::GetComponentPropertyCommand, const char*, int, const char*,
                                       boost::any&>);
// A plain std::string type argument stands for a temporary, so here the key alone makes the
// construction invalid.
static_assert(!std::is_constructible_v<brandel::GetComponentPropertyCommand, const std::string&, int,
                                       std::string, boost::any&>);
// The counterpart with named strings must compile; otherwise the two checks above could pass
// merely because no such constructor exists.
static_assert(std::is_constructible_v<brandel::GetComponentPropertyCommand, const std::string&, int,
                                      const std::string&, boost::any&>);
