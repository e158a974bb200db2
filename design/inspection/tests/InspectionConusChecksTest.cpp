// The conus checks: item 46 and items 47 to 49, 15, 18, 19 read from the tooth's conus rules in
// the process-wide solver, their limits, the probes without a restoration target and the grid over
// the occlusal plane.
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/abutment/ConusPOIValidator.h"
#include "design/constraints/abutment/margin/ConusMarginHeightValidator.h"
#include "design/features/FeatureOcclusalPlane.h"

#include "InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace KTV;
using KTV::test::CheckTree;

// Exercises the conus checks through a CheckTree and reads back values, limits, segments and
// grids. SetUp loads the criteria and publishes the fixture's own solver through globalSolver, so
// a rule handed to place() is what the inspection calls find for that abutment. Rules therefore go
// in before the inspections run. The rules here are placed but not solved, so the tests
// concentrate on limits and on what is drawn, not on measured conus values.
class ConusChecksTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        // The three numbers of a row are lower tolerance, upper tolerance and ideal, as the limits
        // test shows: 0.3, 0.0, 0.5 gives the range from 0.5 - 0.3 = 0.2 upwards. The last row is
        // a decoy: if item 15 read "Default" instead of "Conus", its ideal would come out as 9.0
        // instead of 1.2.
        useCriteria({{"MarginAboveTissue", "Default", 0.3, 0.0, 0.5},
                     {"POIAngleToImplant", "Default", 0.0, 5.0, 10.0},
                     {"POILingualAngulation", "Default", 0.0, 2.0, 3.0},
                     {"POIMesialDistalBalance", "Default", 1.5, 2.5, 0.0},
                     {"OcclusalReduction", "Conus", 0.2, 0.0, 1.2},
                     {"LateralReductionFacial", "Conus", 0.25, 0.0, 0.8},
                     {"LateralReductionLingual", "Conus", 0.35, 0.0, 0.9},
                     {"OcclusalReduction", "Default", 9.0, 9.0, 9.0}});
        globalSolver = &m_solver;
    }
    void TearDown() override
    {
        // The global pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed and cannot dangle into the next test.
        globalSolver = nullptr;
        InspectionCheckTest::TearDown();
    }
    // The plain pointer is taken before the unique_ptr is moved away. After the move the solver
    // owns the rule, so the returned pointer must not be deleted or used once the solver has
    // dropped it.
    template <class Rule> Rule* place(AbutmentComp* abutment)
    {
        auto rule = std::make_unique<Rule>();
        Rule* raw = rule.get();
        m_solver.addUnchecked(abutment, nullptr, std::move(rule));
        return raw;
    }
    static void expectLimits(InspectionResult& result, int item, double ideal, double minimum, double maximum)
    {
        double i = 0.0, lo = 0.0, hi = 0.0;
        result.getLimits(item, i, lo, hi);
        EXPECT_DOUBLE_EQ(i, ideal) << item;
        EXPECT_DOUBLE_EQ(lo, minimum) << item;
        EXPECT_DOUBLE_EQ(hi, maximum) << item;
    }
    CSolver m_solver{false};
};

TEST_F(ConusChecksTest, WithoutTheToothsRulesTheItemsStayUnmeasured)
{
    // Rules do exist in the solver, but for the abutment of tooth 12. Items of tooth 6 must stay
    // at -9999 and draw no segment, which shows that rules are matched to their abutment.
    CheckTree tree(6), other(12);
    place<ConusPOIValidator>(other.abutment);
    place<ConusMarginHeightValidator>(other.abutment);
    tree.tool->inspectMarginAboveTissue(tree.abutment);
    tree.tool->inspectConus(tree.abutment, nullptr);
    InspectionResult& result = tree.tool->getResult();
    for (int item : {46, 47, 48, 49, 15, 18, 19})
    {
        EXPECT_EQ(result.getValue(item), -9999.0) << item;
        EXPECT_EQ(tree.tool->getTool()->getSegments().count(item), 0u) << item;
    }
}

