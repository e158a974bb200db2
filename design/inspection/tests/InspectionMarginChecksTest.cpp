// The margin depth and height checks on a real tooth unit: flat soft tissue and a circular
// gingival margin placed at known offsets from the margin's points.
#include "components/teeth/SoftTissueComp.h"
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "geometry/vocabulary/PointVector.h"

#include "InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{
using namespace KTV;
using KTV::test::CheckTree;
using KTV::test::circleRow;
using KTV::test::flatGrid;
using KTV::test::radiusAboutY;

const std::vector<KTV::test::CriterionRow> kMarginRows = {
    {"MarginDepthFacial", "Default", 1.0, 0.5, 9.0},
    {"MarginDepthLingual", "Default", 1.0, 0.5, 9.0},
    {"MarginDepthMesial", "Default", 1.0, 0.5, 9.0},
    {"MarginDepthDistal", "Default", 1.0, 0.5, 9.0},
    {"MarginHeightFacial", "Default", 0.3, 0.4, 7.0},
    {"MarginHeightLingual", "Default", 0.3, 0.4, 7.0},
    {"MarginHeightMesial", "Default", 0.3, 0.4, 7.0},
    {"MarginHeightDistal", "Default", 0.3, 0.4, 7.0},
    {"MarginHeightFacial", "as_close_to_interface_as_possible", 0.3, 0.4, 0.8},
    {"MarginHeightLingual", "as_close_to_interface_as_possible", 0.3, 0.4, 0.8},
    {"MarginHeightMesial", "as_close_to_interface_as_possible", 0.3, 0.4, 0.8},
    {"MarginHeightDistal", "as_close_to_interface_as_possible", 0.3, 0.4, 0.8},
};

// Builds a level soft tissue plane in case coordinates. A large xShift moves it aside, so that a
// vertical ray from a margin point passes it without a hit. The caller keeps ownership and hands
// the check a raw pointer, so the result must stay alive during the call.
std::unique_ptr<SoftTissueComp> tissueAt(double height, double xShift = 0.0)
{
    PointMatrix grid = flatGrid(height, 10.0);
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            grid.getPoint(r, c).x += xShift;
    return std::make_unique<SoftTissueComp>("SoftTissue", brandel::CaseId(41), 0, grid);
}

std::unique_ptr<MeshSurfaceComp> gingivalCircle(double radius, double height)
{
    // The tooth number is fixed at 3, which matches the trees of the tests that use this helper.
    return std::make_unique<MeshSurfaceComp>("GingivalMargin", brandel::CaseId(41), 3,
                                             circleRow(radius, height));
}

// The four depths and the four heights are all different, so a value read for the wrong side
// cannot pass unnoticed. The placement goes into the margin height option and the tissue handling
// into the margin width option.
Preference preferenceWith(int placement, int tissue)
{
    Preference preference;
    preference.setMarginHeightOption(placement);
    preference.setMarginWidthOption(tissue);
    preference.setFacialDepth(0.5);
    preference.setLingualDepth(1.5);
    preference.setMesialDepth(2.0);
    preference.setDistalDepth(2.5);
    preference.setHeightFromImplantFacial(1.1);
    preference.setHeightFromImplantLingual(1.3);
    preference.setHeightFromImplantMesial(1.6);
    preference.setHeightFromImplantDistal(2.6);
    return preference;
}

// Output of one measurement, indexed 0 facial, 1 lingual, 2 left, 3 right, the same order as
// marginPoints(). This differs from the item numbers of the inspection result, where 2 is mesial
// and 3 distal, and which of those is left depends on the tooth's quadrant.
struct Measured
{
    double depth[4];
    PointVector margin, tissue;
    PointMatrix grid[4];
};

// Calls the measuring step directly, without the preference and item handling of
// inspectMarginDepth. Either surface may be null. The depths have no initial value of their own
// and are filled through the reference arguments.
Measured measure(CheckTree& tree, MeshSurfaceComp* tissue, MeshSurfaceComp* gingival)
{
    Measured m;
    tree.tool->measureMarginDepths(m.depth[0], m.depth[1], m.depth[2], m.depth[3], m.margin, m.tissue,
                                   m.grid[0], m.grid[1], m.grid[2], m.grid[3], tree.margin, tree.abutment,
                                   tissue, gingival);
    return m;
}

class MarginChecksTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        useCriteria(kMarginRows);
    }
};

