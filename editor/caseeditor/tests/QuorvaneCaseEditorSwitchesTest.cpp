// The product case editor's switches, history steps, display handlers and crown model switching on
// a generated case opened through the bus.
#include "editor/caseeditor/tests/QuorvaneCaseEditorRoutingTest.h"

#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/SessionData.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/MirroredCastComponent.h"
#include "editor/case/UpperCastComponent.h"

#include <string>
#include <vector>

namespace
{

using namespace KTV;
using KTV::test::ProductCaseTest;

// Drives the editor's switches, undo and redo, export manager, mirrored casts and crown models,
// and judges them by state and by the events they send. The fixture listens on the bus and stores
// event names in order of arrival. A test clears that list, performs one step and then counts
// "SolverStart" to learn how often the step solved, or looks for "SolverEnd" as the closing event.
// Heat map, morphing and texture mode are process-wide, so teardown resets them for the next test.
// Tests of the anatomical crown must allow it before they open the case.
class QuorvaneCaseEditorSwitches : public ProductCaseTest
{
protected:
    void SetUp() override
    {
        // The base setup comes first, as it creates the editor. The handler captures this fixture,
        // so it must not stay on the bus longer than the fixture lives.
        ProductCaseTest::SetUp();
        // The front end's window hears the events.
        bus.registerHandler<brandel::NotifyEventCommand>(
            "Pelko", [this](const std::string& name, const boost::any&) { events.push_back(name); });
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the listener goes first, then the switches, and the base
        // teardown comes last.
        bus.unregisterHandler<brandel::NotifyEventCommand>("Pelko");
        KTV::crownHeatMapShown = false;
        KTV::morphCrownShape = false;
        KTV::textureEditMode = -1;
        ProductCaseTest::TearDown();
    }
    int count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
    double fossaHeight() { return boost::any_cast<double>(readTooth("Crown.FossaHeight")); }

    // Grows from SetUp onward, including what opening the case sends, so a test clears it before
    // the step it wants to observe.
    std::vector<std::string> events;
};

} // namespace

// Works on the switches without opening a case, so these keys must not depend on one.
TEST_F(QuorvaneCaseEditorSwitches, TextureAndHeatMapKeysSetTheProcessWideSwitches)
{
    struct Row
    {
        const char* key;
        bool value;
        bool heatMap;
        bool morph;
        int mode;
    };
    // The rows run in order and build on one another. The heat map row expects mode -1 because the
    // smoothing row before it, written with false, has left texture editing off.
    const Row rows[] = {
        {"IncreaseTextureHeight", true, true, false, 1},  {"IncreaseTextureHeight", false, false, false, -1},
        {"LowerTextureHeight", true, true, false, 2},     {"SmoothTextureHeight", true, true, false, 0},
        {"SmoothTextureHeight", false, false, false, -1}, {"CrownHeatMap", true, true, false, -1}};
    for (const Row& row : rows)
    {
        // Turned on again for each row, so that finding it off afterwards shows that this row's
        // write ended it.
        KTV::morphCrownShape = true;
        write(row.key, row.value);
        EXPECT_EQ(KTV::crownHeatMapShown.load(), row.heatMap) << row.key << " " << row.value;
        EXPECT_EQ(KTV::textureEditMode.load(), row.mode) << row.key << " " << row.value;
        // The heat map key is the exception that leaves morphing on, so its row's morph value is
        // not compared.
        if (std::string(row.key) != "CrownHeatMap")
            EXPECT_EQ(KTV::morphCrownShape.load(), row.morph) << row.key << " ends shape morphing";
        else
            EXPECT_TRUE(KTV::morphCrownShape.load()) << "the heat map leaves morphing alone";
    }
}

TEST_F(QuorvaneCaseEditorSwitches, UndoSolvesAndRedoOnlyNotifies)
{
    open();
    dropDesignRules();
    // Records three steps with indexes 0 to 2 and leaves the history at index 2. The count of 3
    // asserted below also means that the history was empty before.
    for (double height : {1.5, 2.5, 3.5})
        writeTooth("Crown.FossaHeight", height);
    brandel::SessionData& session = brandel::SessionData::getInstance();
    ASSERT_EQ(session.getHistorySize(), 3);
    ASSERT_EQ(session.getHistoryIndex(), 2);

    events.clear();
    // Goes from index 2 to 1, so the height reads 2.5, the value of the second step. The number of
    // solves is left open, but "SolverEnd" must come last.
    editor->undo();
    EXPECT_EQ(session.getHistoryIndex(), 1);
    EXPECT_DOUBLE_EQ(fossaHeight(), 2.5) << "the second step is restored";
    EXPECT_GE(count("SolverStart"), 1) << "undo solves";
    EXPECT_EQ(events.back(), "SolverEnd");

    events.clear();
    // Back to index 2 and 3.5. The whole event list is compared, so a single "SolverStart" would
    // fail the test.
    editor->redo();
    EXPECT_EQ(session.getHistoryIndex(), 2);
    EXPECT_DOUBLE_EQ(fossaHeight(), 3.5) << "the third step is applied again";
    EXPECT_EQ(events, std::vector<std::string>{"SolverEnd"}) << "redo does not solve";
}

