#include "design/solids/CBoreCut.h"

#include "design/solids/ASA.h"
#include "design/solids/CounterBore.h"
#include "design/solids/tests/CutFixtures.h"
#include "design/solids/tests/SolidMeshCheck.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/tests/MeshSelfIntersections.h"
#include "geometry/transforms/Transformer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::CBoreCut;
using KTV::CounterBore;
using KTV::Point3;
using KTV::TriangleMesh;
using namespace KTV::test;

const char* const kCBoreCutLogger = "morvane.models.cborecut";

CounterBore makeCounterBore(double radius = 1.25, double depth = 1.2, double wall = 0.5)
{
    CounterBore c;
    c.radius = radius;
    c.height = depth;
    c.minimumWallThickness = wall;
    return c;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

struct SolidCase
{
    const char* name;
    TriangleMesh core;
    bool closeFloor;
    bool twist;
};

class CBoreCutSolids : public ::testing::TestWithParam<int>
{
};

// A cylinder core whose top cap has a ring of vertices offset from the thin-wall cylinder
// (radius 1.75): the clip passes within the offset of each, making rim points next to them.
TriangleMesh makeRingNearWallCore(double offset)
{
    std::vector<ProfilePoint> profile{
        {0.3, -6.0}, {0.8, -6.0}, {1.75 + offset, -6.0}, {2.3, -6.0}, {3.0, -6.0}};
    for (double y = -5.0; y <= 1e-9; y += 1.0)
        profile.push_back({3.0, y});
    return makeRevolvedCore(-6.0, profile, 64);
}

std::vector<SolidCase> solidCases()
{
    return {{"cylinder", makeCylinderCore(3.0), true, true},
            {"cylinder_no_twist", makeCylinderCore(3.0), true, false},
            {"frustum", makeFrustumCore(), true, true},
            {"coarse_cylinder", makeCylinderCore(3.0, 24), true, true},
            {"ring_just_outside_wall", makeRingNearWallCore(1e-8), true, true},
            {"ring_just_inside_wall", makeRingNearWallCore(-1e-8), true, true}};
}

TEST_P(CBoreCutSolids, CutCoreIsClosedWithFloorAtDepthAndColumnsOnCylinder)
{
    SolidCase c = solidCases()[static_cast<std::size_t>(GetParam())];
    CounterBore bore = makeCounterBore();
    CBoreCut cut;
    cut.coreMesh = &c.core;
    cut.counterbore = &bore;
    cut.closeFloor = c.closeFloor;
    cut.twistBlend = c.twist;
    TriangleMesh* result = cut.computeCut();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(cut.valid) << cut.getViolationText();
    const SolidReport report = checkSolid(*result);
    EXPECT_TRUE(report.isClosedSolid()) << c.name << ": " << report;
    const TempFolder folder("cbore");
    writeStl(*result, folder.path(), std::string("cbore_") + c.name);

    // Route one: the floor ring lies at y = -D (identity frame).
    ASSERT_FALSE(cut.floorRingIndices.empty());
    ASSERT_EQ(cut.counterborePoints.size(), cut.floorRingIndices.size());
    // Route two: every column ends on the cylinder of radius R.
    for (const Point3& p : cut.counterborePoints)
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), bore.radius, 1e-9);
    int floorVertices = 0;
    for (int i = 0; i < result->getNumberOfVertices(); ++i)
        if (std::fabs(result->getVertex(i).y + bore.height) < 1e-9)
            ++floorVertices;
    // Two copies of the ring and the centre.
    EXPECT_EQ(floorVertices, 2 * static_cast<int>(cut.floorRingIndices.size()) + 1);
    EXPECT_EQ(cut.rimPoints.size(), cut.floorRingIndices.size());
    EXPECT_EQ(cut.blendMidIndices.size(), cut.floorRingIndices.size());
    EXPECT_EQ(cut.blendMidPoints.size(), cut.blendMidIndices.size());
    EXPECT_EQ(cut.columnVertexIndices.size(),
              cut.floorRingIndices.size() *
                  static_cast<std::size_t>(cut.blendSamples + cut.blendSamples / 2 + 1));
    // Nothing of the core remains inside the thin-wall cylinder above the floor.
    for (const Point3& p : cut.rimPoints)
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), bore.radius + bore.minimumWallThickness, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Cores, CBoreCutSolids, ::testing::Range(0, 6));

