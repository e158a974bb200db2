/*
 * Tests the component commands and the helper that applies them to a tooth unit. The first tests
 * check clones, the text form and the lookup of selected rows on the commands alone. The later
 * ones run UpdateToothUnit against a small unit that keeps its parameters in one record, with a
 * solver rule that shifts a centre by 1, so the states before the edit, after it and after solving
 * can be told apart. Solver, history and current bus are process-wide, so the tests set and clear
 * them around their own objects.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/commands/BrownshiftCmd.h"
#include "components/commands/RedshiftCmd.h"
#include "components/commands/UnbrownshiftCmd.h"
#include "components/commands/UnredshiftCmd.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/ChangeDistanceCmd.h"
#include "components/commands/update/ExportCmd.h"
#include "components/commands/update/SaveRecCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/commands/update/UpdateExpressionArchCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/commands/update/UpdateToothUnit.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using KTV::Command;

namespace
{

// A minimal abutment whose overrides do nothing or return neutral values. Its validity comes from
// the inherited shift state, which the compute test switches with setShiftActive.
class Part : public KTV::AbutmentComp
{
public:
    explicit Part(int tooth) : AbutmentComp("Abutment", brandel::CaseId(7), tooth, false) {}
    int getId() const override { return getToothNumber(); }
    void setParameter(KTV::UpdateExpressionCmd&) override {}
    void afterSolve() override {}
    void configureOptimization(KTV::CSolver*, int, const KTV::SetupOptions&) override {}
    KTV::TransformParameters* getTransformParameters() override { return nullptr; }
    KTV::Point3& toLocalPoint(KTV::Point3& out, const KTV::Point3&, bool) override { return out; }
    void dbinsertParameters() override {}
    void dbselectParameters(Command&) override {}
    void dbupdateParameters() override {}
    bool parametersModifiedSinceLoading() override { return false; }
    void rememberLoadedParameters() override {}
    void dumpModifiedParameters() override {}
    void addDesignConstraints() override {}
};

// A unit whose parameter set is one record; "abutment.fl_angle" edits it, "null" restores the
// command's snapshot (also when undone).
class Unit : public KTV::ToothUnitComp
{
public:
    Unit() : ToothUnitComp("ToothUnit", brandel::CaseId(7), 8)
    {
        abutment = new Part(8);
        addChild(abutment);
    }
    // Fills the caller's object and returns that same object, so a second call with the same
    // argument overwrites the first result.
    KTV::ToothUnitParameters& getToothUnitParameters(KTV::ToothUnitParameters& out) override
    {
        out = parameters;
        return out;
    }
    // Clearing hasAbutment hides the part from callers while it remains a child of the unit.
    KTV::AbutmentComp* getAbutment() override { return hasAbutment ? abutment : nullptr; }
    // Keys other than the two handled here leave the parameters unchanged.
    void setParameter(KTV::UpdateExpressionCmd& command) override
    {
        std::string key;
        double value = 0.0;
        getParameterEntry(command, key, value);
        if (key == KTV::UpdateExpressionCmd::snapshotExpression)
            parameters = command.getParameters();
        else if (key == "abutment.fl_angle")
            parameters.abutmentTransform.setAngleFl(value);
    }
    // Takes the snapshot whatever the key is, so undoing an edit command restores a whole
    // parameter set and not a single value.
    void handleUndoEvent(Command& command) override
    {
        if (auto* expression = dynamic_cast<KTV::UpdateExpressionCmd*>(&command))
            parameters = expression->getParameters();
    }
    double angle() const { return parameters.abutmentTransform.getAngleFl(); }

    // Public so that the solver rule and the tests can read and change the parameters without a
    // command.
    KTV::ToothUnitParameters parameters;
    Part* abutment;
    bool hasAbutment = true;
};

// Moves the unit's centre when solved, when asked to.
class MovingRule : public KTV::Constraint
{
public:
    // With moves false the rule still takes part in solving but changes nothing, which gives the
    // case of a solve without effect.
    MovingRule(Unit& unit, bool moves) : Constraint("Moving"), m_unit(unit), m_moves(moves) {}
    void init(brandel::Component*, brandel::Component*) override {}
    // The rule declares itself for no component; the tests attach it to the unit with
    // addUnchecked.
    bool isFor(brandel::Component*) override { return false; }
    void solve() override
    {
        // Adding 1 instead of setting a fixed value makes the centre count the solves: after two
        // of them it is 2.
        if (m_moves)
            m_unit.parameters.abutmentTransform.setCenterMd(
                m_unit.parameters.abutmentTransform.getCenterMd() + 1);
    }

private:
    Unit& m_unit;
    bool m_moves;
};

// Records the names of broadcast events in order of arrival. The handler keeps a pointer to this
// object, so an instance must stay where it was built.
struct Events
{
    explicit Events() : bus("Bus")
    {
        bus.registerHandler<brandel::NotifyEventCommand>(
            "Recorder", [this](const std::string& event, const boost::any&) { names.push_back(event); });
    }
    // Runs before the bus member is destroyed, so the current bus never points to a dead object.
    ~Events() { brandel::CommandManager::setCurrent(nullptr); }
    brandel::CommandManager bus;
    std::vector<std::string> names;
};

} // namespace

// Clones one command of each class through the base pointer, first checking what they have in
// common and then the fields that each class adds.
TEST(ComponentCommands, ClonesKeepClassTargetsAndFields)
{
    Unit unit;
    const Command::Targets targets{&unit};
    KTV::UpdateExpressionCmd expression(targets, "margin.fl_angle", 12.5);
    KTV::ToothUnitParameters snapshot;
    // The mode serves as a marker here: 3 in the snapshot and 5 in the unit map below show which
    // set a clone has carried over.
    snapshot.abutmentMode = 3;
    expression.setParameters(snapshot);
    KTV::UpdateExpressionArchCmd arch(targets, "arch.width", 2.0);
    KTV::ToothUnitParameters unitParameters;
    unitParameters.abutmentMode = 5;
    arch.setUnitParameters({{8, unitParameters}});
    KTV::XForm archTransform;
    archTransform(0, 3) = 4.0;
    arch.setArchTransform(archTransform);
    KTV::ExportCmd exportCmd(targets);
    // An empty selection is enough, because the check below compares pointers and not rows.
    auto selection = std::make_shared<KTV::RecordSelection>();
    KTV::SelectRecCmd select(targets, selection);
    KTV::SaveRecCmd save(targets);
    KTV::RedshiftCmd red(targets);
    KTV::UnredshiftCmd unred(targets);
    KTV::BrownshiftCmd brown(targets);
    KTV::UnbrownshiftCmd unbrown(targets);
    KTV::ChangeDistanceCmd distance(targets, 0.25);
    // Different points and unequal flags would reveal a clone that swaps its constructor
    // arguments.
    KTV::UpdateExpressionCmdEx drag(targets, "height_left", 1.5, KTV::Point3(1.0, 2.0, 3.0),
                                    KTV::Point3(-4.0, 5.0, 6.5), 0, 1);
    drag.setParameters(snapshot);

    struct Case
    {
        Command* command;
        int type;
        bool undoable;
    };
    // The arch and drag commands expect the same number as the plain expression command, because
    // they inherit its typeId. Export, select and save are the three that are not undoable.
    const Case cases[] = {{&expression, 9391, true}, {&arch, 9391, true},  {&exportCmd, 9197, false},
                          {&select, 9323, false},    {&save, 9313, false}, {&red, 9301, true},
                          {&unred, 9388, true},      {&brown, 9138, true}, {&unbrown, 9383, true},
                          {&distance, 9141, true},   {&drag, 9391, true}};
    for (const Case& c : cases)
    {
        std::unique_ptr<Command> copy(c.command->clone());
        EXPECT_EQ(copy->typeId(), c.command->typeId()) << c.type;
        EXPECT_TRUE(copy->isA(c.type)) << c.type;
        EXPECT_TRUE(copy->isA(KTV::TypeIds::Command)) << c.type;
        EXPECT_EQ(copy->getTargets(), targets) << c.type;
        EXPECT_EQ(copy->isUndoable(), c.undoable) << c.type;
    }
    std::unique_ptr<Command> expressionCopy(expression.clone());
    // The cast to a reference throws if the clone has another class. For the arch and drag
    // commands this is the real check of the class, since their type number equals that of the
    // expression command.
    auto& e = dynamic_cast<KTV::UpdateExpressionCmd&>(*expressionCopy);
    EXPECT_EQ(e.getExpression(), "margin.fl_angle");
    EXPECT_EQ(e.getValue(), 12.5);
    EXPECT_EQ(e.getParameters().abutmentMode, 3);
    std::unique_ptr<Command> archCopy(arch.clone());
    auto& a = dynamic_cast<KTV::UpdateExpressionArchCmd&>(*archCopy);
    EXPECT_EQ(a.getUnitParameters().at(8).abutmentMode, 5);
    EXPECT_EQ(a.getArchTransform()(0, 3), 4.0);
    EXPECT_EQ(a.getExpression(), "arch.width");
    std::unique_ptr<Command> selectCopy(select.clone());
    // Equal shared pointers mean that the clone refers to the same selection object, not to an
    // equal copy.
    EXPECT_EQ(dynamic_cast<KTV::SelectRecCmd&>(*selectCopy).getSelection(), selection);
    // Flips one flag away from its default; otherwise a clone that copied the export data would
    // look the same as one that did not.
    exportCmd.getExportData().setFlag(1, !KTV::ExportData().getFlag(1));
    std::unique_ptr<Command> exportCopy(exportCmd.clone());
    EXPECT_EQ(dynamic_cast<KTV::ExportCmd&>(*exportCopy).getExportData().getFlag(1),
              KTV::ExportData().getFlag(1))
        << "a clone starts with default export data";
    std::unique_ptr<Command> distanceCopy(distance.clone());
    EXPECT_EQ(dynamic_cast<KTV::ChangeDistanceCmd&>(*distanceCopy).getDistance(), 0.25);
    std::unique_ptr<Command> dragCopy(drag.clone());
    auto& d = dynamic_cast<KTV::UpdateExpressionCmdEx&>(*dragCopy);
    EXPECT_EQ(d.getExpression(), "height_left");
    EXPECT_EQ(d.getValue(), 1.5);
    EXPECT_EQ(d.getParameters().abutmentMode, 3);
    EXPECT_EQ(d.getPoint1(), KTV::Point3(1.0, 2.0, 3.0));
    EXPECT_EQ(d.getPoint2(), KTV::Point3(-4.0, 5.0, 6.5));
    EXPECT_FALSE(d.isControl());
    EXPECT_TRUE(d.isShift());
}

// Writes a command to text, reads it into a default command and expects the same key and value,
// then checks that set replaces what was read.
TEST(ComponentCommands, ExpressionTextRoundTrip)
{
    const KTV::UpdateExpressionCmd written(Command::Targets(), "margin.fl_angle", 12.5);
    std::ostringstream out;
    out.imbue(std::locale("C"));
    written.write(out);
    EXPECT_EQ(out.str(), "margin.fl_angle 12.5");
    KTV::UpdateExpressionCmd read;
    // Reads exactly the text that was written, so the two directions are tested against each other
    // as well as against the fixed string above.
    std::istringstream in(out.str());
    read.read(in);
    std::string key;
    double value = 0.0;
    read.get(key, value);
    EXPECT_EQ(key, "margin.fl_angle");
    EXPECT_EQ(value, 12.5);
    read.set("abutment.fl_angle", 3.0);
    EXPECT_EQ(read.getExpression(), "abutment.fl_angle");
}

TEST(ComponentCommands, SelectedRowsAndMatches)
{
    auto selection = std::make_shared<KTV::RecordSelection>();
    // The row at position kind is 10 + kind, so a shorthand that asks for the wrong kind returns a
    // visibly wrong number.
    KTV::RecordSelection::Rows rows{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    selection->set(8, rows);
    // Tooth 9 is created by this call with a single chosen row; its other nine positions stay -1.
    selection->set(9, KTV::RecordSelection::CrownParameters, 42);
    const KTV::SelectRecCmd selected(Command::Targets(), selection);
    const KTV::SelectRecCmd newest;
    // A command of another class, used for the paths where the cast to a select command gives
    // null.
    const KTV::SaveRecCmd save;

    EXPECT_TRUE(KTV::SelectRecCmd::matches(save));
    EXPECT_TRUE(KTV::SelectRecCmd::matches(newest));
    EXPECT_FALSE(KTV::SelectRecCmd::matches(selected));

    using Shorthand = std::optional<int> (*)(const Command&, int);
    // The order has to follow RecordSelection::Kind, because the loop uses the same index for the
    // function and for the kind.
    const Shorthand shorthands[] = {
        KTV::SelectRecCmd::selectedAbutmentRow,      KTV::SelectRecCmd::selectedMarginRow,
        KTV::SelectRecCmd::selectedCrownRow,         KTV::SelectRecCmd::selectedConusAbutmentRow,
        KTV::SelectRecCmd::selectedCrownOffsetRow,   KTV::SelectRecCmd::selectedRestorationRow,
        KTV::SelectRecCmd::selectedUnitTransformRow, KTV::SelectRecCmd::selectedCrownTransformRow,
        KTV::SelectRecCmd::selectedTransformerRow,   KTV::SelectRecCmd::selectedCrownBottomRow};
    for (int kind = 0; kind < 10; ++kind)
    {
        EXPECT_EQ(shorthands[kind](selected, 8), std::optional<int>(10 + kind)) << kind;
        EXPECT_EQ(KTV::SelectRecCmd::selectedRow(selected, 8, kind), std::optional<int>(10 + kind)) << kind;
        EXPECT_EQ(shorthands[kind](newest, 8), std::nullopt) << "no selection " << kind;
        EXPECT_EQ(shorthands[kind](save, 8), std::nullopt) << "no select command " << kind;
        EXPECT_EQ(shorthands[kind](selected, 3), std::nullopt) << "missing tooth " << kind;
        // Kind 2 is the crown row set to 42 above. For the other kinds the tooth has an entry, but
        // its -1 has to come back as none.
        EXPECT_EQ(shorthands[kind](selected, 9), kind == 2 ? std::optional<int>(42) : std::nullopt)
            << "-1 " << kind;
    }
    // 10 is one past the last kind and -1 one before the first; both must give none instead of
    // reading outside the row list.
    EXPECT_EQ(KTV::SelectRecCmd::selectedRow(selected, 8, 10), std::nullopt);
    EXPECT_EQ(KTV::SelectRecCmd::selectedRow(selected, 8, -1), std::nullopt);
}

// Covers construction without running compute: which targets the commands get, which snapshot they
// carry and what an empty list does.
TEST(UpdateToothUnit, ConstructorsTargetTheUnit)
{
    Unit unit;
    // Set before the commands are built, because each takes its snapshot at that moment; both are
    // expected to carry mode 2.
    unit.parameters.abutmentMode = 2;
    KTV::UpdateToothUnit single(&unit, "abutment.fl_angle", 80.0);
    single.add("abutment.fl_angle", 85.0);
    ASSERT_EQ(single.getCommands().getChildren().size(), 2u);
    for (Command* child : single.getCommands().getChildren())
    {
        EXPECT_EQ(child->getTargets(), Command::Targets{&unit});
        EXPECT_EQ(dynamic_cast<KTV::UpdateExpressionCmd&>(*child).getParameters().abutmentMode, 2);
    }

    // A component outside the unit, so that a constructor overwriting existing targets would be
    // noticed.
    Part other(9);
    KTV::UpdateExpressionCmd untargeted(Command::Targets(), "abutment.fl_angle", 70.0);
    KTV::UpdateExpressionCmd targeted(Command::Targets{&other}, "abutment.fl_angle", 71.0);
    KTV::UpdateToothUnit list(&unit, std::vector<Command*>{&untargeted, &targeted});
    EXPECT_EQ(untargeted.getTargets(), Command::Targets{&unit});
    EXPECT_EQ(targeted.getTargets(), Command::Targets{&other});
    // Compares pointers: the macro holds the caller's own commands in the given order, not clones
    // of them.
    EXPECT_EQ(list.getCommands().getChildren(), (std::vector<Command*>{&untargeted, &targeted}));

    // Capturing starts just before the empty list is passed, so the expected warning is the only
    // one in the result.
    KTV::test::LogCapture log("morvane.zpr.commands.updatetoothunit");
    KTV::UpdateToothUnit empty(&unit, std::vector<Command*>{});
    EXPECT_EQ(log.messagesAt("WARN"),
              (std::vector<std::string>{
                  "Empty list of commands was provided in the construction of UpdateToothUnit"}));
    EXPECT_TRUE(empty.getCommands().getChildren().empty());
}

// Runs the same edit under five conditions and compares the log, the history size and the
// broadcast events. The edit itself has to take effect in each of them, also without solving.
TEST(UpdateToothUnit, ComputeSolvesAndRecordsTheSnapshot)
{
    struct Case
    {
        const char* what;
        // The order of these flags matters for the table, which fills them by position. The solver
        // events are expected where both solve and notify are set, while CommandHistoryChanged
        // depends on a recorded snapshot and not on notify.
        bool solve, notify, abutmentValid, hasAbutment, ruleMoves;
        std::vector<std::string> debug;
        int recorded;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"no solve", false, false, true, true, true, {}, 0, {}},
        {"valid abutment",
         true,
         true,
         true,
         true,
         true,
         {"     zpr->update(true) changed parameters.", "     AbutmentComp is valid after update!",
          "     Logging params we started with before update."},
         1,
         {"SolverStart", "SolverEnd", "CommandHistoryChanged"}},
        {"invalid abutment",
         true,
         true,
         false,
         true,
         true,
         {"     zpr->update(true) changed parameters."},
         0,
         {"SolverStart", "SolverEnd"}},
        {"no abutment",
         true,
         false,
         true,
         false,
         true,
         {"     zpr->update(true) changed parameters."},
         0,
         {}},
        {"solve changes nothing",
         true,
         false,
         true,
         true,
         false,
         {"     AbutmentComp is valid after update!", "     Logging params we started with before update."},
         1,
         {"CommandHistoryChanged"}},
    };
    for (const Case& c : cases)
    {
        // The session history outlives a single case, so without clearing it the count of one row
        // would include entries from the row before.
        brandel::SessionData::getInstance().clearHistory();
        Events events;
        Unit unit;
        unit.hasAbutment = c.hasAbutment;
        unit.abutment->setShiftActive(c.abutmentValid);
        KTV::CSolver solver(false);
        solver.addUnchecked(&unit, nullptr, std::make_unique<MovingRule>(unit, c.ruleMoves));
        // The global pointer refers to a solver on the stack and is cleared after compute, before
        // that solver goes out of scope.
        KTV::globalSolver = &solver;

        KTV::test::LogCapture log("morvane.zpr.commands.updatetoothunit");
        // The messages under test are at trace and debug level, which a higher logger level would
        // filter out before they could be captured.
        log4cxx::Logger::getLogger("morvane.zpr.commands.updatetoothunit")
            ->setLevel(log4cxx::Level::getTrace());
        KTV::UpdateToothUnit update(&unit, "abutment.fl_angle", 80.0);
        update.compute(c.solve, c.notify);
        KTV::globalSolver = nullptr;

        EXPECT_EQ(unit.angle(), 80.0) << c.what;
        EXPECT_EQ(log.messagesAt("TRACE"),
                  (std::vector<std::string>{"entering UpdateToothUnit::compute() ...",
                                            "...leaving UpdateToothUnit::compute()"}))
            << c.what;
        EXPECT_EQ(log.messagesAt("DEBUG"), c.debug) << c.what;
        // A snapshot is recorded even if the solve changes nothing, since recording depends on a
        // valid abutment and not on a difference.
        EXPECT_EQ(brandel::SessionData::getInstance().getHistorySize(), c.recorded) << c.what;
        EXPECT_EQ(events.names, c.events) << c.what;
    }
    // The last case leaves one entry, made for a unit that no longer exists; it must not reach
    // later tests.
    brandel::SessionData::getInstance().clearHistory();
}

// Two edits are each followed by a solve. The first records angle 80 with centre 0 and then moves
// the centre to 1; the second records angle 85 with centre 1 and then moves it to 2.
TEST(UpdateToothUnit, UndoAndRedoRestoreTheParametersBetweenEditAndSolve)
{
    brandel::SessionData& session = brandel::SessionData::getInstance();
    session.clearHistory();
    Unit unit;
    KTV::CSolver solver(false);
    solver.addUnchecked(&unit, nullptr, std::make_unique<MovingRule>(unit, true));
    KTV::globalSolver = &solver;
    KTV::UpdateToothUnit first(&unit, "abutment.fl_angle", 80.0);
    first.compute(true, false);
    // Built after the first compute, so its edit starts from the solved state with centre 1.
    KTV::UpdateToothUnit second(&unit, "abutment.fl_angle", 85.0);
    second.compute(true, false);
    KTV::globalSolver = nullptr;
    ASSERT_EQ(session.getHistorySize(), 2);
    EXPECT_EQ(unit.parameters.abutmentTransform.getCenterMd(), 2.0);

    // Returns to the first recorded state, angle 80 with centre 0. The solver does not run again,
    // as the global pointer is already null, so the centre stays at 0.
    session.undo();
    EXPECT_EQ(unit.angle(), 80.0) << "the first snapshot: after its edit";
    EXPECT_EQ(unit.parameters.abutmentTransform.getCenterMd(), 0.0) << "and before its solve";
    // Gives the second recorded state, so the centre is 1 and not the 2 that was reached after
    // solving.
    session.redo();
    EXPECT_EQ(unit.angle(), 85.0);
    EXPECT_EQ(unit.parameters.abutmentTransform.getCenterMd(), 1.0);
    // The entries were made for the local unit, so they are dropped before it goes out of scope.
    session.clearHistory();
}