TEST_F(QuorvaneCaseEditorSwitches, UndoOnAnEmptyHistoryStillSolvesAndNotifies)
{
    open();
    brandel::SessionData::getInstance().clearHistory();
    // There is no step to go back to, yet the listener must still get its "SolverEnd", so an early
    // return on an empty history would break the test.
    editor->undo();
    EXPECT_GE(count("SolverStart"), 1);
    EXPECT_EQ(events.back(), "SolverEnd");
    events.clear();
    editor->redo();
    EXPECT_EQ(events, std::vector<std::string>{"SolverEnd"});
}

TEST_F(QuorvaneCaseEditorSwitches, ASecondExportManagerReplacesTheFirstOnTheBus)
{
    open();
    editor->createExportManager();
    // The second manager takes over from the first under the same name. If removing the old one
    // also took the new one's handlers away, "ExportTeeth" would come back empty, as it does
    // without a manager.
    editor->createExportManager();
    EXPECT_TRUE(boost::any_cast<bool>(read("ExportManagerExists")));
    boost::any teeth = read("ExportTeeth");
    EXPECT_FALSE(teeth.empty()) << "the live manager answers under its name";
}

TEST_F(QuorvaneCaseEditorSwitches, MirroredCastsStayHiddenWhileTheMirroredCastSwitchIsOff)
{
    open();
    auto* upper = editor->getUpperCast();
    auto* lower = editor->getLowerCast();
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // The mirrored casts must exist for the test to mean something: they are there but hidden, and
    // the checks below dereference them.
    ASSERT_NE(upper->findMirroredCast(), nullptr);
    ASSERT_NE(lower->findMirroredCast(), nullptr);
    write("CDToolsEnabled", true);
    EXPECT_FALSE(upper->findMirroredCast()->isShown());
    EXPECT_FALSE(lower->findMirroredCast()->isShown());
    // Changing the transparency must not bring the cast into view as a side effect.
    writeTooth("MirroredCast.Transparency", 0.4, 5);
    EXPECT_FALSE(upper->findMirroredCast()->isShown());
}

TEST_F(QuorvaneCaseEditorSwitches, AnatomicalCrownSwitchesEveryCrownAndBack)
{
    allowAnatomicalCrowns();
    open();
    CrownComp* crown = editor->getActiveCrown();
    ASSERT_NE(crown, nullptr);
    ASSERT_NE(crown->getModel(), nullptr);
    // The crown needs a partner model to switch to; without one the writes below would have
    // nothing to change to.
    ASSERT_NE(crown->getModel()->partner, nullptr) << "the crown has both models";
    // Off first, then on: whatever model the case opened with, the second write is a real change.
    write("AnatomicalCrown", false);
    EXPECT_FALSE(crown->isAnatomical());
    EXPECT_FALSE(boost::any_cast<bool>(read("AnatomicalCrown")));
    write("AnatomicalCrown", true);
    EXPECT_TRUE(crown->isAnatomical());
    EXPECT_TRUE(boost::any_cast<bool>(read("AnatomicalCrown")));
}

TEST_F(QuorvaneCaseEditorSwitches, TheDefaultSettingChoosesTheCrownModel)
{
    allowAnatomicalCrowns();
    open();
    CrownComp* crown = editor->getActiveCrown();
    ASSERT_NE(crown, nullptr);
    // The sequence no, yes, no crosses in both directions, so the setting has to be read afresh at
    // each call and not remembered from the first.
    for (const char* setting : {"no", "yes", "no"})
    {
        ASSERT_EQ(Config::overrideItem("AnatomicalCrownModel", "Default", setting), 0);
        editor->applyAnatomicalCrownDefault();
        EXPECT_EQ(crown->isAnatomical(), std::string(setting) == "yes") << setting;
    }
}

TEST_F(QuorvaneCaseEditorSwitches, StretchModeOffResetsTheStretchAndSolvesOncePerStatisticalCrown)
{
    allowAnatomicalCrowns();
    open();
    // Needed before the cast below: the active model is an LSMCrown while the crown is anatomical.
    write("AnatomicalCrown", true);
    auto* model = dynamic_cast<LSMCrown*>(editor->getActiveCrown()->getModel());
    ASSERT_NE(model, nullptr);
    write("AnatomicalCrownStretchMode", true);
    EXPECT_TRUE(model->stretchChanged);
    EXPECT_TRUE(boost::any_cast<bool>(read("AnatomicalCrownStretchMode")));
    for (int axis = 0; axis < 3; ++axis)
    {
        // Gives factors 1.5, 2.5, 3.5 and offsets 0.5, 1.5, 2.5, none of them neutral, so the 1.0
        // and 0.0 found later must come from the reset.
        model->stretchFactors[axis] = 1.5 + axis;
        model->stretchOffsets[axis] = 0.5 + axis;
    }
    events.clear();
    write("AnatomicalCrownStretchMode", false);
    EXPECT_EQ(count("SolverStart"), 1);
    EXPECT_TRUE(model->stretchChanged);
    EXPECT_FALSE(boost::any_cast<bool>(read("AnatomicalCrownStretchMode")));
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_DOUBLE_EQ(model->stretchFactors[axis], 1.0);
        EXPECT_DOUBLE_EQ(model->stretchOffsets[axis], 0.0);
    }
    // Off was already set, so the change flag must drop to false; it marks a change made by the
    // last write, not that stretching was ever used.
    write("AnatomicalCrownStretchMode", false);
    EXPECT_FALSE(model->stretchChanged) << "the same mode again is no change";
}

