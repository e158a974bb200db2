// The lateral clearance and reduction checks: neighbour walls standing across the side direction
// and a restoration target with facial and lingual marks, at known distances; each reported value
// is checked against the shown sample points walked by hand.
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "design/crowninit/NeighborLoader.h"

#include "InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using namespace KTV;
using KTV::test::CheckTree;

// A square wall of 21 by 21 points, 1 apart, across the direction at the distance from the case
// origin (the implant axis is the case's y axis).
PointMatrix wallAcross(const Vector3& direction, double distance)
{
    const Vector3 up(0.0, 1.0, 0.0);
    // A direction along y would make this cross product vanish, so callers must pass one lying
    // across the implant axis. For a unit direction perpendicular to y, every wall point p then
    // satisfies direction.dot(p) == distance, which the expected gaps below rely on.
    const Vector3 side = normalize(direction.cross(up));
    PointMatrix grid(21, 21);
    // Subtracting 10 centres the wall on the direction: point (10, 10) sits exactly at direction *
    // distance, while (0, 20) is 10 down and 10 along side from it.
    for (unsigned r = 0; r < 21; ++r)
        for (unsigned c = 0; c < 21; ++c)
            grid.getPoint(r, c) =
                Point3(direction * distance + up * (double(r) - 10.0) + side * (double(c) - 10.0));
    return grid;
}

// Turns the abutment's local x axis into case coordinates. The tests use sign 1 for the side of
// the lower-numbered neighbour and -1 for the higher-numbered one.
Vector3 sideDirection(CheckTree& tree, double sign)
{
    return normalize(tree.abutment->localToWorldDirection(Vector3(sign, 0.0, 0.0), false));
}

// Encoding with one channel (0 facial, 1 lingual) set on every point.
PointMatrix marked(const PointMatrix& grid, int channel)
{
    // The marks need the same rows and columns as the grid, because a mark belongs to the point at
    // the same index. A channel other than 0 or 1 would leave every mark at zero.
    PointMatrix marks(grid.rows(), grid.cols());
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            marks.getPoint(r, c) = Point3(channel == 0 ? 1 : 0, channel == 1 ? 1 : 0, 0);
    return marks;
}

class LateralChecksTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        // The three numbers of a row are the tolerance below the ideal, the tolerance above it and
        // the ideal itself. Mesial clearance 0.1, 0.3, 0.5 therefore allows 0.4 to 0.8, and distal
        // clearance 0.4 to 1.0. The ideals differ between the paired sides, so limits taken from
        // the wrong side show up.
        useCriteria({{"LateralClearanceMesial", "Default", 0.1, 0.3, 0.5},
                     {"LateralClearanceDistal", "Default", 0.2, 0.4, 0.6},
                     {"LateralReductionFacial", "Default", 0.3, 0.5, 0.8},
                     {"LateralReductionLingual", "Default", 0.3, 0.5, 0.7}});
    }
};

