/*
 * Checks the bookkeeping rules that frame a tooth's validators: clearing the old state, recording
 * that a pass completed, and refreshing parts and sending an update when something changed. The
 * pass tests mark a ToothTree as solved, edit one input, run a pass and read validity, refresh
 * counts and bus events. Order matters, because flags are cleared ahead of the validators and the
 * outcome is judged after them. Later tests drive single rules by hand or put worker threads
 * between the framing rules.
 */
#include "components/crowns/SRCrownComp.h"
#include "design/constraints/ArchDetermineNotify.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/DetermineNotify.h"
#include "design/constraints/KeepValidity.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/SolvedCompletely.h"
#include "design/constraints/ToothPartDesign.h"
#include "design/constraints/tests/ToothTree.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/CombinedArchComponent.h"

#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using KTV::test::ToothTree;

namespace
{

// A validator that marks its part invalid while told to and counts its passes.
class Validator : public KTV::ToothPartDesign
{
public:
    Validator(bool* fails, int* solves) : ToothPartDesign("Validator"), m_fails(fails), m_solves(solves) {}
    void solve() override
    {
        ++*m_solves;
        if (*m_fails)
            component->setShiftActive(false);
    }

private:
    bool* m_fails;
    int* m_solves;
};

// The abutment's validation list framed by the flow rules, in the process-wide solver's mode.
class FlowRules : public ::testing::Test
{
protected:
    // The rules go in by running order: two that reset the part, the validator, then three that
    // settle the outcome. Their names differ, so the solver's duplicate test keeps all six
    // although they share one abutment.
    FlowRules() : m_bus("Bus")
    {
        // The handler writes into events through this. m_bus is declared after events and so is
        // destroyed before it, which keeps the handler from outliving its vector.
        m_bus.registerHandler<brandel::NotifyEventCommand>(
            "Recorder", [this](const std::string& event, const boost::any&) { events.push_back(event); });
        solver.add(tree.abutment, nullptr, std::make_unique<KTV::RemoveConstraintMessageComps>());
        solver.add(tree.abutment, nullptr, std::make_unique<KTV::ClearFlags>());
        solver.add(tree.abutment, nullptr, std::make_unique<Validator>(&fails, &solves));
        solver.add(tree.abutment, nullptr, std::make_unique<KTV::SolvedCompletely>());
        solver.add(tree.abutment, nullptr, std::make_unique<KTV::KeepValidity>());
        solver.add(tree.abutment, nullptr, std::make_unique<KTV::DetermineNotify>());
    }
    // Runs before the members are destroyed, so the process-wide pointer to the current bus is
    // reset before m_bus goes away.
    ~FlowRules() override { brandel::CommandManager::setCurrent(nullptr); }

    int updates() const
    {
        int count = 0;
        for (const std::string& event : events)
            count += event == "DetermineNotifyUpdate";
        return count;
    }

    // Call it after markSolved(): the edit has to differ from the solved snapshot to count as a
    // change.
    void moveAbutment(double centerFl) { tree.unit->getAbutmentTransformParameters().setCenterFl(centerFl); }