// A cylinder core on the thin-wall cylinder (radius 1.75): a wall of exactly the minimum thickness,
// as the core rule allows. Its side vertices lie `offset` mm outside and inside in turn, the even
// ones outside or the odd ones.
TriangleMesh makeCoreOnThinWallCylinder(double offset, bool evenOutside)
{
    TriangleMesh core = makeCylinderCore(1.75);
    for (int i = 0; i < core.getNumberOfVertices(); ++i)
    {
        Point3 p = core.getVertex(i);
        const double r = std::hypot(p.x, p.z);
        if (std::fabs(r - 1.75) > 1e-9)
            continue;
        const double scale = 1.0 + ((i % 2 == 0) == evenOutside ? offset : -offset) / r;
        core.setVertex(i, Point3(p.x * scale, p.y, p.z * scale));
    }
    return core;
}

TEST(CBoreCut, ACoreOnTheThinWallCylinderKeepsItsSideAndIsCutIntoOneClosedSolid)
{
    // The wall iso-line wandered among the side's vertices: the cut failed ('counterbore may
    // self-intersect'), or took the side away in pockets and folded the wall through the core
    // (thousands of crossing triangles, reported valid).
    for (double offset : {0.0, 1e-6, 2e-3})
        for (bool evenOutside : {true, false})
            for (bool cuts : {false, true})
            {
                SCOPED_TRACE("offset " + std::to_string(offset) + (evenOutside ? ", even" : ", odd") +
                             " vertices outside" + (cuts ? ", tool and top cuts" : ""));
                TriangleMesh core = makeCoreOnThinWallCylinder(offset, evenOutside);
                CounterBore bore = makeCounterBore();
                CBoreCut cut;
                cut.coreMesh = &core;
                cut.counterbore = &bore;
                cut.cutDirection = KTV::Vector3(1.0, 0.0, 0.0);
                cut.setCutParameters(cuts, 0.3, cuts, 0.95, 2.0, 0.7, 1.0, 6, true);
                const TriangleMesh result = *cut.computeCut();
                EXPECT_TRUE(cut.valid) << cut.getViolationText();
                const SolidReport report = checkSolid(result);
                EXPECT_TRUE(report.isClosedSolid()) << report;
                EXPECT_EQ(selfIntersectingPairs(result), 0);
                // The rim runs round the top, the side stays whole down to the bottom.
                EXPECT_FALSE(cut.rimPoints.empty());
                EXPECT_EQ(std::count_if(cut.rimPoints.begin(), cut.rimPoints.end(),
                                        [](const Point3& p) { return std::fabs(p.y + 6.0) > 1e-9; }),
                          0);
                int side = 0;
                for (const Point3& p : result.vertexList())
                    side += std::fabs(std::hypot(p.x, p.z) - 1.75) <= offset + 1e-9 && p.y > -5.5 ? 1 : 0;
                EXPECT_EQ(side, 6 * 64);
            }
}

TEST(CBoreCut, WithoutFloorTheWallEndsAtTheBlendEnds)
{
    TriangleMesh core = makeCylinderCore(3.0);
    CounterBore bore = makeCounterBore();
    CBoreCut cut;
    cut.coreMesh = &core;
    cut.counterbore = &bore;
    cut.closeFloor = false;
    const TriangleMesh result = *cut.computeCut();
    EXPECT_TRUE(cut.valid);
    // No extension, no floor: one column of w + 1 entries per rim vertex; the wall stays open.
    const std::size_t columns = cut.floorRingIndices.size();
    EXPECT_EQ(cut.columnVertexIndices.size(), columns * static_cast<std::size_t>(cut.blendSamples + 1));
    EXPECT_GT(checkSolid(result).boundaryEdges, 0);
    // o = p + (0, d, 0) with d = |r - p|: below the cylinder point at the counterbore loop height.
    for (const Point3& p : cut.counterborePoints)
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), bore.radius, 1e-9);
}

TEST(CBoreCut, RelativeWallThicknessLimitsTheBlendEndOffset)
{
    TriangleMesh core = makeCylinderCore(3.0);
    CounterBore bore = makeCounterBore(1.25, 1.2, 20.0);
    CBoreCut cut;
    cut.coreMesh = &core;
    cut.counterbore = &bore;
    cut.wallThicknessAbsolute = false;
    cut.closeFloor = false;
    cut.wallSide = -1;
    cut.computeCut();
    ASSERT_TRUE(cut.valid) << cut.getViolationText();
    // Thin-wall radius R + 0.2; blend ends at most 0.2 from the cylinder point at the top.
    for (const Point3& p : cut.rimPoints)
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 1.45, 0.05);
    for (const Point3& p : cut.counterborePoints)
        EXPECT_LE(std::fabs(p.y + 6.0), 0.2 + 1e-9);
}

