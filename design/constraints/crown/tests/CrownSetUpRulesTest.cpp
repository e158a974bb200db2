/*
 * Puts a crown through its own optimisation set-up for modes 0 to 13, each with and without the
 * anatomical option, 28 set-ups in all. Each set-up fills a new solver, solves, moves the crown by
 * 0.1 and solves again; neither solve may throw and the residual count must stay the same. The
 * crown is shared by all set-ups, so its shifts add up over the run.
 */
#include "design/constraints/CSolver.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/setup/SetupOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The crown component's own optimisation set-up, every mode, on a parametric and a statistical
// crown with neighbours: its rules solve, and two passes of a crown that moves keep the layout.
void expectSetUpsSolve(KTV::CrownComp* crown)
{
    std::size_t rules = 0;
    std::size_t residuals = 0;
    for (bool anatomical : {false, true})
        for (int mode = 0; mode <= 13; ++mode)
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (anatomical ? " anatomical" : ""));
            // Only the anatomical flag and the mode change between set-ups; the other options are
            // the same throughout.
            KTV::SetupOptions options;
            options.fitACM = anatomical;
            options.opposingTeeth = true;
            options.surfacesPresent = true;
            options.singleUnitRotationAdjusted = true;
            options.singleUnitRotation = 5.0;
            KTV::CSolver solver(false);
            crown->configureOptimization(&solver, mode, options);
            ASSERT_NO_THROW(solver.solve(false));
            // A copy, since the second solve below gives the solver new residuals.
            const std::vector<double> first = solver.getResiduals();
            KTV::TransformParameters t = *crown->getTransformParameters();
            // Added to the present centre, so the crown ends 28 x 0.1 = 2.8 from its start.
            t.setCenterMd(t.getCenterMd() + 0.1);
            crown->setTransformParameters(t);
            ASSERT_NO_THROW(solver.solve(false));
            EXPECT_EQ(solver.getResiduals().size(), first.size());
            rules += solver.getConstraints().size();
            residuals += first.size();
        }
    // Totals over all 28 set-ups: on average more than one rule for each, and more residuals than
    // rules. A single set-up without rules would still pass.
    EXPECT_GT(rules, 28u);
    EXPECT_GT(residuals, rules);
}

TEST(CrownSetUpRules, ParametricCrownWithNeighbours)
{
    KTV::test::ParametricCrownTooth tooth(19);
    for (int t : {18, 20})
        KTV::test::addCrown(tooth.tree, t, new KTV::test::EllipsePosterior());
    expectSetUpsSolve(tooth.tree.crown);
}

TEST(CrownSetUpRules, StatisticalCrownWithNeighbours)
{
    KTV::test::StatisticalCrownTooth tooth(19);
    for (int t : {18, 20})
        KTV::test::addCrown(tooth.tree, t, new KTV::LSMCrown(t, 2, 0, false));
    expectSetUpsSolve(tooth.tree.crown);
}

} // namespace
