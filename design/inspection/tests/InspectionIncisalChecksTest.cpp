// The incisal clearance and reduction checks of anterior abutments: the abutment's contour samples
// and incisal reference points against flat opposing teeth, surfaces and restoration target placed
// at known offsets; distances checked against a walk over the surfaces' points.
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "data/files/XmlCaseDAO.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"

#include "InspectionCheckFixture.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace
{
using namespace KTV;
using KTV::test::CheckTree;
using KTV::test::flatGrid;

// Brute-force reference for the distances the checks report. It measures to the grid's points, not
// to the faces between them. On a tie the first point in row order stays, and an empty grid
// returns 1e300 and leaves the optional output untouched.
double closestOfGrid(const PointMatrix& grid, const Point3& p, Point3* at = nullptr)
{
    double best = 1e300;
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            if (grid.getPoint(r, c).distance(p) < best)
            {
                best = grid.getPoint(r, c).distance(p);
                if (at)
                    *at = grid.getPoint(r, c);
            }
    return best;
}

// Every point marked occlusal (encoding component 2).
PointMatrix occlusalMarks(const PointMatrix& grid)
{
    // Sized like the grid, so that each mark belongs to the point at the same row and column.
    PointMatrix marks(grid.rows(), grid.cols());
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            marks.getPoint(r, c) = Point3(0, 0, 1);
    return marks;
}

class IncisalChecksTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        // For the reduction the first two numbers are tolerances around the third, not limits:
        // 0.5, 1.0 and 1.5 give a minimum of 1.5 - 0.5 = 1.0 and a maximum of 1.5 + 1.0 = 2.5.
        useCriteria({{"IncisalClearance", "Default", 0.25, 0.8, 1.0},
                     {"IncisalReduction", "Default", 0.5, 1.0, 1.5}});
    }
};