// Where a failure puts its violation point, and which mesh it keeps.
enum class At
{
    Origin,
    BottomRing, // the first point of a second loop, on the core's bottom at y = 0
    Cylinder,   // a point of the counterbore loop
    Dent,       // a point of the loop round the dent of makeDentedCore
    ThinWall    // a point of the thin-wall iso-line (radius 1.75)
};
enum class Keeps
{
    UncutCore,
    ThinWallClipped, // the core without the cap rings inside the thin-wall radius 1.75
    CutCore          // the cut core without wall and floor
};

struct FailureCase
{
    const char* name;
    TriangleMesh core;
    bool toolCut;
    bool topCut;
    const char* text;    // empty: silent
    const char* logLine; // debug line of the failing step, or empty
    At at;
    Keeps keeps;
};

// The vertex of the side of makeCoreOnThinWallCylinder(0) at mid-height, moved in to kDent: a
// wall 0.1 mm thinner than the minimum there, away from the opening.
const Point3 kDent(1.65, -3.0, 0.0);
TriangleMesh makeDentedCore()
{
    TriangleMesh core = makeCoreOnThinWallCylinder(0.0, true);
    for (int i = 0; i < core.getNumberOfVertices(); ++i)
        if (core.getVertex(i).distance(Point3(1.75, -3.0, 0.0)) < 1e-9)
            core.setVertex(i, kDent);
    return core;
}

// A cylinder core 26 um outside the thin-wall cylinder (radius 1.75), dented by Gaussian dents
// (angle, height, depth, angular and vertical width): a notch down from the top and a window beside
// it, apart by a strip of the side within the contact tolerance (25 um), whose resolution joins
// the window's wall loop to the notch's and folds the wall through the core.
TriangleMesh makeWindowBesideNotchCore()
{
    struct Dent
    {
        double angle, y, depth, angularWidth, height;
    };
    const Dent dents[] = {
        {4.86, -3.42, 0.37, 1.0, 1.5}, {0.93, -5.14, 0.47, 0.52, 1.73}, {5.36, -2.09, 0.46, 1.07, 1.23}};
    const double side = 1.776;
    std::vector<ProfilePoint> profile;
    for (double r = 0.3; r < side - 1e-9; r += 0.5)
        profile.push_back({r, -6.0});
    for (double y = -6.0; y <= 1e-9; y += 0.5)
        profile.push_back({side, y});
    TriangleMesh core = makeRevolvedCore(-6.0, profile, 64);
    for (int i = 0; i < core.getNumberOfVertices(); ++i)
    {
        const Point3 p = core.getVertex(i);
        const double r = std::hypot(p.x, p.z);
        if (r < side - 1e-9)
            continue;
        double dent = 0.0;
        for (const Dent& d : dents)
        {
            const double da = std::remainder(std::atan2(p.z, p.x) - d.angle, 2.0 * 3.14159265358979323846);
            const double dy = p.y - d.y;
            dent += d.depth * std::exp(-0.5 * (da * da / (d.angularWidth * d.angularWidth) +
                                               dy * dy / (d.height * d.height)));
        }
        core.setVertex(i, Point3(p.x * (r - dent) / r, p.y, p.z * (r - dent) / r));
    }
    return core;
}

