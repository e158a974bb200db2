#include "editor/bus/CommandHistory.h"
#include "editor/bus/Command.h"
#include "editor/bus/MacroCmd.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using KTV::Command;
using KTV::CommandHistory;
using KTV::MacroCmd;

namespace
{
// Test targets stand in for components: the dispatcher casts the opaque pointer back.
struct FakeTarget
{
    std::string name;
    std::vector<std::string>* log;
    bool throws = false;
};

// The result is an opaque handle: no Component exists behind it, so code under test may pass it
// around but must not use it as one. It becomes usable again when dispatchToFake casts it back.
brandel::Component* asComponent(FakeTarget& target)
{
    return reinterpret_cast<brandel::Component*>(&target);
}

void dispatchToFake(brandel::Component& target, Command& command, bool undo)
{
    FakeTarget& fake = reinterpret_cast<FakeTarget&>(target);
    // This comes before the log write, so a throwing target leaves no line behind.
    if (fake.throws)
        throw std::runtime_error("target failed");
    fake.log->push_back((undo ? "undo " : "do ") + fake.name + " " + std::to_string(command.typeId()));
}

// A child that fails while it runs.
class FailingCmd : public Command
{
public:
    explicit FailingCmd(std::vector<std::string>* log, bool fails) : m_log(log), m_fails(fails) {}
    // Failure is signalled through the failed flag, not by an exception. The log line is written
    // first, so a failing child is still visible as "fail".
    void doExecute() override
    {
        m_log->push_back(m_fails ? "fail" : "ok");
        if (m_fails)
            failed = true;
    }

private:
    std::vector<std::string>* m_log;
    bool m_fails;
};

// A command that tells which of a series it is.
class NumberedCmd : public Command
{
public:
    explicit NumberedCmd(int number) : number(number) {}
    // The override keeps a clone a NumberedCmd with its own number, which the unchecked cast in
    // numberOf relies on.
    Command* clone() const override
    {
        auto* copy = new NumberedCmd(number);
        copyInto(*copy);
        return copy;
    }
    int number;
};

// The cast is not checked, so pass only commands that were added as NumberedCmd, and never null.
int numberOf(Command* command)
{
    return static_cast<NumberedCmd*>(command)->number;
}

class CommandHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override { KTV::setCommandTargetDispatch(&dispatchToFake); }
    void TearDown() override { KTV::setCommandTargetDispatch(nullptr); }
    std::vector<std::string> log;
};
} // namespace

TEST_F(CommandHistoryTest, CommandWithoutTargetsDoesNothingAndIsNotUndoable)
{
    Command command;
    command.doExecute();
    command.undo();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(command.isUndoable());
    EXPECT_EQ(command.describe(), "BasicCommand: xxx to be done");
}

TEST_F(CommandHistoryTest, ExecuteAndUndoWalkTargetsInOrder)
{
    FakeTarget a{"a", &log}, b{"b", &log};
    Command command({asComponent(a), asComponent(b)});
    command.execute();
    command.undo();
    // Undo walks the targets forward as well: a comes before b in both halves, not reversed.
    EXPECT_EQ(log, (std::vector<std::string>{"do a 9152", "do b 9152", "undo a 9152", "undo b 9152"}));
    EXPECT_TRUE(command.isUndoable());
}

TEST_F(CommandHistoryTest, RunTurnsStandardExceptionsIntoStatusEight)
{
    FakeTarget bad{"bad", &log, true};
    Command command({asComponent(bad)});
    testing::internal::CaptureStdout();
    EXPECT_EQ(command.run(), 8);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "target failed\n");
    // The same command lets the exception through when execute is called directly; run is the call
    // that converts it.
    EXPECT_THROW(command.execute(), std::runtime_error);
}

TEST_F(CommandHistoryTest, ParametersAreCreatedOnFirstSetAndReplaced)
{
    Command command;
    EXPECT_EQ(command.getParameter(3), nullptr);
    int first = 1, second = 2;
    command.setParameter(3, &first);
    command.setParameter(3, &second);
    EXPECT_EQ(command.getParameter(3), &second);
    EXPECT_EQ(command.getParameter(4), nullptr);
}

