/*
 * Checks the exposure rule on a fixture tooth whose cast outputs carry flat tissue at a chosen
 * height. Each rule is initialised with the abutment and then solved, and its amount, exposed
 * point and penalties are compared with the margin contour read separately from the same tree. As
 * a validator the rule stops at the first exposed point, while in optimisation it walks the whole
 * contour. The last test runs the inspection tool beside a separately solved rule and expects the
 * same amount and point from both.
 */
#include "design/constraints/abutment/margin/MarginExposureValidator.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "data/inspection/InspectionTool.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/inspection/tests/InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{

using KTV::test::MarginTissueTree;

// Contour points of the fixture margin (100, parameter 0 at index 0).
std::vector<KTV::Point3> contourOf(MarginTissueTree& tree)
{
    std::vector<KTV::Point3> points;
    tree.margin->getMarginModel()->getMarginPoints(points, KTV::XForm());
    return points;
}

TEST(MarginExposureValidator, CastOutputsCarryTheExtendedSoftTissue)
{
    MarginTissueTree tree;
    tree.addCastOutputs(1.0);
    KTV::Dfd2OutputComp* output = tree.root.getDfd2Output(8);
    ASSERT_NE(output, nullptr);
    ASSERT_NE(output->getSoftTissue(), nullptr);
    ASSERT_NE(output->getExtendedSoftTissue(), nullptr);
    // The extended tissue must be a component of its own, not the plain soft tissue handed out
    // under a second getter.
    EXPECT_NE(output->getExtendedSoftTissue(), static_cast<KTV::MeshSurfaceComp*>(output->getSoftTissue()));
}

// Flat tissue: a point is covered when the tissue lies above the point lowered by the offset d
// (0.1, or 0.2 for margin width option 3). Covered points before the first exposed one add zeros.
TEST(MarginExposureValidator, ValidationStopsAtTheFirstExposedPoint)
{
    struct Row
    {
        const char* name;
        std::array<double, 4> heights; // facial, lingual, left, right
        double tissue;
        int widthOption;
        double amount;
        // True when contour point 0 is already exposed, which leaves the penalty list empty.
        bool firstPoint;
    };
    // In the third row the limit is 1.2 + 0.1 = 1.3, so the facial point at 1.0 is covered and the
    // contour is exposed on its way up to 1.5. In the last two rows the lowered point stands at
    // 0.9, above the tissue at 0.85, or at 0.8, below it.
    const std::vector<Row> rows = {
        {"tissue above every point", {1.0, 2.0, 1.5, 1.5}, 2.5, 0, 0.0, false},
        {"tissue below the facial point", {1.0, 2.0, 1.5, 1.5}, 0.5, 0, 1.0, true},
        {"facial covered, a higher point exposed", {1.0, 2.0, 1.5, 1.5}, 1.2, 0, 1.0, false},
        {"tissue 0.15 below the margin, offset 0.1", {1.0, 1.0, 1.0, 1.0}, 0.85, 0, 1.0, true},
        {"tissue 0.15 below the margin, offset 0.2", {1.0, 1.0, 1.0, 1.0}, 0.85, 3, 0.0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MarginTissueTree tree(8, row.heights);
        tree.addCastOutputs(row.tissue);
        KTV::Preference preference;
        preference.setMarginWidthOption(row.widthOption);
        tree.abutment->usePreference(preference);
        KTV::MarginExposureValidator rule;
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tree.abutment, nullptr);
        rule.solve();
        EXPECT_EQ(rule.exposureAmount, row.amount);
        const std::vector<KTV::Point3> contour = contourOf(tree);
        for (double p : rule.penalties)
            EXPECT_EQ(p, 0.0) << "the default constructor's weight is 0";
        if (row.amount == 0.0)
        {
            EXPECT_EQ(rule.penalties.size(), contour.size());
            // With nothing exposed, the point stays at the origin, so only the amount tells
            // whether it means anything.
            EXPECT_EQ(rule.exposedPoint.distance(KTV::Point3(0, 0, 0)), 0.0);
            continue;
        }
        // One zero is added per covered point before the stop, so the list's size is the index of
        // the exposed point.
        const std::size_t first = rule.penalties.size();
        EXPECT_EQ(first == 0, row.firstPoint);
        ASSERT_LT(first, contour.size());
        // The reported point is the contour point itself, not the one lowered by the offset.
        EXPECT_EQ(rule.exposedPoint.distance(contour[first]), 0.0);
        // The fixed 0.1 holds here because the one row with offset 0.2 has amount 0 and has
        // already left the loop.
        EXPECT_GT(-contour[first].y, row.tissue + 0.1) << "exposed: above the tissue by more than d";
        for (std::size_t i = 0; i < first; ++i)
            EXPECT_LE(-contour[i].y, row.tissue + 0.1 + 1e-9) << "covered: " << i;
    }
}

