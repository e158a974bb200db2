// The inspection tool component's construction and its shared routines: neighbour corners from the
// box, surface edges, frames, neighbour records.
#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "design/features/FeatureBox.h"
#include "design/inspection/InspectionNeighbors.h"
#include "design/inspection/InspectionToolComp.h"
#include "editor/bus/TypeIds.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Config.h"
#include "services/names/ComponentNames.h"

#include "data/access/ConnectionManager.h"
#include "data/tests/support/LogCapture.h"
#include "data/tests/support/OrderFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
using namespace KTV;

// An abutment whose axis frame is case coordinates shifted by (0, 0, 10) and whose unit frame is
// case coordinates shifted by (1, 2, 3).
class ShiftedAbutment : public AbutmentComp
{
public:
    ShiftedAbutment() : AbutmentComp("Abutment", brandel::CaseId(), 8, false) {}
    int getId() const override { return 8; }
    Point3& toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame) override
    {
        out = usePoiFrame ? Point3(world.x - 1, world.y - 2, world.z - 3)
                          : Point3(world.x, world.y, world.z - 10);
        return out;
    }
};

// Four cusp points, two facial points, two roots each side: every plausibility test passes.
FeatureBox plausibleBox()
{
    FeatureBox box;
    *box.pointList("cusp points") = {Point3(0, 0, 0), Point3(8, 1, 0), Point3(0, 0, 6), Point3(8, 1, 6)};
    *box.pointList("facial points") = {Point3(0, 3, -1), Point3(8, 3, -1)};
    *box.pointList("facial root points") = {Point3(0, 9, -2), Point3(8, 9, -2)};
    *box.pointList("lingual root points") = {Point3(0, 9, 5), Point3(8, 9, 5)};
    return box;
}

// The criteria table of the process loads from the catalogue in the default pool's folder (one row per item).
class InspectionToolCompTest : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        OrderFolderTest::SetUp();
        useFolderAsDefaultPoolWithCriteria();
    }

    InspectionToolComp& comp()
    {
        if (!m_comp)
            m_comp = std::make_unique<InspectionToolComp>("InspectionTool", brandel::CaseId(), 8);
        return *m_comp;
    }
    std::unique_ptr<InspectionToolComp> m_comp;
    ShiftedAbutment m_abutment;
};

TEST_F(InspectionToolCompTest, ConstructionSetsTypeToolModeAndTangentAngle)
{
    InspectionToolComp::s_inspectionMode = 5;
    EXPECT_TRUE(comp().isA(9247));
    EXPECT_FALSE(comp().isA(9000));
    EXPECT_EQ(comp().typeId(), 9247);
    EXPECT_EQ(comp().getId(), 8);
    EXPECT_EQ(InspectionToolComp::s_inspectionMode, 2);
    ASSERT_NE(comp().getTool(), nullptr);
    EXPECT_EQ(InspectionCriteria::instance()->getCriteria(23).size(), 1u) << "the table is loaded";
    EXPECT_EQ(comp().getTool()->getOwner(), &comp());
    EXPECT_EQ(comp().getResult().items.size(), 50u);
    EXPECT_EQ(comp().getResult().getOverallStatus(), InspectionStatus::Unmeasurable);
}

TEST_F(InspectionToolCompTest, SetAllItemsEnabledKeepsAnAcceptance)
{
    InspectionResult& result = comp().getResult();
    result.setStatus(3, InspectionStatus::Accepted);
    result.setStatus(4, InspectionStatus::Unmeasurable);
    comp().setAllItemsEnabled(false);
    for (const auto& entry : result)
        EXPECT_FALSE(entry.second.enabled) << entry.first;
    EXPECT_EQ(result.getItem(4).status, InspectionStatus::Inapplicable);
    EXPECT_EQ(result.getItem(3).status, InspectionStatus::Accepted);
    EXPECT_EQ(result.getItem(3).priorStatus, InspectionStatus::Inapplicable);
    comp().setAllItemsEnabled(true);
    EXPECT_TRUE(result.isEnabled(49));
}