TEST(CBoreCut, FailuresLeaveAUsableMeshAndReportTheirText)
{
    std::vector<ProfilePoint> twoLoops;
    for (double r = 0.3; r < 3.0; r += 0.5)
        twoLoops.push_back({r, -6.0});
    for (double y = -6.0; y <= 1e-9; y += 1.0)
        twoLoops.push_back({3.0, y});
    twoLoops.push_back({1.5, 0.0});

    const char* selfIntersect = "counterbore may self-intersect";
    const std::vector<FailureCase> cases{
        {"core too thin for the counterbore", makeCylinderCore(1.0), false, false, selfIntersect, "",
         At::Origin, Keeps::UncutCore},
        // The counterbore loop exists, the thin-wall cylinder (radius 1.75) misses the core.
        {"core inside the thin-wall cylinder", makeCylinderCore(1.6), false, false, selfIntersect,
         "CBoreCut: failed compute thin wall intersection", At::Origin, Keeps::UncutCore},
        {"second thin-wall loop", makeRevolvedCore(-6.0, twoLoops, 48), false, false, selfIntersect,
         "CBoreCut: failed compute thin wall intersection", At::BottomRing, Keeps::UncutCore},
        // Beyond the contact tolerance a dent is a wall too thin: its own loop.
        {"side on the thin-wall cylinder with a dent", makeDentedCore(), false, false, selfIntersect,
         "CBoreCut: failed compute thin wall intersection", At::Dent, Keeps::UncutCore},
        // As measured the thin-wall iso-line has a second loop; resolved, one loop whose wall folds
        // (65 non-manifold edges, the cut reported valid): the failure as measured stands.
        {"window beside a notch, apart within the contact tolerance", makeWindowBesideNotchCore(), false,
         false, selfIntersect, "CBoreCut: failed compute thin wall intersection", At::ThinWall,
         Keeps::UncutCore},
        // The counterbore iso-line is the one edge, traced twice: a loop of two points.
        {"edge on the counterbore cylinder", makeEdgeOnCylinderCore(1.25), false, false,
         "failed to compute counterbore intersection", "", At::Cylinder, Keeps::UncutCore},
        // The open bottom ring lies within the trace tolerance of the thin-wall value: a second rim.
        {"open tube, no cut", makeOpenTubeCore(1.8), false, false, selfIntersect,
         "CBoreCut: failed compute thin wall cut", At::BottomRing, Keeps::UncutCore},
        {"open tube, tool cut in one pass", makeOpenTubeCore(1.8), true, false, selfIntersect,
         "CBoreCut: failed compute thin wall cut", At::BottomRing, Keeps::ThinWallClipped},
        {"open tube, tool and top cuts in two passes", makeOpenTubeCore(1.8), true, true, "failed tool cut",
         "failed tool cut", At::Origin, Keeps::ThinWallClipped},
        {"rim of fewer than 8 vertices", makeCylinderCore(3.0, 3), false, false,
         "counterbore rim broken: 6 rim vertices, at least 8 needed for the wall", "", At::ThinWall,
         Keeps::CutCore},
    };
    for (const FailureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CounterBore bore = makeCounterBore();
        CBoreCut cut;
        TriangleMesh core = c.core;
        cut.coreMesh = &core;
        cut.counterbore = &bore;
        cut.toolCut = c.toolCut;
        cut.topCut = c.topCut;
        KTV::test::LogCapture log(kCBoreCutLogger);
        const TriangleMesh* result = cut.computeCut();
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(cut.valid);
        EXPECT_EQ(cut.getViolationText(), c.text);
        if (*c.logLine)
        {
            EXPECT_TRUE(hasLine(log.messagesAt("DEBUG"), c.logLine));
        }
        const Point3 point = cut.getViolationPoint();
        switch (c.at)
        {
        case At::Origin:
            EXPECT_EQ(point.distance(Point3(0.0, 0.0, 0.0)), 0.0);
            break;
        case At::BottomRing:
            EXPECT_NEAR(point.y, 0.0, 1e-9);
            break;
        case At::Cylinder:
            EXPECT_NEAR(std::sqrt(point.x * point.x + point.z * point.z), bore.radius, 1e-9);
            break;
        case At::Dent:
            EXPECT_LT(point.distance(kDent), 1.0);
            break;
        case At::ThinWall:
            EXPECT_NEAR(std::hypot(point.x, point.z), bore.radius + bore.minimumWallThickness, 0.01);
            break;
        }
        switch (c.keeps)
        {
        case Keeps::UncutCore:
            EXPECT_EQ(result->getNumberOfTriangles(), core.getNumberOfTriangles());
            EXPECT_EQ(result->getNumberOfVertices(), core.getNumberOfVertices());
            EXPECT_EQ(checkSolid(*result).isClosedSolid(), checkSolid(core).isClosedSolid())
                << checkSolid(*result);
            break;
        case Keeps::ThinWallClipped:
            // Cut points lie on chords, a little inside the radius.
            EXPECT_LT(result->getNumberOfTriangles(), core.getNumberOfTriangles());
            for (const Point3& p : result->vertexList())
                EXPECT_GT(std::sqrt(p.x * p.x + p.z * p.z), 1.7);
            break;
        case Keeps::CutCore:
            EXPECT_GT(result->getNumberOfTriangles(), 0);
            EXPECT_TRUE(cut.floorRingIndices.empty());
            break;
        }
        EXPECT_TRUE(cut.rimPoints.empty());
    }
}