    ToothTree tree;
    KTV::CSolver solver{true};
    bool fails = false;
    int solves = 0;
    std::vector<std::string> events;

private:
    brandel::CommandManager m_bus;
};

TEST_F(FlowRules, ChangedUnitAndCompletedPassStoresSnapshotAndNotifies)
{
    tree.markSolved();
    tree.abutment->setShiftActive(false); // red from an earlier pass
    moveAbutment(0.5);
    tree.unit->setNeedsResolve(true);
    solver.solve(false);

    EXPECT_EQ(solves, 1);
    // The red state is lifted by ClearFlags and the validator does not object, so the part ends
    // valid. validBeforePass() still tells that it was red when the pass began.
    EXPECT_TRUE(tree.abutment->shiftValid());
    EXPECT_TRUE(tree.abutment->shiftCleared());
    EXPECT_TRUE(tree.abutment->solvedCompletely());
    EXPECT_FALSE(tree.abutment->validBeforePass());
    EXPECT_FALSE(tree.unit->needsResolve());
    EXPECT_EQ(tree.unit->solvedParameters().abutmentTransform.getCenterFl(), 0.5);
    EXPECT_EQ(tree.abutment->refreshes, 1);
    EXPECT_EQ(updates(), 1);

    // Nothing changed since: the leading rules and the validator are skipped, nothing is sent.
    events.clear();
    solver.solve(false);
    EXPECT_EQ(solves, 1);
    EXPECT_EQ(tree.abutment->refreshes, 1);
    EXPECT_EQ(updates(), 0);
    EXPECT_TRUE(tree.abutment->shiftValid());
}

TEST_F(FlowRules, FailingValidatorLeavesThePartRedAfterACompletedPass)
{
    tree.markSolved();
    moveAbutment(0.5);
    // ClearFlags first turns the part valid and the validator then turns it red again. Completion
    // and validity are separate: the pass ran to its end, so it is recorded as complete and
    // announced although the result is bad.
    fails = true;
    solver.solve(false);
    EXPECT_FALSE(tree.abutment->shiftValid());
    EXPECT_TRUE(tree.abutment->solvedCompletely());
    EXPECT_EQ(updates(), 1);
}

// An interrupted pass runs only the rules marked to run after an interruption: the forced pass.
TEST_F(FlowRules, InterruptedPassKeepsRedRedAndValidValidAndSendsNothing)
{
    struct Case
    {
        bool validBefore;
        bool validAfter;
    };
    for (const Case c : {Case{false, false}, Case{true, true}})
    {
        tree.markSolved();
        tree.abutment->setShiftActive(c.validBefore);
        // The two distances differ because both cases share the tree. The first moves to 2.0,
        // markSolved() then makes 2.0 the solved value, and the second has to move to 1.0 to be a
        // change again.
        moveAbutment(c.validBefore ? 1.0 : 2.0);
        events.clear();
        // SolvedCompletely is not marked to run after an interruption and DetermineNotify opts out
        // of forced passes. ClearFlags does run and would leave a red part valid, so KeepValidity
        // has to put the earlier state back.
        solver.solveForced();
        EXPECT_EQ(tree.abutment->shiftValid(), c.validAfter) << "valid before " << c.validBefore;
        EXPECT_FALSE(tree.abutment->solvedCompletely());
        EXPECT_EQ(updates(), 0);
        // The snapshot is not stored, so the next pass solves the unit again.
        EXPECT_NE(tree.unit->solvedParameters().abutmentTransform.getCenterFl(),
                  tree.unit->getAbutmentTransformParameters().getCenterFl());
    }
}

TEST_F(FlowRules, MovedPathOfInsertionMarksTheAbutmentChanged)
{
    tree.markSolved();
    tree.restoration->setPoi(KTV::Vector3(0.0, -1.0, 0.2), false);
    solver.solve(false);
    EXPECT_EQ(tree.abutment->refreshes, 1);
    EXPECT_EQ(updates(), 1);
    // Compared with getPoi() and not with 0.2, so the check doesn't depend on how setPoi() stores
    // the vector.
    EXPECT_EQ(tree.unit->solvedParameters().poi.z, tree.restoration->getPoi().z);
}

// Runs DetermineNotify without a solver, on a fresh tree and bus for each row, so refresh counts
// start from zero and can be compared exactly.
TEST(FlowRule, ChangesRefreshThePartsTheyShape)
{
    struct Case
    {
        const char* what;
        std::function<void(ToothTree&)> edit;
        int abutment;
        int crown;
        int srCrown;
        // Compared with the total number of events, so an extra event of any name fails the row.
        int updates;
    };
    const std::vector<Case> cases = {
        {"nothing", [](ToothTree&) {}, 0, 0, 0, 0},
        {"abutment placement",
         [](ToothTree& t) { t.unit->getAbutmentTransformParameters().setAngleFl(80.0); }, 1, 0, 0, 1},
        // The screw-retained crown is a crown too: refreshed as a crown and as a screw-retained one.
        {"crown placement", [](ToothTree& t) { t.unit->getCrownTransformParameters().setCenterMd(0.4); }, 0,
         1, 2, 1},
    };
    for (const Case& c : cases)
    {
        ToothTree tree;
        auto* srCrown = new KTV::test::Counting<KTV::SRCrownComp>("SRCrown", tree.id, 8);
        tree.unit->addChild(srCrown);
        tree.markSolved();
        std::vector<std::string> events;
        brandel::CommandManager bus("Bus");
        bus.registerHandler<brandel::NotifyEventCommand>(
            "Recorder", [&events](const std::string& event, const boost::any&) { events.push_back(event); });
        c.edit(tree);
        // Takes the place of the SolvedCompletely rule, which comes before DetermineNotify in a
        // full list.
        tree.abutment->setSolvedCompletely(true);
        KTV::DetermineNotify rule;
        rule.init(tree.abutment, nullptr);
        rule.solve();
        brandel::CommandManager::setCurrent(nullptr);
        EXPECT_EQ(tree.abutment->refreshes, c.abutment) << c.what;
        EXPECT_EQ(tree.crown->refreshes, c.crown) << c.what;
        EXPECT_EQ(srCrown->refreshes, c.srCrown) << c.what;
        EXPECT_EQ(events.size(), static_cast<std::size_t>(c.updates)) << c.what;
    }
}

TEST(FlowRule, NamesAndScheduling)
{
    struct Case
    {
        std::unique_ptr<KTV::ToothPartDesign> rule;
        const char* name;
        bool runAfterInterrupt;
        bool skipForcedSolve;
    };
    // A plain array, because a vector built from an initializer list would have to copy the
    // unique_ptr members.
    Case cases[] = {
        {std::make_unique<KTV::RemoveConstraintMessageComps>(), "RemoveConstraintMessageComps", true, false},
        {std::make_unique<KTV::ClearFlags>(), "ClearFlags", true, false},
        {std::make_unique<KTV::SolvedCompletely>(), "SolvedCompletely", false, false},
        {std::make_unique<KTV::KeepValidity>(), "KeepValidity", true, false},
        {std::make_unique<KTV::DetermineNotify>(), "DetermineNotify", true, true},
    };
    for (Case& c : cases)
    {
        EXPECT_EQ(c.rule->name, c.name);
        EXPECT_EQ(c.rule->runAfterInterrupt, c.runAfterInterrupt) << c.name;
        EXPECT_EQ(c.rule->skipForcedSolve, c.skipForcedSolve) << c.name;
        EXPECT_FALSE(c.rule->parallelSafe) << c.name;
        EXPECT_FALSE(c.rule->allowDuplicate()) << c.name;
        EXPECT_EQ(c.rule->weight, 0.0) << c.name;
    }
}

TEST(FlowRule, ClearFlagsOnAMarginOrCrownClearsTheUnitFlag)
{
    ToothTree tree;
    tree.crown->setShiftActive(false);
    tree.unit->setNeedsResolve(true);
    KTV::ClearFlags rule;
    // The rule is bound to the crown alone, yet it also clears the re-solve flag on the unit above
    // it.
    rule.init(tree.crown, nullptr);
    rule.solve();
    EXPECT_TRUE(tree.crown->shiftValid());
    EXPECT_FALSE(tree.unit->needsResolve());
}

} // namespace