// Guards the assumptions behind the other tests' arithmetic. Turning a local point into case
// coordinates may rotate it about y but must keep its height and its distance from the axis: (1,
// 2, 3) keeps y = 2 and radius sqrt(10). Heights and radii can then be compared directly with the
// planes and circles built in case coordinates.
TEST_F(MarginChecksTest, TheFixtureFramesAreCaseCoordinates)
{
    CheckTree tree(3);
    const Point3 turned = tree.abutment->localToWorldPoint(Point3(1, 2, 3), false);
    EXPECT_NEAR(turned.y, 2.0, 1e-12);
    EXPECT_NEAR(radiusAboutY(turned), radiusAboutY(Point3(1, 2, 3)), 1e-12);
    Point3 unit;
    EXPECT_EQ(tree.abutment->toLocalPoint(unit, Point3(1, 2, 3), true), Point3(1, 2, 3));
    const std::vector<Point3> p = tree.marginPoints();
    // The tests that swap left and right by quadrant need these two heights to differ; otherwise a
    // wrong assignment would give the same numbers.
    EXPECT_GT(p[2].y, p[3].y) << "the right point lies deeper than the left one";
}

TEST_F(MarginChecksTest, WithoutTissueEveryDepthIsUnmeasuredWithTheMarkerPoint)
{
    CheckTree tree(3);
    const Measured m = measure(tree, nullptr, nullptr);
    const std::vector<Point3> p = tree.marginPoints();
    // The sizes are asserted first because the loop reads four entries from each vector. The
    // margin points are still reported without tissue; only the tissue side falls back to the
    // marker and the depth to -9999.
    ASSERT_EQ(m.margin.size(), 4);
    ASSERT_EQ(m.tissue.size(), 4);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(m.depth[k], -9999.0);
        EXPECT_EQ(m.margin.getPoint(k), p[std::size_t(k)]);
        EXPECT_EQ(m.tissue.getPoint(k), Point3(-99, -99, -99));
    }
}

// Depths of the left point from tissue and gingival curve placed by their offsets from it: the
// curve L below the point and N inside its radius, the tissue plane at a height above or below it.
TEST_F(MarginChecksTest, TheLeftDepthFollowsTheRayTheCurveAndTheTangentAdjustment)
{
    const struct
    {
        const char* name;
        // L and N must be set together, since the circle is built whenever L is present and then
        // reads N as well.
        std::optional<double> L, N; // no curve when unset
        double tissueBelow;         // plane this far below the point (negative: above)
        double tissueShift;         // the plane moved aside along x (the ray misses it)
        double depth;
        // The expected depths agree with L minus the smaller of L / 2 and tan(30 degrees) * N / 2
        // when the curve decides. L = 1, N = 2 gives 1 - min(0.5, 0.577) = 0.5; L = 2, N = 1 gives
        // 2 - min(1, 0.289) = 1.711. A negative N puts the curve outside the point, and then its L
        // is used unreduced, or the ray's hit where there is one.
        double tolerance;
        bool fromCurve;
    } cases[] = {
        {"ray only", {}, {}, 0.7, 0.0, 0.7, 1e-9, false},
        {"half the depth bounds the adjustment", 1.0, 2.0, -5.0, 0.0, 0.5, 1e-9, true},
        {"the tangent bounds the adjustment", 2.0, 1.0, -5.0, 0.0, 2.0 - std::tan(3.14159265358979 / 6) * 0.5,
         2e-3, true},
        {"a deeper hit wins", 1.0, 2.0, 3.0, 0.0, 3.0, 1e-9, false},
        {"inside the curve the hit wins", 1.0, -1.0, 0.4, 0.0, 0.4, 1e-9, false},
        {"inside the curve without hit", 1.0, -1.0, 0.4, 100.0, 1.0, 1e-9, true},
    };
    for (const auto& c : cases)
    {
        CheckTree tree(3);
        const Point3 left = tree.marginPoints()[2];
        // A tissueBelow of -5 puts the plane 5 above the point, and those rows expect the depth
        // from the curve; 3.0 puts it 3 below, deeper than the adjusted 0.5 of the curve, so the
        // hit is expected to win.
        auto tissue = tissueAt(left.y - c.tissueBelow, c.tissueShift);
        std::unique_ptr<MeshSurfaceComp> gingival;
        if (c.L)
            gingival = gingivalCircle(radiusAboutY(left) - *c.N, left.y - *c.L);
        const Measured m = measure(tree, tissue.get(), gingival.get());
        EXPECT_NEAR(m.depth[2], c.depth, c.tolerance) << c.name;
        // The tissue point lies straight below the margin point by the final depth, even when that
        // depth comes from the curve and not from a hit.
        const Point3 expected(left.x, left.y - c.depth, left.z);
        EXPECT_NEAR(m.tissue.getPoint(2).distance(expected), 0.0, c.tolerance) << c.name;
        const unsigned expectedSize = c.fromCurve ? 72u : 11u; // the curve's grid, else the patch at the hit
        EXPECT_EQ(c.fromCurve ? m.grid[2].cols() : m.grid[2].rows(), expectedSize) << c.name;
    }
}

