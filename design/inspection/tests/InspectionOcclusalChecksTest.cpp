// The occlusal clearance and reduction checks: the abutment's fifteen occlusal samples against flat
// opposing teeth, contact surface and restoration target placed above them; the answers are checked
// against a brute-force walk over the surfaces' points.
#include "components/crowns/MolarComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "data/files/XmlCaseDAO.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionResult.h"
#include "data/inspection/InspectionTool.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Crown.h"
#include "services/Conversions.h"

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

// The fifteen samples of the occlusion model, in case coordinates and in the unit frame.
struct Samples
{
    std::vector<Point3> atCase, atUnit;
};

Samples occlusalSamplesOf(CheckTree& tree)
{
    AbutmentOcclusion* occlusion = tree.abutment->getOcclusion();
    const Point3 ends[3][2] = {{occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4()},
                               {occlusion->getOcclusionPoint7(), occlusion->getOcclusionPoint8()},
                               {occlusion->getOcclusionPoint5(), occlusion->getOcclusionPoint6()}};
    Samples s;
    for (const auto& segment : ends)
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
        {
            const Point3 p(segment[0] * (1.0 - t) + segment[1] * t);
            s.atCase.push_back(tree.abutment->localToWorldPoint(p, false));
            s.atUnit.push_back(tree.abutment->localToWorldPoint(p, true));
        }
    return s;
}

double nearestGridPoint(const PointMatrix& grid, const Point3& p)
{
    double best = 1e300;
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
            best = std::min(best, grid.getPoint(r, c).distance(p));
    return best;
}

PointMatrix noColours(const PointMatrix& grid)
{
    return PointMatrix(grid.rows(), grid.cols());
}

double highestSample(const Samples& s)
{
    double top = -1e300;
    for (const Point3& p : s.atCase)
        top = std::max(top, p.y);
    return top;
}

class OcclusalChecksTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        useCriteria({{"OcclusalClearance", "Default", 0.5, 1.0, 1.5},
                     {"OcclusalReduction", "Default", 0.5, 1.0, 1.2}});
    }
};

TEST_F(OcclusalChecksTest, ClearanceIsTheNearestOpposingPointOfTheSamplesOutsideTheInterface)
{
    CheckTree probe(19);
    const Samples s = occlusalSamplesOf(probe);
    std::vector<double> radii;
    for (const Point3& p : s.atUnit)
        radii.push_back(std::hypot(p.x, p.z));
    std::vector<double> sorted = radii;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_LT(sorted.front() + 0.1, sorted.back()) << "samples at different distances from the axis";
    const double median = sorted[7];
    const double plane = highestSample(s) + 3.0;
    const PointMatrix opposingGrid = flatGrid(plane, 10.0);

    const struct
    {
        const char* name;
        double diameter;
        std::optional<double> contactBelow; // a contact surface this far below the opposing teeth
        bool limitedSpace;
    } cases[] = {
        {"every sample", 0.0, std::nullopt, false},
        {"samples outside the interface", 2.0 * median, std::nullopt, false},
        {"contact surface 3 below", 0.0, 3.0, false},
        {"contact surface 5 below", 0.0, 5.0, false},
        {"limited space", 0.0, std::nullopt, true},
    };
    for (const auto& c : cases)
    {
        CheckTree tree(19);
        InterfaceParameters interface;
        interface.interfaceDia = c.diameter;
        tree.abutment->useInterface(interface);
        tree.report->getPreInspector().getEntry(19).limitedOcclusalSpace = c.limitedSpace;
        OpposingTeethComp opposing("OpposingTeeth", brandel::CaseId(41), 19, opposingGrid,
                                   noColours(opposingGrid));
        std::unique_ptr<MeshSurfaceComp> contact;
        if (c.contactBelow)
            contact = std::make_unique<MeshSurfaceComp>("ContactSurface", brandel::CaseId(41), 19,
                                                        flatGrid(plane - *c.contactBelow, 4.0));
        KTV::test::LogCapture log;
        tree.tool->inspectOcclusalClearance(tree.abutment, &opposing, contact.get());

        double expected = 1e300;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < s.atCase.size(); ++i)
            if (radii[i] >= c.diameter / 2.0)
            {
                ++kept;
                expected = std::min(expected, nearestGridPoint(opposingGrid, s.atCase[i]));
            }
        InspectionResult& result = tree.tool->getResult();
        EXPECT_NEAR(result.getValue(14), expected, 1e-9) << c.name;
        EXPECT_EQ(tree.tool->getTool()->getPoints().at(14).size(), kept) << c.name;
        EXPECT_EQ(tree.tool->getTool()->getGrids().at(14).rows(), 11u)
            << c.name << ": the patch at the nearest point";

        double ideal, min, max;
        result.getLimits(14, ideal, min, max);
        double ideal0 = 0, min0 = 0, max0 = 0;
        bool g[3];
        tree.abutment->getOcclusalClearanceLimits(tree.abutment->getCoreHeightAboveMargin(), ideal0, min0,
                                                  max0, g[0], g[1], g[2]);
        EXPECT_EQ(ideal, ideal0) << c.name;
        EXPECT_EQ(min, min0) << c.name;
        const double widened = c.contactBelow && *c.contactBelow < 5.0 ? *c.contactBelow : 0.0;
        EXPECT_NEAR(max, max0 + widened, 1e-9) << c.name;
        bool warned = false;
        for (const auto& line : log.lines())
            warned = warned || line.message.rfind("Maximum occlusal clearance has been adjusted to ", 0) == 0;
        EXPECT_EQ(warned, widened > 0.0) << c.name;
        EXPECT_EQ(result.getItem(14).status == InspectionStatus::Unachievable, c.limitedSpace) << c.name;
        EXPECT_EQ(result.getItem(14).comment, c.limitedSpace ? "Limited Occlusal Space" : "") << c.name;
    }
}