TEST(CBoreCut, ToolCutsAtStrictHeightMaximaMoreThanTwiceTheWallAbove)
{
    // Heights at angle a and radius r: y = -6 + amplitude * clamp(r - 1, 0, 0.7) * cos(2a); the wall
    // loop (radius 1.45) rises 0.2 * amplitude * cos(2a) above the counterbore loop (radius 1.25)
    // at two peaks, more than 2 T = 0.4 for amplitude 4.
    struct Case
    {
        double amplitude;
        int cuts;
    };
    const std::vector<Case> cases{{0.0, 0}, {1.0, 0}, {4.0, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amplitude);
        const double amplitude = c.amplitude;
        const auto offset = [amplitude](double a, double r)
        { return amplitude * std::min(std::max(r - 1.0, 0.0), 0.7) * std::cos(2.0 * a); };
        TriangleMesh core = makeCylinderCore(3.0, 96, offset, -2.0);
        CounterBore bore = makeCounterBore(1.25, 1.2, 0.2);
        CBoreCut cut;
        cut.coreMesh = &core;
        cut.counterbore = &bore;
        cut.setCutParameters(true, 0.3, false, 0.95, 2.0, 0.7, 1.0, 6, true);
        KTV::test::LogCapture log(kCBoreCutLogger);
        const TriangleMesh result = *cut.computeCut();
        EXPECT_TRUE(cut.valid) << cut.getViolationText();
        EXPECT_TRUE(
            hasLine(log.messagesAt("DEBUG"), "CBoreCut: Performed Tool Cuts # : " + std::to_string(c.cuts)));
        const SolidReport report = checkSolid(result);
        EXPECT_TRUE(report.isClosedSolid()) << report;
        const TempFolder folder("cbore");
        writeStl(result, folder.path(), "cbore_tool_" + std::to_string(c.cuts));
    }
}

TEST(CBoreCut, ToolCutLowersValuesOnlyInsideTheToolOnItsSide)
{
    CounterBore bore = makeCounterBore();
    CBoreCut cut;
    cut.counterbore = &bore;
    cut.toolRadius = 0.5;
    TriangleMesh mesh;
    const std::vector<Point3> points{
        {2.0, -0.5, 0.0},  // on the tool axis: d - r = -0.5
        {2.0, -2.0, 0.0},  // in the slot below the spot: max(floor, slots) = -0.5
        {-2.0, -0.5, 0.0}, // beyond the screw axis
        {2.0, -0.5, 2.0},  // beside the slot
    };
    for (const Point3& p : points)
        mesh.addVertex(p);
    std::vector<double> values(points.size(), 10.0);
    const std::vector<Point3> loop{{2.0, 0.0, 0.0}};
    ASSERT_TRUE(cut.computeToolCut(mesh, loop, 0, values));
    EXPECT_NEAR(values[0], -0.5, 1e-12);
    EXPECT_NEAR(values[1], -0.5, 1e-12);
    EXPECT_EQ(values[2], 10.0);
    EXPECT_GT(values[3], 0.0);

    KTV::test::LogCapture log(kCBoreCutLogger);
    std::vector<double> wrong(2, 10.0);
    EXPECT_FALSE(cut.computeToolCut(mesh, loop, 0, wrong));
    EXPECT_EQ(wrong, std::vector<double>(2, 10.0));
    EXPECT_TRUE(hasLine(log.messagesAt("ERROR"), "CBoreCut::computeToolCut() BAD NUMBER OF POINTS"));
    EXPECT_FALSE(cut.computeTopCut(mesh, loop, 0, 0, 0, 0, 0, wrong));
    EXPECT_TRUE(hasLine(log.messagesAt("ERROR"), "CBoreCut::computeTopCut() BAD NUMBER OF POINTS"));
}