TEST_F(MarginChecksTest, FacialAndLingualPointsTakeNoAdjustment)
{
    CheckTree tree(3);
    const std::vector<Point3> p = tree.marginPoints();
    // L = 1 and N = 2 at the left point, as in the adjustment rows; the facial point's own L and N.
    const double radius = radiusAboutY(p[2]) - 2.0, height = p[2].y - 1.0;
    // The plane 5 above the left point leaves the curve to decide the depths, as in the adjustment
    // rows.
    auto tissue = tissueAt(p[2].y + 5.0);
    auto gingival = gingivalCircle(radius, height);
    // Both points must lie outside the circle, as the left one does. Otherwise an unreduced depth
    // could simply come from being inside the curve and would say nothing about facial and lingual
    // handling.
    ASSERT_GT(radiusAboutY(p[0]), radius);
    ASSERT_GT(radiusAboutY(p[1]), radius);
    const Measured m = measure(tree, tissue.get(), gingival.get());
    EXPECT_NEAR(m.depth[0], p[0].y - height, 1e-9);
    EXPECT_NEAR(m.depth[1], p[1].y - height, 1e-9);
    // The left point is the counterexample in the same measurement: its distance of 1 to the curve
    // is cut to 0.5, while the two depths above keep theirs in full.
    EXPECT_NEAR(m.depth[2], 0.5, 1e-9);
}

TEST_F(MarginChecksTest, PlacementAndTissueHandlingDecideWhatIsMeasured)
{
    // Which surfaces the check receives: none, the soft tissue alone, or the tissue together with
    // the gingival curve.
    enum Surfaces
    {
        None,
        TissueOnly,
        Both
    };
    const struct
    {
        // Placement 0 measures depths, 2 and 3 measure heights, and 1 and 4 neither. Tissue option
        // 1 also needs the gingival curve, so tissue alone leaves its depths Unmeasurable, while
        // options 0 and 4 manage with the tissue.
        int placement, tissueOption;
        Surfaces surfaces;
        bool depthsEnabled, heightsEnabled;
        // Inapplicable selects neither of the two status blocks below; those rows are covered by
        // the enabled flags and the -9999 value.
        InspectionStatus depthStatus; // of items 0 to 3 once measured or refused
    } cases[] = {
        {1, 0, Both, false, false, InspectionStatus::Inapplicable},
        {0, 0, None, true, false, InspectionStatus::Unmeasurable},
        {0, 1, TissueOnly, true, false, InspectionStatus::Unmeasurable},
        {0, 0, TissueOnly, true, false, InspectionStatus::Passed},
        {0, 4, TissueOnly, true, false, InspectionStatus::Passed},
        {0, 1, Both, true, false, InspectionStatus::Passed},
        {2, 0, Both, false, true, InspectionStatus::Inapplicable},
        {3, 0, Both, false, true, InspectionStatus::Inapplicable},
        {4, 0, Both, false, false, InspectionStatus::Inapplicable},
    };
    for (const auto& c : cases)
    {
        CheckTree tree(3);
        tree.abutment->usePreference(preferenceWith(c.placement, c.tissueOption));
        const std::vector<Point3> p = tree.marginPoints();
        // Each point's depth within its preferred depth's tolerances: the plane 0.5 below the facial
        // point and a curve lying outside every point.
        auto tissue = tissueAt(p[0].y - 0.5);
        auto gingival = gingivalCircle(20.0, p[0].y - 0.5);
        // The surfaces are always built, and only the pointers decide what the check sees; the
        // unique_ptrs keep them alive until the case ends.
        MeshSurfaceComp* soft = c.surfaces == None ? nullptr : tissue.get();
        MeshSurfaceComp* curve = c.surfaces == Both ? gingival.get() : nullptr;
        InspectionResult& result = tree.tool->getResult();
        tree.tool->inspectMarginDepth(tree.margin, tree.abutment, soft, curve);
        tree.tool->inspectMarginHeight(tree.margin, tree.abutment);
        const std::string row = std::to_string(c.placement) + "/" + std::to_string(c.tissueOption) + "/" +
                                std::to_string(int(c.surfaces));
        // Items 0 to 3 are the depths and 4 to 7 the heights. Both checks write into the same
        // result, so each must leave the other's items alone.
        for (int id = 0; id < 8; ++id)
            EXPECT_EQ(result.isEnabled(id), id < 4 ? c.depthsEnabled : c.heightsEnabled)
                << row << " item " << id;
        if (c.depthStatus == InspectionStatus::Unmeasurable)
        {
            for (int id = 0; id < 4; ++id)
                EXPECT_EQ(result.getItem(id).status, InspectionStatus::Unmeasurable) << row;
        }
        if (c.depthStatus == InspectionStatus::Passed)
        {
            // The facial depth of 0.5 equals the facial preference depth, so it passes. The
            // verdict comes from computeStatus(), which weighs value against limits; the stored
            // status field can still read Inapplicable after a measurement, as item 1 shows.
            EXPECT_NEAR(result.getValue(0), 0.5, 1e-9) << row;
            EXPECT_EQ(result.getItem(0).computeStatus(), InspectionStatus::Passed) << row;
            EXPECT_EQ(result.getItem(1).status, InspectionStatus::Inapplicable) << row;
        }
        if (!c.depthsEnabled)
        {
            EXPECT_EQ(result.getValue(0), -9999.0) << row;
        }
    }
}