TEST_F(InspectionToolCompTest, CornersFromTheBoxAndTheirPlausibility)
{

    const auto run = [this](FeatureBox box, int tooth, Point3& a, Point3& b)
    { return comp().findNeighborCorners(&m_abutment, &box, a, b, tooth); };
    Point3 a, b;
    ASSERT_TRUE(run(plausibleBox(), 9, a, b));
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(b.x, 8);
    Point3 a8, b8;
    ASSERT_TRUE(run(plausibleBox(), 8, a8, b8));
    EXPECT_EQ(a8.x, 8) << "first quadrant: swapped against tooth 9";
    EXPECT_EQ(b8.x, 0);

    FeatureBox interstices = plausibleBox();
    *interstices.pointList("facial interstice points") = {Point3(), Point3(), Point3(2, 0, 0),
                                                          Point3(6, 0, 0)};
    ASSERT_TRUE(run(interstices, 9, a, b));
    EXPECT_EQ(a.x, 2);
    EXPECT_EQ(b.x, 6);
    interstices.pointList("facial interstice points")->pop_back();
    ASSERT_TRUE(run(interstices, 9, a, b));
    EXPECT_EQ(a.x, 0) << "three interstice points: the cusp points";

    const struct
    {
        const char* name;
        std::function<void(FeatureBox&)> change;
        bool accepted;
        const char* warning;
    } cases[] = {
        {"no corners", [](FeatureBox& x) { x.pointList("cusp points")->pop_back(); }, false,
         "Failed to have either corner points or cusp points."},
        {"no facial points", [](FeatureBox& x) { x.pointList("facial points")->clear(); }, false,
         "Facial points vector empty."},
        {"swapped cusps",
         [](FeatureBox& x)
         {
             (*x.pointList("cusp points"))[2] = Point3(0, 0, 1);
             (*x.pointList("facial points"))[0] = Point3(0, 1, 1);
         },
         false,
         "Facial and lingual cusp points are too close and facial cusp is on lingual side of posterior."},
        {"heights 7 apart", [](FeatureBox& x) { (*x.pointList("cusp points"))[1].y = 7; }, true, ""},
        {"heights 7.01 apart", [](FeatureBox& x) { (*x.pointList("cusp points"))[1].y = 7.01; }, false,
         "Height differential of cusp points of neighboring teeth is too large: "
         "7.0099999999999997868371792719699442"},
        {"facial point far", [](FeatureBox& x) { (*x.pointList("facial points"))[1].z = -6; }, false,
         "Facial cusp point is too far from facial point in core-Z direction: 6 at k = 1"},
        {"roots 3 apart", [](FeatureBox& x) { (*x.pointList("lingual root points"))[0].z = 1; }, true, ""},
        {"roots 2.99 apart", [](FeatureBox& x) { (*x.pointList("lingual root points"))[0].z = 0.99; }, false,
         "Facial root point is too close to lingual root point in core-Z direction: "},
    };
    for (const auto& c : cases)
    {
        FeatureBox box = plausibleBox();
        c.change(box);
        KTV::test::LogCapture lines;
        EXPECT_EQ(run(box, 9, a, b), c.accepted) << c.name;
        if (*c.warning)
        {
            ASSERT_FALSE(lines.lines().empty()) << c.name;
            EXPECT_EQ(lines.lines().back().logger, "zpr.components.inspectiontoolcomp.findneighborcorners");
            EXPECT_EQ(lines.lines().back().level, "WARN");
            EXPECT_EQ(lines.lines().back().message.rfind(c.warning, 0), 0u) << lines.lines().back().message;
        }
    }
}

TEST_F(InspectionToolCompTest, UnitFrameConversionKeepsTheGridShape)
{
    PointMatrix source(2, 3);
    source.getPoint(1, 2) = Point3(5, 5, 5);
    PointMatrix target(7, 7);
    comp().toUnitFrame(&m_abutment, source, target);
    ASSERT_EQ(target.rows(), 2u);
    ASSERT_EQ(target.cols(), 3u);
    EXPECT_EQ(target.getPoint(1, 2).x, 4);
    EXPECT_EQ(target.getPoint(1, 2).z, 2);
    EXPECT_EQ(target.getPoint(0, 0).y, -2);
}