TEST(CBoreCut, TopCutRejectsDegenerateDirectionsAndFarMeshes)
{
    CounterBore bore = makeCounterBore();
    CBoreCut cut;
    cut.counterbore = &bore;
    // A prong of a loop of 12 points (k = 0: the neighbouring maxima become the flanks).
    std::vector<Point3> loop;
    for (int i = 0; i < 12; ++i)
    {
        const double a = 2.0 * 3.14159265358979323846 * i / 12.0;
        loop.push_back(Point3(1.5 * std::cos(a), i == 3 ? -4.0 : -6.0, 1.5 * std::sin(a)));
    }
    TriangleMesh mesh;
    mesh.addVertex(Point3(0.1, -4.0, 1.45)); // near the prong
    std::vector<double> values(1, 10.0);

    struct Case
    {
        const char* name;
        KTV::Vector3 direction;
        bool result;
    };
    const std::vector<Case> cases{
        {"zero cut direction", KTV::Vector3(0.0, 0.0, 0.0), false},
        {"direction along the flank chord", KTV::Vector3(loop[4].x - loop[2].x, 0.0, loop[4].z - loop[2].z),
         false},
        {"axis direction", KTV::Vector3(0.0, 1.0, 0.0), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cut.cutDirection = c.direction;
        std::vector<double> v = values;
        EXPECT_EQ(cut.computeTopCut(mesh, loop, 3, 2, 4, 0, 6, v), c.result);
        if (!c.result)
        {
            EXPECT_EQ(v, values);
        }
    }

    // A vertex farther than Z = topCutMaxDepth * |G - H| beyond the reach plane rejects the prong.
    mesh.addVertex(Point3(0.0, -5.0, 20.0));
    std::vector<double> two(2, 10.0);
    cut.cutDirection = KTV::Vector3(0.0, 1.0, 0.0);
    EXPECT_FALSE(cut.computeTopCut(mesh, loop, 3, 2, 4, 0, 6, two));
    EXPECT_EQ(two, std::vector<double>(2, 10.0));
}

TEST(CBoreCut, TopCutsWithZeroDirectionPerformNone)
{
    TriangleMesh core = makeCylinderCore(3.0);
    CounterBore bore = makeCounterBore();
    CBoreCut cut;
    cut.coreMesh = &core;
    cut.counterbore = &bore;
    cut.setCutParameters(false, 0.95, true, 0.95, 2.0, 0.7, 1.0, 6, true);
    KTV::test::LogCapture log(kCBoreCutLogger);
    const TriangleMesh result = *cut.computeCut();
    EXPECT_TRUE(cut.valid);
    EXPECT_TRUE(hasLine(log.messagesAt("DEBUG"), "CBoreCut: Performed Top Cuts # : 0"));
    EXPECT_TRUE(checkSolid(result).isClosedSolid()) << checkSolid(result);
}

TEST(CBoreCut, SmoothCyclicMatchesTheSevenPointKernel)
{
    const std::vector<double> input{0.0, 1.0, 4.0, 9.0, 16.0, 25.0, 36.0, 49.0, 64.0};
    const double kernel[7] = {0.006, 0.061, 0.242, 0.383, 0.242, 0.061, 0.006};
    std::vector<double> expected = input;
    for (int pass = 0; pass < 2; ++pass)
    {
        const std::vector<double> before = expected;
        const int n = static_cast<int>(before.size());
        for (int i = 0; i < n; ++i)
        {
            double sum = 0.0;
            for (int k = 0; k < 7; ++k)
                sum += kernel[k] * before[static_cast<std::size_t>((i + k - 3 + n) % n)];
            expected[static_cast<std::size_t>(i)] = sum;
        }
    }
    std::vector<double> values = input;
    KTV::smoothCyclic(2, values);
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-12);
}

// A flat grid of rows x columns vertices, two triangles a cell.
TriangleMesh makeGrid(int rows, int columns)
{
    TriangleMesh grid;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid.addVertex(Point3(c, r, 0.0));
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c)
        {
            const int v = r * columns + c;
            grid.addTriangle(v, v + 1, v + columns + 1);
            grid.addTriangle(v, v + columns + 1, v + columns);
        }
    return grid;
}

// Thin-wall values on a grid, a letter each, in units of the tolerance: O +5 and I -5 (clearly
// outside and inside), t +0.5 and u -0.5 (touching), d -1.5 (a dent just past the touch), D -3.
// Resolved, a touching value becomes +1 or -1 (T and U in the expected rows).
TEST(CBoreCut, ContactWithTheThinWallCylinderIsResolvedAtTheTolerance)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> rows;
        std::vector<const char*> expected;
    };
    const std::vector<Case> cases{
        {"a touching band between outside and opening stays outside",
         {"OOtuII", "OOutII", "OOtuII", "OOutII"},
         {"OOTTII", "OOTTII", "OOTTII", "OOTTII"}},
        {"a touch from inside cut off from the outside goes inside",
         {"OOIIII", "OOIuII", "OOItII", "OOIIII"},
         {"OOIIII", "OOIUII", "OOIUII", "OOIIII"}},
        {"an island clearly outside stays",
         {"OOIIII", "OOIOII", "OOIIII", "OOIIII"},
         {"OOIIII", "OOIOII", "OOIIII", "OOIIII"}},
        {"a dent just past the touch, cut off from the opening, goes outside",
         {"IIOOOO", "IIOudO", "IIOOtO", "IIOOOO"},
         {"IIOOOO", "IIOTTO", "IIOOTO", "IIOOOO"}},
        {"a deeper dent stays inside",
         {"IIOOOO", "IIOOOO", "IIOODO", "IIOOOO"},
         {"IIOOOO", "IIOOOO", "IIOODO", "IIOOOO"}},
    };
    const double tolerance = 0.01;
    auto value = [tolerance](char letter)
    {
        switch (letter)
        {
        case 'O':
            return 5.0 * tolerance;
        case 'I':
            return -5.0 * tolerance;
        case 't':
            return 0.5 * tolerance;
        case 'u':
            return -0.5 * tolerance;
        case 'd':
            return -1.5 * tolerance;
        case 'D':
            return -3.0 * tolerance;
        case 'T':
            return tolerance;
        default: // 'U'
            return -tolerance;
        }
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int columns = 6;
        const TriangleMesh grid = makeGrid(static_cast<int>(c.rows.size()), columns);
        std::vector<double> values;
        std::vector<double> expected;
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            for (int k = 0; k < columns; ++k)
            {
                values.push_back(value(c.rows[r][k]));
                expected.push_back(value(c.expected[r][k]));
            }
        std::vector<double> unchanged = values;
        KTV::resolveThinWallContact(grid, 0.0, unchanged);
        EXPECT_EQ(unchanged, values);
        KTV::resolveThinWallContact(grid, tolerance, values);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_DOUBLE_EQ(values[i], expected[i]) << "row " << i / columns << ", column " << i % columns;
    }
}