TEST_F(CommandHistoryTest, CloneCopiesTargetsAndParametersIndependently)
{
    FakeTarget a{"a", &log}, b{"b", &log};
    int value = 5;
    Command source({asComponent(a), asComponent(b)});
    source.setParameter(1, &value);
    {
        // The caller owns the clone. The inner block destroys it before the source's parameter is
        // looked up again.
        std::unique_ptr<Command> copy(source.clone());
        EXPECT_NE(copy.get(), &source);
        EXPECT_EQ(copy->typeId(), 9152);
        EXPECT_EQ(copy->getTargets(), source.getTargets());
        EXPECT_EQ(copy->getParameter(1), &value);
    }
    EXPECT_EQ(source.getParameter(1), &value) << "deleting the clone leaves the source's map";
}

TEST_F(CommandHistoryTest, MacroStopsAtTheFirstFailingChild)
{
    FailingCmd p(&log, false), q(&log, true), r(&log, false);
    MacroCmd macro(&p, &q, &r);
    macro.doExecute();
    // Two lines for three children: q fails, so r is not run.
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "fail"}));
    EXPECT_TRUE(macro.failed);
    EXPECT_FALSE(q.failed) << "markFailed clears the children's flags";
    EXPECT_TRUE(macro.isA(9152));
    EXPECT_TRUE(macro.isA(9252));
    EXPECT_EQ(macro.typeId(), 9252);
}

TEST_F(CommandHistoryTest, MacroConstructionAndAddStopAtTheFirstNull)
{
    FailingCmd p(&log, false), r(&log, false);
    MacroCmd built(&p, nullptr, &r);
    // The null ends the list, so r is left out although it is a valid pointer.
    EXPECT_EQ(built.getChildren(), std::vector<Command*>{&p});
    MacroCmd added;
    added.add(&p, nullptr, &r);
    EXPECT_EQ(added.getChildren(), std::vector<Command*>{&p});
    std::unique_ptr<Command> copy(built.clone());
    EXPECT_EQ(static_cast<MacroCmd*>(copy.get())->getChildren(), std::vector<Command*>{&p})
        << "children are shared";
}

TEST_F(CommandHistoryTest, HistoryStepsBackAndDropsUndoneStepsOnAdd)
{
    CommandHistory history;
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    history.add(NumberedCmd(1));
    EXPECT_FALSE(history.canUndo()) << "one entry: nothing to step back to";
    EXPECT_FALSE(history.canRedo());
    history.add(NumberedCmd(2));
    history.add(NumberedCmd(3));
    EXPECT_EQ(history.getCurrent(), 2);
    ASSERT_TRUE(history.canUndo());
    // The current index goes from 2 to 1, and stepBack returns the entry it lands on, number 2.
    // The next call lands on index 0, number 1.
    EXPECT_EQ(numberOf(history.stepBack()), 2);
    EXPECT_EQ(numberOf(history.stepBack()), 1);
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo());
    // With the current index at 0, adding drops the entries 2 and 3 behind it. What remains is 1
    // and 4, with 4 current at index 1.
    history.add(NumberedCmd(4));
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(numberOf(history.at(0)), 1);
    EXPECT_EQ(numberOf(history.at(1)), 4);
    EXPECT_EQ(history.getCurrent(), 1);
    EXPECT_FALSE(history.canRedo());
    history.clear();
    EXPECT_EQ(history.getCurrent(), -1);
    EXPECT_EQ(history.size(), 0);
}

TEST_F(CommandHistoryTest, MacroTextFormReadsOneNumberAndWritesNothing)
{
    MacroCmd macro;
    // Reading takes 42 and leaves the stream just after it, so the next extraction yields 7.
    std::istringstream in("42 7");
    macro.read(in);
    int next = 0;
    in >> next;
    EXPECT_EQ(next, 7);
    std::ostringstream out;
    macro.write(out);
    EXPECT_TRUE(out.str().empty());
}
