/*
 * Checks that a crown's rules give residuals of a constant length while the crown moves, and that
 * solving them on four threads gives the same numbers as on one. A helper fills two solvers with
 * separate rule objects bound to the same crown; each pass moves that crown, then solves with one
 * solver after the other. The two tests differ in the crown model, which also decides the rules
 * added: five for a parametric crown, seven for a statistical one.
 */
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/crown/AnatomicalCrownModelValidator.h"
#include "design/constraints/crown/CrownAngleValidator.h"
#include "design/constraints/crown/CrownProportionalWidthValidator.h"
#include "design/constraints/crown/CrownShapeValidator.h"
#include "design/constraints/crown/HexRotationValidator.h"
#include "design/constraints/crown/contacts/ContactPointValidator.h"
#include "design/constraints/crown/contacts/CrownOcclusionValidator.h"
#include "design/constraints/crown/margin/CrownMarginValidator.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "services/tests/ScopedSetting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using KTV::CrownComp;

// The weighted crown rules of one crown, as an optimisation set-up adds them.
void addCrownRules(KTV::CSolver& solver, CrownComp* crown, bool statistical)
{
    // This weight set ends with the function, before the first solve, so the rules can rely on it
    // only while they are being constructed.
    const KTV::OptWeightConfig weights("Crown.Default", 1.0);
    // Ownership of each rule moves into the solver. The order of the calls matters only in that
    // both solvers must get the same one, as their residuals are compared position by position.
    auto add = [&](std::unique_ptr<KTV::Constraint> rule) { solver.add(crown, nullptr, std::move(rule)); };
    add(std::make_unique<KTV::CrownOcclusionValidator>(1, &weights, true));
    add(std::make_unique<KTV::ContactPointValidator>(1, &weights, false));
    add(std::make_unique<KTV::CrownAngleValidator>(1, &weights));
    add(std::make_unique<KTV::HexRotationValidator>(1, &weights, true, 92.0));
    if (statistical)
    {
        add(std::make_unique<KTV::CrownMarginValidator>(1, &weights, true));
        add(std::make_unique<KTV::AnatomicalCrownModelValidator>(1, &weights));
        add(std::make_unique<KTV::CrownProportionalWidthValidator>(1, &weights, 1.05, 0.95));
    }
    else
        add(std::make_unique<KTV::CrownShapeValidator>(1, &weights));
}

// Three passes that move the crown mesially: the residual keeps its length, and the
// multi-threaded pass gives the single-threaded residual exactly.
void expectSameResiduals(CrownComp* crown, bool statistical)
{
    // Declared before the solvers and therefore destroyed after them, so the setting object
    // outlives both.
    const KTV::test::ScopedSetting threads("Multithreading", "Enable", "yes");
    KTV::CSolver single(false);
    KTV::CSolverMultiThreaded multi(false);
    multi.setThreadCount(4);
    addCrownRules(single, crown, statistical);
    addCrownRules(multi, crown, statistical);
    std::size_t length = 0;
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE(pass);
        KTV::TransformParameters t = *crown->getTransformParameters();
        // Set from the pass number, not added to the last position: the centre stands at 0, 0.2
        // and 0.4.
        t.setCenterMd(0.2 * pass);
        crown->setTransformParameters(t);
        single.solve(false);
        multi.solve(false);
        // The first pass fixes the reference length. The check against 0 below keeps two empty
        // residuals from passing as equal.
        if (pass == 0)
            length = single.getResiduals().size();
        EXPECT_GT(length, 0u);
        EXPECT_EQ(single.getResiduals().size(), length);
        // Compares the doubles without tolerance, so a changed order of rules or of summation
        // fails as well as a wrong value.
        EXPECT_EQ(multi.getResiduals(), single.getResiduals());
    }
}

TEST(CrownRulePass, ParametricCrownResidualsKeepTheirLayoutOnAnyThreadCount)
{
    KTV::test::ParametricCrownTooth tooth(19);
    // The neighbours on both sides of tooth 19 join the tree before any rule is bound to its
    // crown.
    for (int t : {18, 20})
        KTV::test::addCrown(tooth.tree, t, new KTV::test::EllipsePosterior());
    expectSameResiduals(tooth.tree.crown, false);
}

TEST(CrownRulePass, StatisticalCrownResidualsKeepTheirLayoutOnAnyThreadCount)
{
    KTV::test::StatisticalCrownTooth tooth(19);
    for (int t : {18, 20})
        KTV::test::addCrown(tooth.tree, t, new KTV::LSMCrown(t, 2, 0, false));
    expectSameResiduals(tooth.tree.crown, true);
}

} // namespace