namespace
{

// A weighted validator that reports and invalidates its part from wherever it runs.
class WorkerValidator : public KTV::ToothPartDesign
{
public:
    WorkerValidator() : ToothPartDesign("WorkerValidator", 1, nullptr) {}
    void solve() override
    {
        resetPenalties();
        reportViolation(KTV::Point3(1.0, 0.0, 0.0), "margin exceeds blank width", "reduce margin width");
        component->setShiftActive(false);
        addPenalty(1.0);
    }
    bool allowDuplicate() override { return true; }
};

TEST(FlowRule, WorkersInvalidatePartsBetweenTheFramingRules)
{
    ToothTree tree;
    tree.markSolved();
    tree.unit->getAbutmentTransformParameters().setCenterMd(0.3);
    KTV::CSolverMultiThreaded solver(false);
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::RemoveConstraintMessageComps>());
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::ClearFlags>());
    // Eight copies share one name and one part. addUnchecked() skips the duplicate test, so all of
    // them are kept.
    for (int i = 0; i < 8; ++i)
        solver.addUnchecked(tree.abutment, nullptr, std::make_unique<WorkerValidator>());
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::SolvedCompletely>());
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::KeepValidity>());
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::DetermineNotify>());
    for (int pass = 0; pass < 3; ++pass)
    {
        // Reset for each pass, so a red part afterwards can only come from this pass's workers and
        // not from the one before.
        tree.abutment->setShiftActive(true);
        solver.solve(false);
        // The framing rules run on the calling thread before the workers start.
        EXPECT_FALSE(tree.abutment->shiftValid()) << pass;
        EXPECT_TRUE(tree.abutment->solvedCompletely()) << pass;
        // Eight validators give one penalty each and the five framing rules give none.
        EXPECT_EQ(solver.size(), 8) << pass;
    }
}

} // namespace

namespace
{

TEST(FlowRule, ArchRuleBindsTheCombinedArchOnly)
{
    const KTV::fixtures::ArchDataRoot archData("flow-arch");
    KTV::QuorvaneCaseComp root(brandel::CaseId(10003206), 0);
    auto* arch = new brandel::CombinedArchComponent(&root, brandel::CaseId(10003206), 0);
    KTV::ArchDetermineNotify rule;
    EXPECT_EQ(rule.name, "ArchDetermineNotify");
    EXPECT_TRUE(rule.skipForcedSolve);
    EXPECT_FALSE(rule.runAfterInterrupt);
    rule.init(arch, &root);
    EXPECT_EQ(rule.name, "ArchDetermineNotify [10003206-0] ");
    EXPECT_TRUE(rule.isFor(arch));
    EXPECT_FALSE(rule.isFor(&root));
    EXPECT_FALSE(rule.isFor(nullptr));
    EXPECT_TRUE(rule.needsSolve());

    KTV::ArchDetermineNotify unbound;
    // The case component is not a combined arch, so nothing is bound and isFor() denies even the
    // component that was passed in.
    unbound.init(&root, nullptr);
    EXPECT_FALSE(unbound.isFor(&root));
}

} // namespace