TEST(InspectionEdges, SignedDistanceToTheLastRow)
{
    PointMatrix grid(2, 3);
    for (unsigned c = 0; c < 3; ++c)
    {
        grid.getPoint(0, c) = Point3(c, 50, 50);     // not the edge
        grid.getPoint(1, c) = Point3(c * 0.4, 0, 2); // the edge row, within reach of the samples
    }
    // The line runs along y through the origin; the sign says whether its nearest point lies ahead of
    // the origin along the reference direction.
    const struct
    {
        Point3 origin;
        Vector3 reference;
        double expected;
    } cases[] = {{Point3(0.2, 5, 0), Vector3(0, -1, 0), -2.0},
                 {Point3(0.2, 5, 0), Vector3(0, 1, 0), 2.0},
                 {Point3(0.2, -5, 0), Vector3(0, -1, 0), 2.0},
                 {Point3(0.2, 5, 2), Vector3(0, -1, 0), 0.0}};
    for (const auto& c : cases)
    {
        Point3 closest(-99, -99, -99);
        EXPECT_NEAR(detail::signedDistanceToEdge(grid, c.origin, c.reference, Vector3(0, 1, 0), closest),
                    c.expected, 1e-9);
        EXPECT_NEAR(closest.x, 0.2, 1e-9);
        EXPECT_NEAR(closest.y, 0, 1e-9);
        EXPECT_NEAR(closest.z, c.origin.z, 1e-9) << "the nearest point lies on the line";
    }
    PointMatrix single(1, 1);
    Point3 kept(1, 2, 3);
    EXPECT_FLOAT_EQ(float(detail::signedDistanceToEdge(single, Point3(0, 0, 0), Vector3(1, 0, 0),
                                                       Vector3(0, 1, 0), kept)),
                    -3.4028234663852886e38f)
        << "nothing measured: the start value, signed by the point the caller passed";
    EXPECT_EQ(kept.z, 3);
}

TEST(InspectionEdges, EdgeEndsSwapInTheSecondAndFourthQuadrant)
{
    PointMatrix grid(2, 4);
    grid.getPoint(1, 0) = Point3(1, 0, 0);
    grid.getPoint(1, 3) = Point3(4, 0, 0);
    const struct
    {
        int tooth;
        double first;
    } cases[] = {{8, 1}, {9, 4}, {16, 4}, {17, 1}, {24, 1}, {25, 4}, {32, 4}};
    for (const auto& c : cases)
    {
        Point3 first, last;
        detail::edgeEnds(grid, first, last, c.tooth);
        EXPECT_EQ(first.x, c.first) << c.tooth;
        EXPECT_EQ(last.x, 5 - c.first) << c.tooth;
    }
}

TEST(InspectionNeighbors, EndTeethHaveNoNeighbour)
{
    NeighborMap map;
    map[18].tooth = 18;
    map[18].value = 3;
    const struct
    {
        bool lower;
        int tooth, neighbor, kind;
    } cases[] = {{true, 1, 0, 100},   {true, 17, 0, 100},  {true, 18, 17, 0},  {true, 19, 18, 3},
                 {false, 16, 0, 100}, {false, 32, 0, 100}, {false, 17, 18, 3}, {false, 8, 9, 0}};
    for (const auto& c : cases)
    {
        const NeighborInfo info = c.lower ? getLowerNeighbor(map, c.tooth) : getUpperNeighbor(map, c.tooth);
        EXPECT_EQ(info.tooth, c.neighbor) << c.tooth;
        EXPECT_EQ(info.value, c.kind) << c.tooth;
    }
    for (int tooth = 1; tooth <= 32; ++tooth)
        EXPECT_EQ(isLateralIncisor(tooth), tooth == 7 || tooth == 10 || tooth == 23 || tooth == 26) << tooth;
}

TEST(MarginCreation, CreateMarginCompNamesItMargin)
{
    std::unique_ptr<MarginComp> margin(createMarginComp(brandel::CaseId(), 14));
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->getName(), std::string(brandel::kMargin));
    EXPECT_EQ(margin->getToothNumber(), 14);
}

} // namespace
