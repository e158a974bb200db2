// The margin exposure and margin clearance checks on a real tooth unit with neighbour teeth and
// neighbour records in the case's report component.
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/SoftTissueComp.h"
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/abutment/margin/MarginToContourDistance.h"
#include "design/crowninit/NeighborLoader.h"
#include "services/Conversions.h"

#include "InspectionCheckFixture.h"
#include "data/tests/support/LogCapture.h"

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

class MarginSurroundTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        // This row gives only the facial depth a criterion; the limits expected below for items
        // 29, 38 and 39 do not come from it.
        useCriteria({{"MarginDepthFacial", "Default", 1.0, 0.5, 1.0}});
    }
    void TearDown() override
    {
        // The exposure test points globalSolver at a solver on its own stack. TearDown also runs
        // after a failed ASSERT, so clearing it here keeps a dangling pointer from reaching the
        // next test.
        globalSolver = nullptr;
        InspectionCheckTest::TearDown();
    }
};

TEST_F(MarginSurroundTest, MarginExposureIsSolvedPrivatelyAndMayNotExceedAMillionth)
{
    CheckTree tree(19);
    // Stands in as the process-wide solver only to be found untouched: a constraint added to it
    // would show that the exposure was not solved privately.
    CSolver processSolver(false);
    globalSolver = &processSolver;
    // Has to exist before the check runs in order to catch the line it logs.
    KTV::test::LogCapture log;
    tree.tool->inspectMarginExposure(tree.abutment);
    EXPECT_TRUE(processSolver.getConstraints().empty()) << "the process-wide solver is not used";

    InspectionResult& result = tree.tool->getResult();
    const double exposure = result.getValue(29);
    bool logged = false;
    // The value is formatted with the same toString, so the logged text must match the reported
    // exposure exactly; other captured lines are ignored.
    for (const auto& line : log.lines())
        logged = logged ||
                 (line.level == "INFO" && line.message == "MarginExposureAmount = " + toString(exposure));
    EXPECT_TRUE(logged);
    double ideal, min, max;
    result.getLimits(29, ideal, min, max);
    // Exposure has only an upper bound: -9999 marks both the ideal and the minimum as unset.
    EXPECT_EQ(ideal, -9999.0);
    EXPECT_EQ(min, -9999.0);
    EXPECT_EQ(max, 1e-6);
    const auto& segment = tree.tool->getTool()->getSegments().at(29);
    ASSERT_EQ(segment.size(), 2u);
    EXPECT_NEAR(segment[0].distance(segment[1]), 1.0, 1e-12);

    // What the limits make of an exposure.
    const struct
    {
        double exposure;
        InspectionStatus status;
    } rows[] = {{0.0, InspectionStatus::Passed}, {0.5, InspectionStatus::Failed}};
    for (const auto& row : rows)
    {
        // Overwrites the measured value but keeps the limits, so the verdict can be tried on
        // chosen numbers: 0.0 is within the maximum of 1e-6 and 0.5 is beyond it.
        result.setValue(29, row.exposure);
        EXPECT_EQ(result.getItem(29).computeStatus(), row.status) << row.exposure;
    }
}

