/*
 * Tests the rule that keeps the occlusal profile clear of the core's blend points, in its
 * validation and optimisation forms. OcclusalCutTooth puts a flat profile at a chosen height over
 * a real core, so each expected value is a difference between two y coordinates. A rule built
 * without arguments validates and reports through the abutment's shift state; one built with
 * weights fills a list of penalties. The tests read the blend points first, place the profile
 * relative to them, and then run a rule. Some then shorten the core's point lists to reach the
 * fallbacks.
 */
#include "design/constraints/abutment/margin/MarginOcclusalValidator.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The solver keeps a second rule of the class for the same abutment.
TEST(MarginOcclusalValidator, SolverKeepsASecondRuleForTheSameTooth)
{
    // Declared before the solver, so that the abutment outlives the rules added for it.
    KTV::test::MarginTissueTree tree;
    KTV::CSolver solver(false);
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::MarginOcclusalValidator>());
    solver.add(tree.abutment, nullptr, std::make_unique<KTV::MarginOcclusalValidator>());
    EXPECT_EQ(solver.getConstraints().size(), 2u);
}

} // namespace

#include "components/abutments/AbutmentComp.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/AbutmentCore.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "geometry/tests/LogCapture.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace
{

// The fixture's implant tooth with a flat occlusal profile at a height the test picks, measured
// against the core's real blend points.
struct OcclusalCutTooth
{
    OcclusalCutTooth() : tooth(19)
    {
        // The position is set before the update, so that the core is computed with it in place.
        tooth.setPoi(0.0, 1.0, 0.0);
        core()->update();
        profile()->flat = true;
    }
    KTV::AbutmentCore* core() { return tooth.tree.abutment->getCore(); }
    KTV::OcclusalProfile* profile() { return tooth.tree.abutment->getOcclusalProfile(); }
    // The flat profile stands at y = -cusp_height_facial.
    void setProfileY(double y) { profile()->abutmentParameters.setCuspHeightFacial(-y); }
    // The smallest y of the core's blend start and transition points, and its pair index.
    double lowestBlendY(std::size_t& index)
    {
        // With no complete pair this returns the largest double and leaves index untouched, so
        // callers first assert that the core has points. On equal heights the first pair is kept.
        double lowest = std::numeric_limits<double>::max();
        const std::size_t m = std::min(core()->blendStartPoints.size(), core()->transitionPoints.size());
        for (std::size_t i = 0; i < m; ++i)
            for (const KTV::Point3& p : {core()->blendStartPoints[i], core()->transitionPoints[i]})
                if (p.y < lowest)
                {
                    lowest = p.y;
                    index = i;
                }
        return lowest;
    }
    // Validation pass; true when the violation was reported.
    bool validate()
    {
        // Set on each call, because a test validates the same tooth several times and an earlier
        // violation must not decide the next result.
        tooth.tree.abutment->setShiftActive(true);
        tooth.tree.abutment->getParams().setCoreChanged(true);
        // In this form the result is only in the shift state: the penalties stay empty.
        KTV::MarginOcclusalValidator rule;
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
        return !tooth.tree.abutment->shiftValid();
    }
    std::vector<double> optimise()
    {
        const KTV::OptWeightConfig weights("Abutment.Default", 1.0);
        KTV::MarginOcclusalValidator rule(1, &weights);
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        // The values below are divided by this weight, so it must not be 0. A fatal assertion
        // cannot be used here, since it needs a function that returns void.
        EXPECT_GT(rule.weight, 0.0);
        std::vector<double> values = rule.penalties;
        for (double& v : values)
            v /= rule.weight;
        return values;
    }
    KTV::test::AbutmentTooth tooth;
};

TEST(MarginOcclusalValidator, ValidationReportsACutDeeperThanATenthBelowABlendPoint)
{
    OcclusalCutTooth t;
    ASSERT_GT(t.core()->blendStartPoints.size(), 0u);
    std::size_t index = 0;
    const double lowest = t.lowestBlendY(index);
    // A profile exactly 0.1 above the lowest blend point is still accepted; at 0.11 it is
    // reported.
    t.setProfileY(lowest + 0.1);
    EXPECT_FALSE(t.validate());
    t.setProfileY(lowest + 0.11);
    KTV::test::LogCapture log("morvane.zpr.constraints.marginocclusalvalidator");
    EXPECT_TRUE(t.validate());
    EXPECT_TRUE(log.messagesAt("ERROR").empty());
    // A flat margin is skipped.
    KTV::MarginParameters* record = t.tooth.tree.abutment->getMarginParameters();
    ASSERT_NE(record, nullptr);
    // The profile stays at the height that has just failed, so only the flat margin can account
    // for the pass.
    record->setFlatMargin(1);
    EXPECT_FALSE(t.validate());
}

TEST(MarginOcclusalValidator, MismatchedBlendRowsAreLoggedAndThePairsCompared)
{
    OcclusalCutTooth t;
    ASSERT_GT(t.core()->transitionPoints.size(), 0u);
    std::size_t index = 0;
    // Measured before a transition point is removed, so the lowest point is taken from complete
    // rows.
    const double lowest = t.lowestBlendY(index);
    t.setProfileY(lowest + 0.11);
    // One transition point fewer than blend start points.
    KTV::test::LogCapture log("morvane.zpr.constraints.marginocclusalvalidator");
    t.core()->transitionPoints.pop_back();
    t.tooth.tree.abutment->setShiftActive(true);
    KTV::MarginOcclusalValidator rule;
    rule.init(t.tooth.tree.abutment, nullptr);
    t.tooth.tree.abutment->getParams().setCoreChanged(true);
    rule.solve();
    // The comparison is with the whole list, so the mismatch has to be logged exactly once and not
    // for each pair.
    EXPECT_EQ(log.messagesAt("ERROR"),
              std::vector<std::string>{"CoreRetention::checkCore(): BAD NUMBER OF margin POINTS"});
}

TEST(MarginOcclusalValidator, OptimisationMeasuresTheShortfallBelowProfilePlusClearance)
{
    OcclusalCutTooth t;
    // A copy, so that the expected values stay fixed whatever the passes below do to the core.
    const std::vector<KTV::Point3> start = t.core()->blendStartPoints;
    ASSERT_FALSE(start.empty());
    const double y0 = start[0].y;
    t.tooth.tree.abutment->getSolid()->occlusalClearance = 0.2;
    // The profile 0.05 below the first point's y less the clearance: 0; 0.05 above it: 0.05.
    for (const double offset : {-0.05, 0.05})
    {
        SCOPED_TRACE(offset);
        // Profile plus clearance ends up at y0 + offset, so the first point falls short by exactly
        // the offset, and a negative offset costs nothing.
        t.setProfileY(y0 - 0.2 + offset);
        const std::vector<double> values = t.optimise();
        const std::size_t n = std::size_t(t.core()->resolution);
        // One penalty per blend start point, plus one for each contour missing from the
        // resolution. The inner min keeps the unsigned subtraction from wrapping when there are
        // more contours than that.
        ASSERT_EQ(values.size(), start.size() + (n - std::min(n, t.core()->blendProfiles.size())));
        EXPECT_NEAR(values[0], std::max(0.0, offset), 1e-9);
        for (std::size_t i = 0; i < start.size(); ++i)
            EXPECT_NEAR(values[i], std::max(0.0, y0 - 0.2 + offset + 0.2 - start[i].y), 1e-9) << i;
    }
}

TEST(MarginOcclusalValidator, OptimisationKeepsItsCountWhenBlendsOrContoursAreMissing)
{
    {
        // Two contours fewer than the resolution: two penalties of 1.0 appended.
        OcclusalCutTooth t;
        // So far below the core that no blend point falls short, which leaves the appended values
        // as the only cost expected.
        t.setProfileY(-100.0);
        t.core()->blendProfiles.resize(t.core()->blendProfiles.size() - 2);
        const std::size_t n = std::size_t(t.core()->resolution);
        ASSERT_EQ(t.core()->blendStartPoints.size(), n);
        const std::vector<double> values = t.optimise();
        // The n blend points are still all there and keep their own entries; the two fixed
        // penalties come after them.
        ASSERT_EQ(values.size(), n + 2);
        EXPECT_EQ(values[n], 1.0);
        EXPECT_EQ(values[n + 1], 1.0);
    }
    {
        // Fewer blend points than contours: each contour's first point instead, at double weight
        // and with half the blend radius added to the clearance.
        OcclusalCutTooth t;
        const std::vector<std::vector<KTV::Point3>> contours = t.core()->blendProfiles;
        ASSERT_FALSE(contours.empty());
        const double y0 = contours[0].front().y;
        const double k = t.core()->blendRadius;
        // Adding half the blend radius to this height gives y0 + 0.05, so the first contour falls
        // short by 0.05, or 0.1 at double weight. No clearance is set on this tooth, and the
        // expected value has none in it.
        t.setProfileY(y0 - k / 2.0 + 0.05);
        // One missing blend point is enough to switch the whole pass to the contours.
        t.core()->blendStartPoints.pop_back();
        KTV::test::LogCapture log("morvane.zpr.constraints.marginocclusalvalidator");
        const std::vector<double> values = t.optimise();
        ASSERT_EQ(values.size(), contours.size());
        // The factor 2 shows only because optimise divides by the weight as it stands after solve;
        // had the doubled weight stayed in the rule, the division would cancel it.
        EXPECT_NEAR(values[0], 2.0 * 0.05, 1e-9);
        EXPECT_EQ(log.messagesAt("ERROR"),
                  std::vector<std::string>{"CoreRetention::checkCore(): BAD NUMBER OF BLEND POINTS"});
        // The weight is back for the next pass.
        const KTV::OptWeightConfig weights("Abutment.Default", 1.0);
        KTV::MarginOcclusalValidator rule(1, &weights);
        // The rule inside optimise is gone by now, so a second one runs the same fallback. Its
        // weight is read before init and must be exactly the same after solve, or repeated passes
        // would keep doubling it.
        const double before = rule.weight;
        rule.init(t.tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_EQ(rule.weight, before);
        EXPECT_TRUE(rule.parallelSafe);
    }
}

} // namespace