TEST_F(QuorvaneCaseEditorSwitches, SnapMarginSolvesPerCrownButLeavesASuperstructureBridgeAlone)
{
    allowAnatomicalCrowns();
    open();
    write("AnatomicalCrown", true);
    auto* model = dynamic_cast<LSMCrown*>(editor->getActiveCrown()->getModel());
    ASSERT_NE(model, nullptr);
    const bool before = model->morphingOn;

    // The order is a superstructure bridge through the product switch.
    ASSERT_EQ(Config::overrideItem("QuorvaneSuprastructureBridge", "Enable", "yes"), 0);
    // The order's answers are kept once worked out, so they must be cleared after a change of the
    // setting or the old answer would still decide.
    DetermineMaterial::clearAnswers();
    events.clear();
    // Writes the opposite of the present value, so an option that was taken over would show.
    write("AnatomicalCrownSnapMargin", !before);
    EXPECT_EQ(model->morphingOn, before) << "a superstructure bridge keeps its option";
    EXPECT_EQ(count("SolverStart"), 0) << "and is not solved";

    ASSERT_EQ(Config::overrideItem("QuorvaneSuprastructureBridge", "Enable", "no"), 0);
    DetermineMaterial::clearAnswers();
    // The same write again with the bridge switch off. The events are not cleared in between, so
    // the count of 1 below covers both writes.
    write("AnatomicalCrownSnapMargin", !before);
    EXPECT_EQ(model->morphingOn, !before);
    EXPECT_EQ(boost::any_cast<bool>(read("AnatomicalCrownSnapMargin")), !before);
    EXPECT_EQ(count("SolverStart"), 1);
}

TEST_F(QuorvaneCaseEditorSwitches, TheTemplateGoesToTheActiveStatisticalCrown)
{
    allowAnatomicalCrowns();
    open();
    write("AnatomicalCrown", true);
    auto* model = dynamic_cast<LSMCrown*>(editor->getActiveCrown()->getModel());
    ASSERT_NE(model, nullptr);
    const int current = model->getModelMode();
    write("AnatomicalCrownTemplate", 0);
    EXPECT_EQ(boost::any_cast<int>(read("AnatomicalCrownTemplate")), current) << "0 changes nothing";
    // A template of the same group as the current one is taken.
    const int other = current >= 1 && current <= 3 ? (current % 3) + 1 : current + 1;
    // Within 1 to 3 the choice goes round: 1 gives 2, 2 gives 3 and 3 gives 1. Outside that range
    // it is the next number, so it differs from the current one in either case.
    write("AnatomicalCrownTemplate", other);
    EXPECT_EQ(boost::any_cast<int>(read("AnatomicalCrownTemplate")), other);
    // The statistical model is kept as the partner while the crown is on its standard model, so it
    // can still be asked for its template.
    write("AnatomicalCrown", false);
    write("AnatomicalCrownTemplate", current);
    EXPECT_EQ(model->getModelMode(), other) << "a crown on its standard model is left alone";
}

TEST_F(QuorvaneCaseEditorSwitches, BindingTheContralateralPairRecordsTheRefreshAndTheBindOnTheActiveUnit)
{
    open();
    dropDesignRules();
    ASSERT_NE(editor->getActiveCrown(), nullptr);
    brandel::SessionData& session = brandel::SessionData::getInstance();
    for (bool bind : {true, false})
    {
        // The unit's refresh solves and records like every unit update, then the bind is recorded.
        const int steps = session.getHistorySize();
        // Adds two steps for binding and two for releasing, so a history of n steps grows to n + 2
        // and then n + 4.
        write("BindContralateralPair", bind);
        EXPECT_EQ(session.getHistorySize(), steps + 2) << bind;
    }
    EXPECT_FALSE(boost::any_cast<bool>(read("BindContralateralPair")));
    // A tooth without a unit refreshes nothing.
    const int steps = session.getHistorySize();
    // Tooth 1 has no unit in this case, so the refresh must return without solving into the
    // history.
    editor->refreshToothUnit(1);
    EXPECT_EQ(session.getHistorySize(), steps);
}