TEST(MarginExposureValidator, OptimisationAddsOnePenaltyPerPointWeightedBySide)
{
    MarginTissueTree tree(8, {1.0, 1.0, 1.0, 1.0});
    tree.addCastOutputs(0.5);
    KTV::OptWeightConfig weights("MarginExposureValidatorTest", 1.0);
    KTV::MarginExposureValidator rule(1, &weights);
    EXPECT_TRUE(rule.parallelSafe);
    rule.init(tree.abutment, nullptr);
    const std::vector<KTV::Point3> contour = contourOf(tree);
    const std::vector<double>& angles = tree.margin->getMarginModel()->pointAngles;
    // The second pass shows that solve starts a fresh list; penalties carried over would double
    // its size.
    for (int pass = 0; pass < 2; ++pass)
    {
        rule.solve();
        // The tissue at 0.5 exposes the margin, yet the list covers the whole contour: this mode
        // does not stop early.
        ASSERT_EQ(rule.penalties.size(), contour.size());
        EXPECT_EQ(rule.exposureAmount, 1.0);
        for (std::size_t i = 0; i < contour.size(); ++i)
        {
            // No gingival surface: the penalty is the height, lingual points at half weight.
            const double q = std::fabs(angles[i]) <= 0.5 ? 1.0 : 0.5;
            // Angles and contour points share their index. At height 1.0 a point within 0.5 of
            // angle zero costs the weight, one further round half of it.
            EXPECT_NEAR(rule.penalties[i], q * std::fabs(contour[i].y) * rule.weight, 1e-9) << i;
        }
    }
}

TEST(MarginExposureValidator, WithoutCastOutputsTheAmountStaysUnset)
{
    MarginTissueTree tree;
    tree.addTissue(1.0); // soft tissue but no extended soft tissue
    KTV::MarginExposureValidator rule;
    rule.init(tree.abutment, nullptr);
    // A marker value: it survives only if solve returns before clearing the list.
    rule.penalties = {3.0};
    rule.solve();
    // Distinct from 0.0, which would say that the margin was checked and found covered.
    EXPECT_EQ(rule.exposureAmount, -9999.0);
    EXPECT_EQ(rule.penalties, std::vector<double>{3.0});
}

} // namespace

namespace
{

class ExposureInspectionTest : public KTV::test::InspectionCheckTest
{
};

// The virtual inspection's item 29 takes the amount and the point of its own solve of the rule.
TEST_F(ExposureInspectionTest, InspectionItemHoldsTheExposureOfTheRule)
{
    useCriteria(KTV::test::allCheckCriteria());
    // Tissue at 2.5 covers even the highest margin height, 2.0; at 0.5 it leaves the facial point
    // exposed, since 1.0 - 0.1 is above it.
    for (const double tissue : {2.5, 0.5})
    {
        SCOPED_TRACE(tissue);
        MarginTissueTree tree(8, {1.0, 2.0, 1.5, 1.5});
        tree.addCastOutputs(tissue);
        auto* tool = new KTV::InspectionToolComp("InspectionTool", tree.id, 8);
        tree.abutment->addChild(tool);
        // Solved apart from the tool, so the two results are reached independently.
        KTV::MarginExposureValidator rule;
        rule.init(tree.abutment, nullptr);
        rule.solve();
        EXPECT_EQ(rule.exposureAmount, tissue < 1.0 ? 1.0 : 0.0);
        tool->inspectMarginExposure(tree.abutment);
        EXPECT_EQ(tool->getResult().getValue(29), rule.exposureAmount);
        const auto& segment = tool->getTool()->getSegments().at(29);
        ASSERT_EQ(segment.size(), 2u);
        // The rule keeps its point in the abutment's local frame and the tool stores world points,
        // so it is converted first. In the covered case this compares the converted origin.
        EXPECT_LT(segment[0].distance(tree.abutment->localToWorldPoint(rule.exposedPoint, true)), 1e-9);
    }
}

} // namespace