TEST_F(LateralChecksTest, ClearanceToTheWallAlongTheSideDirectionByQuadrantAndTissueOption)
{
    const struct
    {
        int tooth;
        int tissueOption;
        bool lowerSide; // the wall on the lower-number side, else the higher-number side
        int item;
        // These flags are copied into the tooth's pre-inspection entry and should turn only the
        // item of the same side Unachievable.
        bool limitedMesial, limitedDistal;
    } cases[] = {
        {8, 0, true, 21, false, false},  // first quadrant: the lower-number side is distal
        {9, 0, true, 20, false, false},  // second quadrant: mesial
        {8, 1, false, 20, true, false},  // contour soft tissue: no ideal, open maximum
        {14, 4, false, 21, false, true}, // anatomical support tissue: ideal limits
    };
    for (const auto& c : cases)
    {
        // A new tree for each case keeps results, shown points and entry flags of one case out of
        // the next.
        CheckTree tree(c.tooth);
        Preference preference;
        preference.setMarginWidthOption(c.tissueOption);
        tree.abutment->usePreference(preference);
        // Taken by reference so that the flags land in the report's own entry. They and the
        // preference must be set before the check runs, since the status and limits asserted below
        // depend on them.
        PreInspectionEntry& entry = tree.report->getPreInspector().getEntry(c.tooth);
        entry.limitedMesialSpace = c.limitedMesial;
        entry.limitedDistalSpace = c.limitedDistal;
        const Vector3 d = sideDirection(tree, c.lowerSide ? 1.0 : -1.0);
        const PointMatrix grid = wallAcross(d, 6.0);
        AdjacentToothComp wall("AdjacentTooth", brandel::CaseId(41), c.tooth + (c.lowerSide ? -1 : 1), grid);
        // The neighbour on the lower-number side comes first and the higher one second. Just one
        // of them is passed, so the other side's item has nothing to measure.
        tree.tool->inspectLateralClearance(tree.abutment, c.lowerSide ? &wall : nullptr,
                                           c.lowerSide ? nullptr : &wall);

        InspectionResult& result = tree.tool->getResult();
        const std::string row = std::to_string(c.tooth) + (c.lowerSide ? " lower side" : " higher side");
        const auto& points = tree.tool->getTool()->getPoints();
        // Checked before at(), which throws for a missing key. A failing ASSERT leaves the whole
        // test body, so later cases are then not run.
        ASSERT_EQ(points.count(c.item), 1u) << row;
        const std::vector<Point3>& shown = points.at(c.item);
        ASSERT_FALSE(shown.empty()) << row;
        // The unit frame is the case frame here: each shown sample's gap along d to the wall.
        double expected = 1e300;
        // The gap is measured along d and not as the distance to the nearest grid point: a sample
        // with d.dot(k) = 2.5 has a gap of 6.0 - 2.5 = 3.5. The sample reaching furthest towards
        // the wall decides the result.
        for (const Point3& k : shown)
            expected = std::min(expected, 6.0 - d.dot(k));
        EXPECT_NEAR(result.getValue(c.item), expected, 1e-6) << row;
        // The segment drawn for the item has to be as long as the value reported for it.
        const auto& segment = tree.tool->getTool()->getSegments().at(c.item);
        EXPECT_NEAR(segment[0].distance(segment[1]), expected, 1e-6) << row;

        double ideal, min, max;
        result.getLimits(c.item, ideal, min, max);
        const double criterionIdeal = c.item == 20 ? 0.5 : 0.6, lower = c.item == 20 ? 0.1 : 0.2,
                     upper = c.item == 20 ? 0.3 : 0.4;
        // Options 0 and 4 keep the criterion's ideal and upper limit. Option 1 replaces them by
        // -9999 (no ideal) and 9999 (no upper bound), yet its minimum still comes from the
        // criterion: 0.5 - 0.1 = 0.4 for item 20.
        const bool idealLimits = c.tissueOption == 0 || c.tissueOption == 4;
        EXPECT_EQ(ideal, idealLimits ? criterionIdeal : -9999.0) << row;
        EXPECT_NEAR(min, criterionIdeal - lower, 1e-12) << row;
        EXPECT_NEAR(max, idealLimits ? criterionIdeal + upper : 9999.0, 1e-12) << row;

        // A flag counts only when it belongs to the measured side; otherwise the item's comment
        // has to stay empty.
        const bool limited = (c.item == 20 && c.limitedMesial) || (c.item == 21 && c.limitedDistal);
        EXPECT_EQ(result.getItem(c.item).status == InspectionStatus::Unachievable, limited) << row;
        EXPECT_EQ(result.getItem(c.item).comment,
                  limited ? (c.item == 20 ? "Limited Mesial Space" : "Limited Distal Space") : "")
            << row;
        // The side without a wall and with a record of kind 0 is disabled.
        EXPECT_FALSE(result.isEnabled(c.item == 20 ? 21 : 20)) << row;
    }
}

TEST_F(LateralChecksTest, ClearanceWithoutNeighboursFollowsTheRecordKinds)
{
    const struct
    {
        // For tooth 8 the lower neighbour belongs to item 21 and the upper one to item 20, so a
        // kind of 1 on one side enables the item named by that side even though no neighbour
        // surface is passed.
        int lowerKind, upperKind;
        bool enabled20, enabled21;
    } cases[] = {{0, 0, false, false}, {1, 0, false, true}, {0, 1, true, false}};
    for (const auto& c : cases)
    {
        CheckTree tree(8);
        // The reference edits the map held by the report, which is where the check finds the
        // neighbour records.
        NeighborMap& map = *tree.report->getNeighbors();
        map[7] = NeighborInfo{7, c.lowerKind, XForm()};
        map[9] = NeighborInfo{9, c.upperKind, XForm()};
        tree.tool->inspectLateralClearance(tree.abutment, nullptr, nullptr);
        EXPECT_EQ(tree.tool->getResult().isEnabled(20), c.enabled20) << c.lowerKind << c.upperKind;
        EXPECT_EQ(tree.tool->getResult().isEnabled(21), c.enabled21) << c.lowerKind << c.upperKind;
    }
}