TEST_F(IncisalChecksTest, ClearanceOfTheContourSamplesOutsideTheCounterbore)
{
    // This tree only supplies the height and radius of the samples, from which the opposing plane
    // and one counterbore size are derived before the cases run.
    CheckTree probe(8);
    std::vector<Point3> local;
    probe.abutment->getOcclusalProfile()->sampleContourPoints(10, 30, 50, local);
    ASSERT_FALSE(local.empty());
    double top = -1e300, farthest = 0.0;
    std::vector<double> radii;
    for (const Point3& p : local)
    {
        top = std::max(top, probe.abutment->localToWorldPoint(p, false).y);
        // The two flag values serve different purposes: the points converted with false are
        // compared with the opposing teeth, those converted with true give the distance from the Y
        // axis that the counterbore is tested against.
        const Point3 u = probe.abutment->localToWorldPoint(p, true);
        radii.push_back(std::hypot(u.x, u.z));
        farthest = std::max(farthest, radii.back());
    }
    // Three above the highest sample, so that all samples of the probe lie below the opposing
    // teeth with a clear gap.
    const double plane = top + 3.0;
    const PointMatrix opposingGrid = flatGrid(plane, 10.0);

    const struct
    {
        const char* name;
        int tooth;
        // A diameter, while the largest sample radius is what the second case fills in. If that
        // radius were 4, the cut would fall at 2: the outermost samples stay and those closer to
        // the axis than 2 drop out.
        double counterbore;
        std::optional<double> surfaceBelow; // the reference surface this far below the opposing teeth
        bool limited;
    } cases[] = {
        {"every sample, upper tooth, lingual surface 3 below", 8, 0.0, 3.0, false},
        {"counterbore drops the inner samples", 8, farthest, std::nullopt, false},
        {"gap of exactly 10", 8, 0.0, 10.0, false},
        {"lower tooth without occlusal surface", 24, 0.0, std::nullopt, true},
    };
    for (const auto& c : cases)
    {
        CheckTree tree(c.tooth);
        // Counterbore and limited-space flag have to be in place before the inspection, which
        // reads both.
        InterfaceParameters interface;
        interface.cboreDia = c.counterbore;
        tree.abutment->useInterface(interface);
        tree.report->getPreInspector().getEntry(c.tooth).limitedOcclusalSpace = c.limited;
        std::vector<Point3> samples;
        tree.abutment->getOcclusalProfile()->sampleContourPoints(10, 30, 50, samples);
        OpposingTeethComp opposing("OpposingTeeth", brandel::CaseId(41), c.tooth, opposingGrid,
                                   PointMatrix(opposingGrid.rows(), opposingGrid.cols()));
        std::unique_ptr<MeshSurfaceComp> surface;
        if (c.surfaceBelow)
        {
            PointMatrix grid = flatGrid(plane - *c.surfaceBelow, 4.0);
            surface = std::make_unique<MeshSurfaceComp>("ContactSurface", brandel::CaseId(41), c.tooth, grid);
        }
        // Opened just before the inspection, so the lines searched later come from this case.
        KTV::test::LogCapture log;
        // The upper tooth reads the lingual surface, the lower one the occlusal surface.
        tree.tool->inspectIncisalClearance(tree.abutment, &opposing, c.tooth > 16 ? surface.get() : nullptr,
                                           c.tooth <= 16 ? surface.get() : nullptr);

        // The expected clearance is worked out separately: the same sampling, the same counterbore
        // cut, then a walk over the opposing points for each sample that is left.
        double expected = 1e300;
        std::size_t kept = 0;
        for (const Point3& p : samples)
        {
            const Point3 u = tree.abutment->localToWorldPoint(p, true);
            // The comparison is strict, so a sample exactly on the counterbore's edge still
            // counts.
            if (std::hypot(u.x, u.z) < c.counterbore / 2.0)
                continue;
            ++kept;
            expected =
                std::min(expected, closestOfGrid(opposingGrid, tree.abutment->localToWorldPoint(p, false)));
        }
        // With no sample left, the expected distance would still be 1e300 and the comparison below
        // would mean nothing.
        ASSERT_GT(kept, 0u) << c.name;
        if (c.counterbore > 0.0)
        {
            // Makes sure that the counterbore case really drops something; otherwise it would only
            // repeat the first one.
            ASSERT_LT(kept, samples.size()) << c.name;
        }
        InspectionResult& result = tree.tool->getResult();
        EXPECT_NEAR(result.getValue(16), expected, 1e-9) << c.name;
        EXPECT_EQ(tree.tool->getTool()->getPoints().at(16).size(), kept) << c.name;
        double ideal, min, max, ideal0 = 0, min0 = 0, max0 = 0;
        bool g[3];
        // The base limits come from the abutment itself, looked up with its core height, so the
        // test checks what the inspection adds to them and not the table behind them. The three
        // flags are needed for the call only.
        tree.abutment->getIncisalClearanceLimits(tree.abutment->getCoreHeight(), ideal0, min0, max0, g[0],
                                                 g[1], g[2]);
        result.getLimits(16, ideal, min, max);
        EXPECT_EQ(ideal, ideal0) << c.name;
        EXPECT_EQ(min, min0) << c.name;
        // The gap between opposing teeth and reference surface is added to the maximum if it is
        // below 10: 3 raises it by 3, while a gap of exactly 10 or no surface leaves it as it was.
        const double widened = c.surfaceBelow && *c.surfaceBelow < 10.0 ? *c.surfaceBelow : 0.0;
        EXPECT_NEAR(max, max0 + widened, 1e-9) << c.name;
        bool warned = false;
        // rfind with position 0 tests for a prefix, so the adjusted number that follows in the
        // message is not compared.
        for (const auto& line : log.lines())
            warned = warned || line.message.rfind("Maximum incisal clearance has been adjusted to ", 0) == 0;
        EXPECT_EQ(warned, widened > 0.0) << c.name;
        // Comparing two truth values checks both directions: the status is Unachievable with
        // limited space and something else without it.
        EXPECT_EQ(result.getItem(16).status == InspectionStatus::Unachievable, c.limited) << c.name;
        EXPECT_EQ(result.getItem(16).comment, c.limited ? "Limited Incisal Space" : "") << c.name;
    }
}