// Columns held just past the one before them (the rim turning back in angle) are spread over the
// angle up to the next column going on only where two or more of them climb or fall more than the
// given rise: the side of a notch, whose feet would otherwise stack on one line of the cylinder.
TEST(CBoreCut, HeldBackColumnsAreSpreadOnlyAlongANotchSide)
{
    struct Case
    {
        const char* name;
        std::vector<double> heights;
        std::vector<char> held;
        std::vector<double> angles;
        std::vector<double> expected;
    };
    const std::vector<Case> cases{
        {"notch side: two held columns rising 0.6",
         {-5.8, -5.5, -5.2, -5.15},
         {0, 1, 1, 0},
         {1.0, 1.000001, 1.000002, 1.003},
         {1.0, 1.001, 1.002, 1.003}},
        {"two held columns at one height keep their angles",
         {-7.857, -7.8572, -7.8571, -7.857},
         {0, 1, 1, 0},
         {1.0, 1.000001, 1.000002, 1.003},
         {1.0, 1.000001, 1.000002, 1.003}},
        {"one held column, however steep, keeps its angle",
         {-5.8, -5.2, -5.15},
         {0, 1, 0},
         {1.0, 1.000001, 1.003},
         {1.0, 1.000001, 1.003}},
        {"a run that closes the rim keeps its angles",
         {-5.8, -5.5, -5.2},
         {0, 1, 1},
         {1.0, 1.000001, 1.000002},
         {1.0, 1.000001, 1.000002}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<double> angles = c.angles;
        KTV::spreadHeldBackColumns(c.heights, c.held, 0.05, angles);
        ASSERT_EQ(angles.size(), c.expected.size());
        for (std::size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], c.expected[i], 1e-12) << i;
    }
}

TEST(CBoreCut, FairColumnsMovesOnlyInteriorVerticesOfFreeColumns)
{
    CBoreCut cut;
    TriangleMesh mesh;
    const int columns = 6;
    const int n = 4;
    for (int i = 0; i < columns; ++i)
        for (int k = 0; k < n; ++k)
        {
            mesh.addVertex(Point3(i, k, (k == 1 && i == 2) ? 1.0 : 0.0));
            cut.columnVertexIndices.push_back(i * n + k);
            cut.columnChannelFlags.push_back(i == 4 ? 1 : 0);
        }
    const TriangleMesh before = mesh;
    cut.fairColumns(mesh, columns, n - 1, 1);
    for (int i = 0; i < columns; ++i)
    {
        EXPECT_EQ(mesh.getVertex(i * n).distance(before.getVertex(i * n)), 0.0);
        EXPECT_EQ(mesh.getVertex(i * n + n - 1).distance(before.getVertex(i * n + n - 1)), 0.0);
    }
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(mesh.getVertex(4 * n + k).distance(before.getVertex(4 * n + k)), 0.0);
    // Weights 0.2, 0.5, 0.8; moves take effect at once. Column 1, row 1: A.z = 0.5, B.z = 0,
    // target 0.1, z = 0.05. Column 2, row 1: A.z = 0.025, B.z = 0, target 0.005, z = 0.5025.
    EXPECT_NEAR(mesh.getVertex(1 * n + 1).z, 0.05, 1e-12);
    EXPECT_NEAR(mesh.getVertex(2 * n + 1).z, 0.5025, 1e-12);
}