TEST_F(ConusChecksTest, LimitsOfEveryItemFromItsCriterion)
{
    CheckTree tree(6);
    place<ConusMarginHeightValidator>(tree.abutment);
    place<ConusPOIValidator>(tree.abutment);
    tree.tool->inspectMarginAboveTissue(tree.abutment);
    tree.tool->inspectConus(tree.abutment, nullptr);
    InspectionResult& result = tree.tool->getResult();
    expectLimits(result, 46, 0.5, 0.2, 9999.0);
    // Items 47 and 48 fail only above ideal + upper tolerance, item 49 on both sides.
    expectLimits(result, 47, 10.0, -9999.0, 15.0);
    expectLimits(result, 48, 3.0, -9999.0, 5.0);
    // Both tolerances count here: 0.0 - 1.5 = -1.5 and 0.0 + 2.5 = 2.5.
    expectLimits(result, 49, 0.0, -1.5, 2.5);
    // The reductions take the "Conus" rows.
    expectLimits(result, 15, 1.2, 1.0, 9999.0);
    // Items 18 and 19 share the minimum 0.55 (0.8 - 0.25 and 0.9 - 0.35), so only their ideals
    // tell a swapped facial and lingual criterion apart.
    expectLimits(result, 18, 0.8, 0.55, 9999.0);
    expectLimits(result, 19, 0.9, 0.55, 9999.0);
    // No soft tissue and no restoration target: nothing measured, the segments still shown.
    for (int item : {46, 15, 18, 19})
    {
        EXPECT_EQ(result.getValue(item), -9999.0) << item;
        EXPECT_EQ(tree.tool->getTool()->getSegments().count(item), 1u) << item;
    }
}

TEST_F(ConusChecksTest, OcclusalPlaneGridSpansFortyEachWay)
{
    // One spacing is far below 40 and one is above half of it, so a grid that scaled with the
    // plane's points would fail.
    for (const double size : {3.0, 25.0})
    {
        const Point3 p0(0.0, 0.0, -size), p2(0.0, 0.0, size), p3(size, 0.0, 0.0);
        const PointMatrix grid = KTV::detail::occlusalPlaneGrid(p0, p2, p3);
        ASSERT_EQ(grid.rows(), 5u);
        ASSERT_EQ(grid.cols(), 5u);
        EXPECT_NEAR(grid.getPoint(0, 0).distance(grid.getPoint(4, 0)), 40.0, 1e-12);
        EXPECT_NEAR(grid.getPoint(0, 0).distance(grid.getPoint(0, 4)), 40.0, 1e-12);
        EXPECT_NEAR(grid.getPoint(2, 2).distance(Point3(0.0, 0.0, 0.0)), 0.0, 1e-12);
        // Row 2 is the centre, so row 4 lies half the span away: 40 / 2 = 20.
        EXPECT_NEAR(grid.getPoint(4, 2).x, 20.0, 1e-12) << "rows run towards p3";
        EXPECT_NEAR(grid.getPoint(2, 4).z, -20.0, 1e-12) << "columns run towards p0";
    }

    CheckTree tree(6);
    place<ConusPOIValidator>(tree.abutment);
    FeatureOcclusalPlane plane;
    for (const Point3& p : {Point3(0, 0, -5), Point3(-5, 0, 0), Point3(0, 0, 5), Point3(5, 0, 0)})
        plane.addPoint(p);
    tree.tool->inspectConus(tree.abutment, &plane);
    const auto& grids = tree.tool->getTool()->getGrids();
    for (int item : {48, 49})
    {
        ASSERT_EQ(grids.count(item), 1u) << item;
        const PointMatrix& shown = grids.at(item);
        ASSERT_EQ(shown.rows(), 5u);
        // The diagonal of a 40 by 40 square is about 56.57. A distance is compared, not
        // coordinates, so the check does not depend on the frame the grid is shown in.
        EXPECT_NEAR(shown.getPoint(0, 0).distance(shown.getPoint(4, 4)), std::sqrt(2.0) * 40.0, 1e-9);
    }
}

} // namespace