// Both items look their criterion up with the abutment's core height: rows split below and above
// it give the ideal of the row it falls in.
TEST_F(IncisalChecksTest, LimitsComeFromTheCriterionRowOfTheCoreHeight)
{
    CheckTree probe(8);
    const double height = probe.abutment->getCoreHeight();
    // Keeps the split above 0 for the offset of -0.5, so that the lower row still covers a real
    // range.
    ASSERT_GT(height, 1.0);
    AbutmentOcclusion* occlusion = probe.abutment->getOcclusion();
    const double top = std::max(probe.abutment->localToWorldPoint(occlusion->getOcclusionPoint3(), false).y,
                                probe.abutment->localToWorldPoint(occlusion->getOcclusionPoint4(), false).y);
    const PointMatrix grid = flatGrid(top + 5.0, 10.0);
    for (const double offset : {-0.5, 0.5})
    {
        SCOPED_TRACE(offset);
        // For a core height of 6, offset -0.5 puts the split at 5.5 and 6 falls in the upper row
        // with ideals 2.0 and 2.5; offset 0.5 puts it at 6.5 and the lower row gives 1.0 and 1.5.
        const double split = height + offset; // the core height lies above it for -0.5
        XmlCaseDAO::clearCache();             // the catalogue file is written anew
        // The last two numbers are the core height range of the row. Both rows of an item have
        // equal tolerances, so the ideal alone tells which one was used.
        useCriteria({{"IncisalClearance", "Default", 0.25, 0.8, 1.0, 0.0, split},
                     {"IncisalClearance", "Default", 0.25, 0.8, 2.0, split, 100.0},
                     {"IncisalReduction", "Default", 0.5, 1.0, 1.5, 0.0, split},
                     {"IncisalReduction", "Default", 0.5, 1.0, 2.5, split, 100.0}});
        InspectionCriteria::instance(); // loads the rows into the table the tree holds
        // Built after the rows are loaded, since a tree made earlier would not be certain to see
        // this round's split.
        CheckTree tree(8);
        OpposingTeethComp opposing("OpposingTeeth", brandel::CaseId(41), 8, grid,
                                   PointMatrix(grid.rows(), grid.cols()));
        RestorationTargetComp target("RestorationTarget", brandel::CaseId(41), 8, grid, occlusalMarks(grid));
        target.setUseRestoration(true);
        tree.tool->inspectIncisalClearance(tree.abutment, &opposing, nullptr, nullptr);
        tree.tool->inspectIncisalReduction(tree.abutment, &target);
        InspectionResult& result = tree.tool->getResult();
        double ideal, min, max;
        result.getLimits(16, ideal, min, max);
        EXPECT_DOUBLE_EQ(ideal, offset < 0 ? 2.0 : 1.0) << "incisal clearance";
        result.getLimits(17, ideal, min, max);
        EXPECT_DOUBLE_EQ(ideal, offset < 0 ? 2.5 : 1.5) << "incisal reduction";
        // The minimum moves with the chosen row: 2.5 - 0.5 = 2.0 for the upper one, 1.5 - 0.5 =
        // 1.0 for the lower one.
        EXPECT_DOUBLE_EQ(min, ideal - 0.5) << "incisal reduction";
    }
}

TEST_F(IncisalChecksTest, ClearanceInsideTheCounterboreOrWithoutOpposingTeethStaysUnmeasured)
{
    for (bool withOpposing : {false, true})
    {
        CheckTree tree(8);
        InterfaceParameters interface;
        // A diameter of 1000 means a radius of 500, far outside the abutment, so no sample
        // survives even when opposing teeth are present.
        interface.cboreDia = 1000.0;
        tree.abutment->useInterface(interface);
        const PointMatrix grid = flatGrid(30.0, 3.0);
        OpposingTeethComp opposing("OpposingTeeth", brandel::CaseId(41), 8, grid,
                                   PointMatrix(grid.rows(), grid.cols()));
        InspectionResult& result = tree.tool->getResult();
        // The limits are read before the check and compared afterwards, which shows that they were
        // left alone without assuming what they start as.
        double ideal0, min0, max0;
        result.getLimits(16, ideal0, min0, max0);
        tree.tool->inspectIncisalClearance(tree.abutment, withOpposing ? &opposing : nullptr, nullptr,
                                           nullptr);
        double ideal, min, max;
        result.getLimits(16, ideal, min, max);
        EXPECT_EQ(result.getValue(16), -9999.0) << withOpposing;
        EXPECT_EQ(min, min0) << "limits not set";
        EXPECT_EQ(max, max0);
        EXPECT_EQ(tree.tool->getTool()->getSegments().count(16), 0u);
    }
}

