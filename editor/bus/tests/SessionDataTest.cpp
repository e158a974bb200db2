/*
 * Checks the undo history of the process-wide SessionData through a fake command that writes each
 * redo and undo call to a shared log. Every test works on the same instance, so the fixture
 * empties the history and the log before each one. The tests then compare the log, the history
 * size and the current index, which is -1 for an empty history.
 */
#include "editor/bus/SessionData.h"
#include "editor/bus/Command.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using brandel::SessionData;

namespace
{
std::vector<std::string> g_log;

// A design step that logs what it re-applies and restores.
class StepCmd : public KTV::Command
{
public:
    explicit StepCmd(std::string name) : name(std::move(name)) {}
    void doExecute() override { g_log.push_back("redo " + name); }
    void undo() override { g_log.push_back("undo " + name); }
    // The tests record temporaries that die at the end of the statement, so a later undo can only
    // reach a copy.
    Command* clone() const override
    {
        auto* copy = new StepCmd(name);
        copyInto(*copy);
        return copy;
    }
    std::string name;
};

class SessionDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SessionData::getInstance().clearHistory();
        g_log.clear();
    }
};
} // namespace

TEST_F(SessionDataTest, OneInstanceForTheProcessWithPanelDefaultsWithoutACase)
{
    SessionData& session = SessionData::getInstance();
    EXPECT_EQ(&session, &SessionData::getInstance());
    session.resetForCase(-1, -1);
    EXPECT_EQ(session.exportUiProp.caseNumber, -1);
    EXPECT_EQ(session.exportUiProp.fileFormat, "binary");
    EXPECT_EQ(session.exportUiProp.viewFileFormat, "vtk");
    EXPECT_FALSE(session.exportUiProp.srCrown);
    EXPECT_TRUE(session.exportUiProp.productionFiles);
    EXPECT_FALSE(session.exportUiProp.copingFiles);
    EXPECT_EQ(session.getHistoryIndex(), -1);
}

TEST_F(SessionDataTest, UndoRestoresThePreviousStepAndRedoReapplies)
{
    SessionData& session = SessionData::getInstance();
    session.recordCommand(StepCmd("A"));
    session.recordCommand(StepCmd("B"));
    session.recordCommand(StepCmd("C"));
    EXPECT_EQ(session.getHistoryIndex(), 2);
    session.undo();
    session.undo();
    session.undo(); // at A: nothing
    // Undo steps back one entry and calls undo() on the entry it lands on: index 2 to 1 logs "undo
    // B", 1 to 0 logs "undo A". The third call finds no earlier entry.
    EXPECT_EQ(g_log, (std::vector<std::string>{"undo B", "undo A"}));
    EXPECT_EQ(session.getHistoryIndex(), 0);
    session.redo();
    EXPECT_EQ(g_log.back(), "redo B");
    EXPECT_EQ(session.getHistoryIndex(), 1);
}

TEST_F(SessionDataTest, RecordingAfterUndoDropsTheUndoneSteps)
{
    SessionData& session = SessionData::getInstance();
    for (const char* name : {"A", "B", "C"})
        session.recordCommand(StepCmd(name));
    session.undo();
    session.undo();
    // Two undos leave the index at A, so recording D drops B and C. The history is then A, D: size
    // 2, index 1, with nothing to redo.
    session.recordCommand(StepCmd("D"));
    EXPECT_EQ(session.getHistorySize(), 2);
    EXPECT_EQ(session.getHistoryIndex(), 1);
    g_log.clear();
    session.redo();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(SessionDataTest, EmptyAndSingleEntryHistoriesIgnoreUndoAndRedo)
{
    SessionData& session = SessionData::getInstance();
    session.redo();
    session.undo();
    session.recordCommand(StepCmd("A"));
    session.undo();
    session.redo();
    EXPECT_TRUE(g_log.empty());
    session.clearHistory();
    session.clearHistory();
    EXPECT_EQ(session.getHistoryIndex(), -1);
}

TEST_F(SessionDataTest, ConcurrentRecordingKeepsEveryStep)
{
    SessionData& session = SessionData::getInstance();
    std::vector<std::thread> setters;
    for (int tooth = 0; tooth < 4; ++tooth)
        setters.emplace_back(
            [&session, tooth]
            {
                // Four threads of 250 steps make 1000 entries, the last at index 999. The order
                // between threads is not checked.
                for (int i = 0; i < 250; ++i)
                    session.recordCommand(StepCmd(std::to_string(tooth)));
            });
    for (std::thread& setter : setters)
        setter.join();
    EXPECT_EQ(session.getHistorySize(), 1000);
    EXPECT_EQ(session.getHistoryIndex(), 999);
}