TEST_F(MarginChecksTest, MesialAndDistalDepthsFollowTheQuadrantWithThePreferenceLimits)
{
    const struct
    {
        int tooth;
        // Indices into marginPoints(), 2 for left and 3 for right. Mesial is the left point for
        // teeth 3 and 19 and the right one for 14 and 30.
        int mesialPoint, distalPoint;
    } cases[] = {{3, 2, 3}, {14, 3, 2}, {19, 2, 3}, {30, 3, 2}};
    for (const auto& c : cases)
    {
        CheckTree tree(c.tooth);
        tree.abutment->usePreference(preferenceWith(0, 0));
        const std::vector<Point3> p = tree.marginPoints();
        const double plane = p[0].y - 0.5;
        auto tissue = tissueAt(plane);
        // Without a gingival curve the depth is the plain vertical distance to the plane, so the
        // expected value is just a difference of heights.
        tree.tool->inspectMarginDepth(tree.margin, tree.abutment, tissue.get(), nullptr);
        InspectionResult& result = tree.tool->getResult();
        // Maps an item number to its margin point. For tooth 14 this is {0, 1, 3, 2}: item 2, the
        // mesial depth, reads the right point.
        const int source[4] = {0, 1, c.mesialPoint, c.distalPoint};
        // Preference depths 0.5, 1.5, 2.0 and 2.5 with tolerances 1.0 below and 0.5 above.
        const double ideals[4] = {0.5, 1.5, 2.0, 2.5};
        for (int id = 0; id < 4; ++id)
        {
            const Point3& point = p[std::size_t(source[id])];
            EXPECT_NEAR(result.getValue(id), point.y - plane, 1e-9) << c.tooth << " item " << id;
            double ideal, min, max;
            result.getLimits(id, ideal, min, max);
            EXPECT_EQ(ideal, ideals[id]);
            // For the facial ideal 0.5 the lower tolerance of 1.0 would give -0.5, which is raised
            // to 0; the mesial ideal 2.0 gives limits of 1.0 to 2.5.
            EXPECT_EQ(min, std::max(0.0, ideals[id] - 1.0)) << "the minimum is never below 0";
            EXPECT_EQ(max, ideals[id] + 0.5);
            const auto& segment = tree.tool->getTool()->getSegments().at(id);
            ASSERT_EQ(segment.size(), 2u);
            EXPECT_EQ(segment[0], point);
            EXPECT_NEAR(segment[1].distance(Point3(point.x, plane, point.z)), 0.0, 1e-9);
            // Eleven rows identify the patch around the tissue hit.
            EXPECT_EQ(tree.tool->getTool()->getGrids().at(id).rows(), 11u);
        }
    }
}