TEST_F(IncisalChecksTest, ReductionToTheNearestOcclusalMarkOfTheTargetWithTheBlankExcess)
{
    // The small blank leaves an excess that can raise the maximum; the blank of 100 makes the
    // excess negative. Limited space is switched on in the second case only.
    const struct
    {
        double blankHeight;
        bool limited;
    } cases[] = {{0.5, false}, {100.0, true}};
    for (const auto& c : cases)
    {
        CheckTree tree(8);
        AbutmentOcclusion* occlusion = tree.abutment->getOcclusion();
        const Point3 p4 = occlusion->getOcclusionPoint4(), p3 = occlusion->getOcclusionPoint3();
        // The reduction is measured from occlusion points 4 and 3 and the point midway between
        // them, hence the three recorded points expected below.
        const Point3 reference[3] = {p4, p3, Point3((p3 + p4) / 2.0)};
        double top = -1e300;
        for (const Point3& p : reference)
            top = std::max(top, tree.abutment->localToWorldPoint(p, false).y);
        // Two above the highest of the three reference points, so the nearest mark lies on the far
        // side of a known gap.
        const PointMatrix grid = flatGrid(top + 2.0, 10.0);
        RestorationTargetComp target("RestorationTarget", brandel::CaseId(41), 8, grid, occlusalMarks(grid));
        target.setUseRestoration(true);
        Blank blank;
        blank.height = c.blankHeight;
        tree.abutment->useBlank(blank);
        tree.report->getPreInspector().getEntry(8).limitedOcclusalSpace = c.limited;
        tree.tool->inspectIncisalReduction(tree.abutment, &target);

        double expected = 1e300;
        Point3 nearest;
        for (const Point3& p : reference)
        {
            Point3 at;
            const double d = closestOfGrid(grid, tree.abutment->localToWorldPoint(p, false), &at);
            // The winning mark is kept along with the distance, because the blank excess depends
            // on where that mark lies.
            if (d < expected)
            {
                expected = d;
                nearest = at;
            }
        }
        InspectionResult& result = tree.tool->getResult();
        EXPECT_NEAR(result.getValue(17), expected, 1e-9) << c.blankHeight;
        EXPECT_EQ(tree.tool->getTool()->getPoints().at(17).size(), 3u);
        Point3 axisFrame;
        // The mark goes back into the abutment's frame, where the size of y is its height along
        // the axis. If that were 8, a blank of 0.5 would leave an excess of 7.5 and raise the
        // maximum from 2.5 to 7.5; a blank of 100 gives -92 and the maximum stays at 2.5.
        tree.abutment->toLocalPoint(axisFrame, nearest, false);
        const double excess = std::fabs(axisFrame.y) - c.blankHeight;
        double ideal, min, max;
        result.getLimits(17, ideal, min, max);
        EXPECT_EQ(ideal, 1.5);
        EXPECT_EQ(min, 1.0);
        EXPECT_NEAR(max, std::max(2.5, excess), 1e-9) << c.blankHeight;
        if (c.blankHeight > 50.0)
        {
            EXPECT_EQ(max, 2.5) << "a negative excess leaves ideal + upper tolerance";
        }
        EXPECT_EQ(result.getItem(17).status == InspectionStatus::Unachievable, c.limited);
    }
}

TEST_F(IncisalChecksTest, ReductionWithAnEmptyTargetAndNoCrownIsDisabled)
{
    CheckTree tree(8);
    const PointMatrix grid = flatGrid(20.0, 3.0);
    RestorationTargetComp empty("RestorationTarget", brandel::CaseId(41), 8, grid, occlusalMarks(grid));
    // The grid is filled and marked as in the measured cases, so this switch alone makes the
    // target count as empty.
    empty.setUseRestoration(false);
    tree.tool->inspectIncisalReduction(tree.abutment, &empty);
    EXPECT_FALSE(tree.tool->getResult().isEnabled(17));
    CheckTree none(8);
    // A null target has to end the same way: item 17 is switched off, not left enabled with no
    // value.
    none.tool->inspectIncisalReduction(none.abutment, nullptr);
    EXPECT_FALSE(none.tool->getResult().isEnabled(17));
}

} // namespace