TEST_F(LateralChecksTest, ReductionToTheMarkedTargetSideWithinTheCone)
{
    const struct
    {
        int tooth;
        double distance; // of the marked walls from the axis
        bool measured;
    } cases[] = {{8, 6.0, true}, {19, 6.0, true}, {19, 40.0, false}};
    for (const auto& c : cases)
    {
        // Pass 0 puts a facially marked wall on the local -z side and pass 1 a lingually marked
        // wall on the +z side, so item 18 + pass is the one that should be measured.
        for (int pass = 0; pass < 2; ++pass)
        {
            CheckTree tree(c.tooth);
            const Vector3 d =
                normalize(tree.abutment->localToWorldDirection(Vector3(0, 0, pass == 0 ? -1 : 1), false));
            const PointMatrix grid = wallAcross(d, c.distance);
            RestorationTargetComp target("RestorationTarget", brandel::CaseId(41), c.tooth, grid,
                                         marked(grid, pass));
            target.setUseRestoration(true);
            tree.tool->inspectLateralReduction(tree.abutment, &target);
            InspectionResult& result = tree.tool->getResult();
            const int item = 18 + pass;
            const std::string row = std::to_string(c.tooth) + (pass == 0 ? " facial" : " lingual");
            // With the wall 40 from the axis the value stays at the unmeasured -9999, so there is
            // no sample or limit to compare for this row.
            if (!c.measured)
            {
                EXPECT_EQ(result.getValue(item), -9999.0) << row << ": 10 mm or more";
                continue;
            }
            const auto& points = tree.tool->getTool()->getPoints();
            ASSERT_EQ(points.count(item), 1u) << row;
            double expected = 1e300;
            for (const Point3& p : points.at(item))
                for (unsigned r = 0; r < grid.rows(); ++r)
                    for (unsigned col = 0; col < grid.cols(); ++col)
                    {
                        // The quotient below is the cosine of the angle between d and the line
                        // from sample to wall point, so only wall points within 40 degrees of d
                        // count (cosine above about 0.766). With the wall 4 ahead of a sample, a
                        // point 3 aside has cosine 4/5 = 0.8 and counts with length 5; a point 4
                        // aside has 0.707 and is left out.
                        const Vector3 towards(p, grid.getPoint(r, col));
                        if (towards.dot(d) / towards.length() >
                            std::cos(40.0 * 3.14159265358979323846 / 180.0))
                            expected = std::min(expected, towards.length());
                    }
            EXPECT_NEAR(result.getValue(item), expected, 1e-9) << row;
            double ideal, min, max;
            result.getLimits(item, ideal, min, max);
            // Facial limits are 0.8 - 0.3 = 0.5 to 0.8 + 0.5 = 1.3, and lingual ones 0.4 to 1.2.
            EXPECT_EQ(ideal, pass == 0 ? 0.8 : 0.7) << row;
            EXPECT_NEAR(min, ideal - 0.3, 1e-12) << row;
            EXPECT_NEAR(max, ideal + 0.5, 1e-12) << row;
            // The other pass finds no mark of its kind.
            EXPECT_EQ(result.getValue(pass == 0 ? 19 : 18), -9999.0) << row;
        }
    }
}

// A null target switches both reduction items off, whereas a target lacking marks of one kind is
// recognised above by that item's -9999 value.
TEST_F(LateralChecksTest, ReductionWithoutTargetOrCrownIsDisabled)
{
    CheckTree tree(8);
    tree.tool->inspectLateralReduction(tree.abutment, nullptr);
    EXPECT_FALSE(tree.tool->getResult().isEnabled(18));
    EXPECT_FALSE(tree.tool->getResult().isEnabled(19));
}

} // namespace