TEST_F(MarginChecksTest, AHighImplantPlacementMakesOnlyItsSideUnachievable)
{
    const char* sides[] = {"facial", "lingual", "mesial", "distal"};
    for (int flagged = 0; flagged < 4; ++flagged)
    {
        CheckTree tree(14);
        tree.abutment->usePreference(preferenceWith(0, 0));
        PreInspectionEntry& entry = tree.report->getPreInspector().getEntry(14);
        // The order matches items 0 to 3, so the index of the raised flag is also the item
        // expected to become Unachievable. The pointers refer to the report's own entry, which has
        // to be changed before the check runs.
        bool* flags[4] = {&entry.highImplantPlacementFacial, &entry.highImplantPlacementLingual,
                          &entry.highImplantPlacementMesial, &entry.highImplantPlacementDistal};
        *flags[flagged] = true;
        auto tissue = tissueAt(tree.marginPoints()[0].y - 0.5);
        tree.tool->inspectMarginDepth(tree.margin, tree.abutment, tissue.get(), nullptr);
        InspectionResult& result = tree.tool->getResult();
        for (int id = 0; id < 4; ++id)
        {
            const InspectionItem& item = result.getItem(id);
            if (id == flagged)
            {
                EXPECT_EQ(item.status, InspectionStatus::Unachievable) << sides[flagged];
                EXPECT_EQ(item.comment, "High Implant Placement") << sides[flagged];
            }
            else
            {
                EXPECT_NE(item.status, InspectionStatus::Unachievable) << sides[flagged] << " item " << id;
                EXPECT_EQ(item.comment, "") << sides[flagged] << " item " << id;
            }
        }
    }
}

TEST_F(MarginChecksTest, MarginHeightsTakeTheirIdealsByPlacement)
{
    const struct
    {
        int tooth, placement;
        int mesialPoint, distalPoint;
        // In item order facial, lingual, mesial, distal. Placement 2 takes the heights of the
        // preference; placement 3 takes the 0.8 of the criterion rows for that option, whatever
        // the preference holds.
        double ideals[4];
    } cases[] = {
        {3, 2, 2, 3, {1.1, 1.3, 1.6, 2.6}},
        {14, 2, 3, 2, {1.1, 1.3, 1.6, 2.6}},
        {3, 3, 2, 3, {0.8, 0.8, 0.8, 0.8}},
    };
    for (const auto& c : cases)
    {
        CheckTree tree(c.tooth);
        tree.abutment->usePreference(preferenceWith(c.placement, 0));
        tree.tool->inspectMarginHeight(tree.margin, tree.abutment);
        InspectionResult& result = tree.tool->getResult();
        Margin* model = tree.margin->getMarginModel();
        // These points are in the abutment's local frame, unlike those of marginPoints(), so they
        // can go straight into computeHeightFromImplant but must be converted before comparison
        // with a drawn segment.
        const Point3 local[4] = {model->getFacialPoint(), model->getLingualPoint(),
                                 model->getLeftPapillaPoint(), model->getRightPapillaPoint()};
        const int source[4] = {0, 1, c.mesialPoint, c.distalPoint};
        for (int i = 0; i < 4; ++i)
        {
            const int id = 4 + i;
            const Point3& point = local[source[i]];
            // The expected height comes from the margin component itself, so this test covers the
            // choice of point, limits and segment and not the height calculation.
            const double h = tree.margin->computeHeightFromImplant(point);
            EXPECT_NEAR(result.getValue(id), h, 1e-12) << c.tooth << " item " << id;
            double ideal, min, max;
            result.getLimits(id, ideal, min, max);
            EXPECT_EQ(ideal, c.ideals[i]) << c.tooth << "/" << c.placement << " item " << id;
            // An ideal of 1.1 allows 0.8 to 1.5, and the criterion ideal of 0.8 allows 0.5 to 1.2.
            EXPECT_NEAR(min, std::max(0.0, c.ideals[i] - 0.3), 1e-12);
            EXPECT_NEAR(max, c.ideals[i] + 0.4, 1e-12);
            const auto& segment = tree.tool->getTool()->getSegments().at(id);
            ASSERT_EQ(segment.size(), 2u);
            EXPECT_EQ(segment[0], tree.abutment->localToWorldPoint(point, true));
            EXPECT_NEAR(segment[1].y - segment[0].y, h, 1e-12) << "moved by the height towards the implant";
        }
        // The heights of the left and right points differ, so the quadrant's assignment shows.
        EXPECT_NE(result.getValue(6), result.getValue(7));
    }
}

} // namespace