// The left point lies about 1 above the right one (margin heights 1.5 and 2.5).
TEST_F(MarginSurroundTest, ClearanceSidesRecordsAndDepthAdjustments)
{
    enum Neighbours
    {
        NoNeighbour,
        FirstOnly,
        LastOnly,
        BothNeighbours
    };
    const struct
    {
        int tooth;
        Neighbours neighbours;
        int lowerKind, upperKind; // -1: no record in the map
        // Sets how far the tissue plane lies below the left point. The right point is about 1
        // lower, so a left depth of 2.5 leaves about 1.5 on the right.
        std::optional<double> leftDepth;
        bool enabled38, enabled39;
        // The minimum is 0.4 without a depth adjustment. In the first rows the side with depth 2.5
        // gets 0.2 and the side with about 1.5 gets 0.3, so tooth 14 shows the two swapped against
        // tooth 3.
        double min38, min39; // where measured
    } cases[] = {
        // Left depth 2.5, right 1.5: mesial is left for tooth 3, right for tooth 14.
        {3, BothNeighbours, 0, 0, 2.5, true, true, 0.2, 0.3},
        {14, BothNeighbours, 0, 0, 2.5, true, true, 0.3, 0.2},
        // Without both surfaces no adjustment.
        {3, BothNeighbours, 0, 0, std::nullopt, true, true, 0.4, 0.4},
        // The first-tooth neighbour goes with item 39 in the first quadrant, with 38 elsewhere.
        {2, FirstOnly, 0, 0, std::nullopt, false, true, 0.0, 0.4},
        {14, FirstOnly, 0, 0, std::nullopt, true, false, 0.4, 0.0},
        {2, LastOnly, 0, 0, std::nullopt, true, false, 0.4, 0.0},
        // A missing neighbour of kind 1 stays enabled and unmeasured.
        {2, FirstOnly, 0, 1, std::nullopt, true, true, 0.0, 0.4},
        {14, LastOnly, 1, 0, std::nullopt, true, true, 0.0, 0.4},
        // The end of the arch: tooth 1's lower record is kind 100.
        {1, LastOnly, -1, 0, std::nullopt, true, false, 0.4, 0.0},
        {1, NoNeighbour, -1, 1, std::nullopt, true, false, 0.0, 0.0},
    };
    for (const auto& c : cases)
    {
        CheckTree tree(c.tooth);
        NeighborMap& map = *tree.report->getNeighbors();
        // A kind of -1 leaves the record out of the map, which differs from a record of kind 0.
        // Tooth 1 gets no lower record here in any case.
        if (c.lowerKind >= 0 && c.tooth > 1)
            map[c.tooth - 1] = NeighborInfo{c.tooth - 1, c.lowerKind, XForm()};
        if (c.upperKind >= 0)
            map[c.tooth + 1] = NeighborInfo{c.tooth + 1, c.upperKind, XForm()};
        const std::vector<Point3> p = tree.marginPoints();
        // The cases' numbers for the right side rest on this height difference, so the test stops
        // if the fixture's margin no longer has it.
        ASSERT_NEAR(p[2].y - p[3].y, 1.0, 0.1);

        std::unique_ptr<SoftTissueComp> tissue;
        std::unique_ptr<MeshSurfaceComp> gingival;
        if (c.leftDepth)
        {
            tissue = std::make_unique<SoftTissueComp>("SoftTissue", brandel::CaseId(41), 0,
                                                      flatGrid(p[2].y - *c.leftDepth, 10.0));
            // Far outside the margin, so the tissue's hits give the depths.
            gingival = std::make_unique<MeshSurfaceComp>("GingivalMargin", brandel::CaseId(41), c.tooth,
                                                         circleRow(20.0, p[2].y));
        }
        // The two neighbours differ in height and size, so measuring against the wrong one should
        // not give the expected clearance.
        const PointMatrix firstGrid = flatGrid(0.0, 2.0), lastGrid = flatGrid(1.0, 3.0);
        AdjacentToothComp first("AdjacentTooth", brandel::CaseId(41), c.tooth - 1, firstGrid);
        AdjacentToothComp last("AdjacentTooth", brandel::CaseId(41), c.tooth + 1, lastGrid);
        // Both neighbour components are always built, but an absent one reaches the check as null.
        // For tooth 1 the first would carry number 0, and its rows never pass it.
        const bool hasFirst = c.neighbours == FirstOnly || c.neighbours == BothNeighbours;
        const bool hasLast = c.neighbours == LastOnly || c.neighbours == BothNeighbours;
        tree.tool->inspectMarginClearance(tree.margin, tree.abutment, hasFirst ? &first : nullptr,
                                          hasLast ? &last : nullptr, tissue.get(), gingival.get());

        InspectionResult& result = tree.tool->getResult();
        const std::string row = std::to_string(c.tooth) + "/" + std::to_string(int(c.neighbours)) + "/" +
                                std::to_string(c.lowerKind) + "/" + std::to_string(c.upperKind);
        EXPECT_EQ(result.isEnabled(38), c.enabled38) << row;
        EXPECT_EQ(result.isEnabled(39), c.enabled39) << row;
        // Enough for the teeth listed here (1, 2, 3 and 14). Lower teeth would need another
        // condition, because left is mesial for tooth 19 as well.
        const bool leftIsMesial = c.tooth <= 8;
        const struct
        {
            int item;
            double min;
            bool measured;
            // The mesial neighbour of a tooth up to 8 is the higher-numbered one, so item 38 is
            // compared with lastGrid there and with firstGrid for tooth 14; item 39 takes the
            // opposite grid.
            const PointMatrix* grid;
        } items[] = {
            {38, c.min38, leftIsMesial ? hasLast : hasFirst, leftIsMesial ? &lastGrid : &firstGrid},
            {39, c.min39, leftIsMesial ? hasFirst : hasLast, leftIsMesial ? &firstGrid : &lastGrid},
        };
        for (const auto& item : items)
        {
            double ideal, min, max;
            result.getLimits(item.item, ideal, min, max);
            // An item can be enabled and still have no neighbour to measure against. It then keeps
            // -9999 and has no segment, so at() below must not be reached.
            if (!item.measured)
            {
                EXPECT_EQ(result.getValue(item.item), -9999.0) << row << " item " << item.item;
                EXPECT_EQ(tree.tool->getTool()->getSegments().count(item.item), 0u) << row;
                continue;
            }
            Point3 marginPoint, contourPoint;
            // Calls the same distance routine on the grid expected for this item, so exact
            // equality is right: the test checks which neighbour is used, not the distance
            // calculation. The two points come back in the local frame and are converted before
            // they are compared with the segment.
            const double clearance =
                marginToContourDistance(tree.margin, *item.grid, marginPoint, contourPoint);
            EXPECT_EQ(result.getValue(item.item), clearance) << row << " item " << item.item;
            EXPECT_EQ(ideal, -9999.0);
            EXPECT_NEAR(min, item.min, 1e-12) << row << " item " << item.item;
            EXPECT_EQ(max, 9999.0);
            const auto& segment = tree.tool->getTool()->getSegments().at(item.item);
            ASSERT_EQ(segment.size(), 2u);
            EXPECT_EQ(segment[0], tree.abutment->localToWorldPoint(marginPoint, true));
            EXPECT_EQ(segment[1], tree.abutment->localToWorldPoint(contourPoint, true));
        }
    }
}

} // namespace