TEST_F(OcclusalChecksTest, ClearanceWithoutOpposingTeethStaysUnmeasured)
{
    CheckTree tree(19);
    tree.tool->inspectOcclusalClearance(tree.abutment, nullptr, nullptr);
    EXPECT_EQ(tree.tool->getResult().getValue(14), -9999.0);
    EXPECT_EQ(tree.tool->getTool()->getSegments().count(14), 0u);
}

TEST_F(OcclusalChecksTest, ReductionAgainstTheTargetMeasuresEverySampleAndTheBlankRaisesTheMaximum)
{
    CheckTree probe(19);
    const Samples s = occlusalSamplesOf(probe);
    const double plane = highestSample(s) + 2.0;
    const PointMatrix targetGrid = flatGrid(plane, 10.0);
    const struct
    {
        double blankHeight;
        bool limitedSpace;
    } cases[] = {{0.0, false}, {1.0, true}};
    for (const auto& c : cases)
    {
        CheckTree tree(19);
        InterfaceParameters interface;
        interface.interfaceDia = 100.0; // would skip every clearance sample
        tree.abutment->useInterface(interface);
        Blank blank;
        blank.height = c.blankHeight;
        tree.abutment->useBlank(blank);
        tree.report->getPreInspector().getEntry(19).limitedOcclusalSpace = c.limitedSpace;
        RestorationTargetComp target("RestorationTarget", brandel::CaseId(41), 19, targetGrid,
                                     noColours(targetGrid));
        target.setUseRestoration(true);
        tree.tool->inspectOcclusalReduction(tree.abutment, &target);

        double expected = 1e300;
        Point3 nearest;
        for (const Point3& p : s.atCase)
            for (unsigned r = 0; r < targetGrid.rows(); ++r)
                for (unsigned col = 0; col < targetGrid.cols(); ++col)
                    if (targetGrid.getPoint(r, col).distance(p) < expected)
                    {
                        expected = targetGrid.getPoint(r, col).distance(p);
                        nearest = targetGrid.getPoint(r, col);
                    }
        InspectionResult& result = tree.tool->getResult();
        EXPECT_NEAR(result.getValue(15), expected, 1e-9);
        EXPECT_EQ(tree.tool->getTool()->getPoints().at(15).size(), 15u) << "no sample is skipped";
        EXPECT_EQ(tree.tool->getTool()->getGrids().count(15), 1u);
        // The criterion's ideal 1.2 with its tolerances 0.5 below and 1.0 above, the maximum raised
        // to what the blank leaves over the restoration.
        double ideal, min, max;
        result.getLimits(15, ideal, min, max);
        EXPECT_DOUBLE_EQ(ideal, 1.2);
        EXPECT_DOUBLE_EQ(min, 0.7) << "ideal - lower tolerance, no floor";
        Point3 axisFrame;
        tree.abutment->toLocalPoint(axisFrame, nearest, false);
        EXPECT_NEAR(max, std::max(2.2, std::fabs(axisFrame.y) - c.blankHeight), 1e-9) << c.blankHeight;
        EXPECT_EQ(result.getItem(15).status == InspectionStatus::Unachievable, c.limitedSpace);
    }
}

TEST_F(OcclusalChecksTest, ReductionWithoutCrownOrUsableTargetIsDisabled)
{
    CheckTree tree(19);
    const PointMatrix grid = flatGrid(20.0, 3.0);
    RestorationTargetComp empty("RestorationTarget", brandel::CaseId(41), 19, grid, noColours(grid));
    empty.setUseRestoration(false);
    tree.tool->inspectOcclusalReduction(tree.abutment, &empty);
    EXPECT_FALSE(tree.tool->getResult().isEnabled(15)) << "an empty target and no crown";
}

// The reduction's limits come from the criterion row whose range holds the crown's occlusal height
// above the margin: rows split below and above that height give the ideal of the row it falls in.
TEST_F(OcclusalChecksTest, ReductionLimitsFollowTheCrownsOcclusalHeight)
{
    CheckTree probe(19);
    const Samples s = occlusalSamplesOf(probe);
    const PointMatrix targetGrid = flatGrid(highestSample(s) + 2.0, 10.0);
    for (const double offset : {-0.5, 0.5})
    {
        SCOPED_TRACE(offset);
        CheckTree tree(19);
        auto* crown = new MolarComp("Crown", brandel::CaseId(41), 19);
        tree.unit->addChild(crown);
        crown->getModel()->setMargin(tree.margin->getMarginModel());
        const double height = crown->getHeightAboveMargin();
        ASSERT_GT(height, 1.0);
        const double split = height + offset; // the crown's height lies above it for -0.5
        XmlCaseDAO::clearCache();             // the catalogue file is written anew
        useCriteria({{"OcclusalClearance", "Default", 0.5, 1.0, 1.5},
                     {"OcclusalReduction", "Default", 0.5, 1.0, 1.6, 0.0, split},
                     {"OcclusalReduction", "Default", 0.5, 1.0, 2.2, split, 100.0}});
        InspectionCriteria::instance(); // loads the rows into the table the tree holds
        RestorationTargetComp target("RestorationTarget", brandel::CaseId(41), 19, targetGrid,
                                     noColours(targetGrid));
        target.setUseRestoration(true);
        tree.tool->inspectOcclusalReduction(tree.abutment, &target);
        double ideal, min, max;
        tree.tool->getResult().getLimits(15, ideal, min, max);
        EXPECT_DOUBLE_EQ(ideal, offset < 0 ? 2.2 : 1.6);
        EXPECT_DOUBLE_EQ(min, offset < 0 ? 1.7 : 1.1) << "ideal - 0.5";
    }
}

} // namespace