TEST(CBoreCut, UpdateIsIdleAndParametersAreStored)
{
    CBoreCut cut;
    EXPECT_FALSE(cut.needsUpdate());
    EXPECT_EQ(cut.update(), 0);
    cut.setCutParameters(true, 0.5, true, 3.0, 1.5, 0.3, 0.7, 8, false);
    EXPECT_TRUE(cut.toolCut);
    EXPECT_EQ(cut.toolRadius, 0.5);
    EXPECT_TRUE(cut.topCut);
    EXPECT_EQ(cut.topCutRadius, 3.0);
    EXPECT_EQ(cut.topCutMaxDepth, 1.5);
    EXPECT_EQ(cut.topCutWidth, 0.3);
    EXPECT_EQ(cut.topCutHeight, 0.7);
    EXPECT_EQ(cut.blendSamples, 8);
    EXPECT_FALSE(cut.fairWall);
    // Without a core the cut is invalid and still returns a mesh.
    EXPECT_NE(cut.computeCut(), nullptr);
    EXPECT_FALSE(cut.valid);
}

} // namespace

namespace
{

TEST(CBoreCut, ChannelIsCutAndItsColumnsFollowTheChannel)
{
    TriangleMesh core = makeCylinderCore(3.0, 96);
    CounterBore bore = makeCounterBore();
    KTV::ASA channel;
    channel.counterBore = &bore;
    channel.setChannelParameters(8.0, 3.0, 0.6, 0.2, true);
    channel.setAngles(0.0, 25.0 * 3.14159265358979323846 / 180.0, 0.0);
    channel.setIncludeScrewBore(true);
    CBoreCut cut;
    cut.coreMesh = &core;
    cut.counterbore = &bore;
    cut.channel = &channel;
    cut.hasChannel = true;
    const TriangleMesh result = *cut.computeCut();
    ASSERT_TRUE(cut.valid) << cut.getViolationText();
    const TempFolder folder("cbore");
    writeStl(result, folder.path(), "cbore_channel");
    // Some rim vertices lie on the channel and their columns are flagged.
    int onChannel = 0;
    for (int flag : cut.rimOnChannel)
        onChannel += flag;
    EXPECT_GT(onChannel, 0);
    EXPECT_LT(onChannel, static_cast<int>(cut.rimOnChannel.size()));
    int flaggedColumns = 0;
    const std::size_t n = static_cast<std::size_t>(cut.blendSamples + cut.blendSamples / 2 + 1);
    for (std::size_t i = 0; i < cut.floorRingIndices.size(); ++i)
        flaggedColumns += cut.columnChannelFlags[i * n];
    EXPECT_EQ(flaggedColumns, onChannel);
    const SolidReport report = checkSolid(result);
    EXPECT_TRUE(report.isClosedSolid()) << report;
}

} // namespace

namespace
{

TEST(CBoreCut, ToolAndTopCutsInOneOrTwoPassesKeepTheSolidClosed)
{
    const auto offset = [](double a, double r)
    { return 4.0 * std::min(std::max(r - 1.0, 0.0), 0.7) * std::cos(2.0 * a); };
    for (bool combine : {false, true})
    {
        SCOPED_TRACE(combine);
        TriangleMesh core = makeCylinderCore(3.0, 96, offset, -2.0);
        CounterBore bore = makeCounterBore(1.25, 1.2, 0.2);
        CBoreCut cut;
        cut.coreMesh = &core;
        cut.counterbore = &bore;
        cut.combineCuts = combine;
        cut.cutDirection = KTV::Vector3(1.0, 0.0, 0.0);
        cut.setCutParameters(true, 0.3, true, 0.95, 2.0, 0.7, 1.0, 6, true);
        KTV::test::LogCapture log(kCBoreCutLogger);
        const TriangleMesh result = *cut.computeCut();
        EXPECT_TRUE(cut.valid) << cut.getViolationText();
        const std::vector<std::string> debug = log.messagesAt("DEBUG");
        EXPECT_TRUE(hasLine(debug, "CBoreCut: Performed Tool Cuts # : 2"));
        EXPECT_TRUE(hasLine(debug, "CBoreCut: Performed Top Cuts # : "));
        // The second pass clips the tool cuts first and reports it.
        EXPECT_EQ(hasLine(debug, "after tool cut mesh #triangles = "), !combine);
        const SolidReport report = checkSolid(result);
        EXPECT_TRUE(report.isClosedSolid()) << report;
    }
}

} // namespace
