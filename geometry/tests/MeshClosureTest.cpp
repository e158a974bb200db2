#include "geometry/mesh/MeshClosure.h"

#include "MeshFixtures.h"
#include "geometry/mesh/TriangleMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// The fixture's triangles as a corner list, three corners per triangle.
std::vector<Point3> cornersOf(const FixtureMesh& mesh)
{
    std::vector<Point3> corners;
    for (const IndexTriple& f : mesh.faces)
        for (int k = 0; k < 3; ++k)
            corners.push_back(mesh.vertices[static_cast<std::size_t>(f[k])]);
    return corners;
}

// Closed cube [0, 2]^3 split into 2 x 2 squares per side (48 triangles), wound outward.
std::vector<Point3> splitCube()
{
    std::vector<Point3> corners;
    // Each side: a fixed axis, its value and the two running axes in an order that winds outward.
    struct Side
    {
        int axis;
        double value;
        int u, v;
    };
    const Side sides[] = {{0, 2.0, 1, 2}, {0, 0.0, 2, 1}, {1, 2.0, 2, 0},
                          {1, 0.0, 0, 2}, {2, 2.0, 0, 1}, {2, 0.0, 1, 0}};
    for (const Side& side : sides)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
            {
                const auto at = [&](int du, int dv)
                {
                    Point3 p;
                    p[side.axis] = side.value;
                    p[side.u] = i + du;
                    p[side.v] = j + dv;
                    return p;
                };
                for (const Point3& p : {at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1)})
                    corners.push_back(p);
            }
    return corners;
}

void removeTriangle(std::vector<Point3>& corners, std::size_t t)
{
    corners.erase(corners.begin() + static_cast<long>(3 * t), corners.begin() + static_cast<long>(3 * t + 3));
}

struct ClosureCase
{
    const char* name;
    std::function<std::vector<Point3>()> corners;
    double tolerance;
    int boundaryEdges;
    int nonManifoldEdges;
    std::vector<int> loopEdges; // largest first
    int degenerate;
    int volumeSign; // +1, -1, 0: not checked
};

const std::vector<ClosureCase>& closureCases()
{
    static const std::vector<ClosureCase> cases = {
        {"ClosedSphere", [] { return cornersOf(icosphere(3, 1.5)); }, 1e-4, 0, 0, {}, 0, +1},
        {"ClosedCube", [] { return splitCube(); }, 1e-4, 0, 0, {}, 0, +1},
        {"InsideOutCube",
         []
         {
             std::vector<Point3> c = splitCube();
             for (std::size_t t = 0; t < c.size(); t += 3)
                 std::swap(c[t + 1], c[t + 2]);
             return c;
         },
         1e-4,
         0,
         0,
         {},
         0,
         -1},
        {"OneTriangleMissing",
         []
         {
             std::vector<Point3> c = splitCube();
             removeTriangle(c, 5);
             return c;
         },
         1e-4,
         3,
         0,
         {3},
         0,
         0},
        // Two neighbouring triangles gone: one loop of four edges, not two of three.
        {"OneSquareMissing",
         []
         {
             std::vector<Point3> c = splitCube();
             removeTriangle(c, 1);
             removeTriangle(c, 0);
             return c;
         },
         1e-4,
         4,
         0,
         {4},
         0,
         0},
        {"TwoSeparateHoles",
         []
         {
             std::vector<Point3> c = splitCube();
             removeTriangle(c, 40);
             removeTriangle(c, 1);
             removeTriangle(c, 0);
             return c;
         },
         1e-4,
         7,
         0,
         {4, 3},
         0,
         0},
        // One triangle wound the wrong way: its three edges are used twice the same way.
        {"OneTriangleFlipped",
         []
         {
             std::vector<Point3> c = splitCube();
             std::swap(c[1], c[2]);
             return c;
         },
         1e-4,
         0,
         3,
         {},
         0,
         0},
        // A fin on a cube edge: that edge is used by three triangles, the fin's other edges are open.
        {"FinOnAnEdge",
         []
         {
             std::vector<Point3> c = splitCube();
             for (const Point3& p : {Point3(2, 0, 0), Point3(2, 1, 0), Point3(3, 0.5, 0)})
                 c.push_back(p);
             return c;
         },
         1e-4,
         2,
         1,
         {2},
         0,
         0},
        // A side's corners moved by 5e-5 mm weld back at 1e-4 and part the seams without welding.
        {"NearCornersWeld",
         []
         {
             std::vector<Point3> c = splitCube();
             for (std::size_t i = 0; i < 24; ++i)
                 c[i].x += 5e-5;
             return c;
         },
         1e-4,
         0,
         0,
         {},
         0,
         +1},
        {"NearCornersPartWithoutWelding",
         []
         {
             std::vector<Point3> c = splitCube();
             for (std::size_t i = 0; i < 24; ++i)
                 c[i].x += 5e-5;
             return c;
         },
         0.0,
         16,
         0,
         {8, 8},
         0,
         0},
        // A midpoint on one side of a seam only: the seam is a T-junction and stays open.
        {"TJunctionOnASeam",
         []
         {
             std::vector<Point3> c = splitCube();
             // The first triangle of the x = 2 side, (2,0,0) (2,1,0) (2,1,1), split at (2, 0.5, 0).
             const Point3 b = c[1], t = c[2];
             const Point3 mid(2, 0.5, 0);
             c[1] = mid;
             for (const Point3& p : {mid, b, t})
                 c.push_back(p);
             return c;
         },
         1e-4,
         3,
         0,
         {3},
         0,
         0},
        // A sliver along a cube edge: area 0, it makes that edge's two halves non-manifold and opens
        // its long side.
        {"FlatSliverCounted",
         []
         {
             std::vector<Point3> c = splitCube();
             for (const Point3& p : {Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0)})
                 c.push_back(p);
             return c;
         },
         1e-4,
         1,
         2,
         {1},
         1,
         0},
        {"CollapsedTriangleLeftOut",
         []
         {
             std::vector<Point3> c = splitCube();
             for (const Point3& p : {Point3(0, 0, 0), Point3(0, 0, 2e-5), Point3(1, 0, 0)})
                 c.push_back(p);
             return c;
         },
         1e-4,
         0,
         0,
         {},
         1,
         +1},
    };
    return cases;
}

void PrintTo(const ClosureCase& c, std::ostream* out)
{
    *out << c.name;
}

class MeshClosureTable : public ::testing::TestWithParam<ClosureCase>
{
};

TEST_P(MeshClosureTable, CountsBoundaryAndNonManifoldEdgesAndLoops)
{
    const ClosureCase& c = GetParam();
    const MeshClosure closure = checkClosure(c.corners(), c.tolerance);
    EXPECT_EQ(closure.boundaryEdges, c.boundaryEdges) << closure.summary();
    EXPECT_EQ(closure.nonManifoldEdges, c.nonManifoldEdges) << closure.summary();
    std::vector<int> loops;
    for (const OpenLoop& loop : closure.openLoops)
        loops.push_back(loop.edgeCount);
    EXPECT_EQ(loops, c.loopEdges);
    EXPECT_EQ(closure.degenerateTriangles, c.degenerate);
    if (c.volumeSign != 0)
    {
        EXPECT_EQ(closure.signedVolume > 0.0 ? 1 : -1, c.volumeSign) << closure.signedVolume;
    }
    EXPECT_EQ(closure.isClosed(), c.boundaryEdges == 0 && c.nonManifoldEdges == 0);
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshClosureTable, ::testing::ValuesIn(closureCases()),
                         [](const ::testing::TestParamInfo<ClosureCase>& info)
                         { return std::string(info.param.name); });

// The volume of a closed mesh is its enclosed volume, checked against the cube's and against the
// shared fixture's own sum on a noisy blob; the mesh overload agrees with the corner list.
TEST(MeshClosure, SignedVolumeIsTheEnclosedVolume)
{
    EXPECT_NEAR(checkClosure(splitCube()).signedVolume, 8.0, 1e-12);

    const FixtureMesh blob = noisyBlob(24, 32, 7);
    TriangleMesh mesh;
    for (const Point3& p : blob.vertices)
        mesh.addVertex(p);
    for (const IndexTriple& f : blob.faces)
        mesh.addTriangle(f[0], f[1], f[2]);
    const MeshClosure closure = checkClosure(mesh);
    EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    EXPECT_NEAR(closure.signedVolume, signedVolume(mesh), 1e-9);
    EXPECT_EQ(closure.vertices, mesh.getNumberOfVertices());
    EXPECT_EQ(closure.triangles, mesh.getNumberOfTriangles());
}

// The largest loop's vertices, centroid and box are those of the hole: a missing square of the
// z = 0 side, corners (0..1, 0..1, 0).
TEST(MeshClosure, LargestLoopGivesItsPosition)
{
    std::vector<Point3> corners = splitCube();
    // Triangles 40 and 41 are the first square of the z = 0 side.
    removeTriangle(corners, 41);
    removeTriangle(corners, 40);
    const MeshClosure closure = checkClosure(corners);
    ASSERT_EQ(closure.openLoops.size(), 1u) << closure.summary();
    const OpenLoop& hole = closure.openLoops.front();
    EXPECT_EQ(hole.vertexCount, 4);
    EXPECT_NEAR(hole.centroid.x, 0.5, 1e-12);
    EXPECT_NEAR(hole.centroid.y, 0.5, 1e-12);
    EXPECT_NEAR(hole.centroid.z, 0.0, 1e-12);
    EXPECT_NEAR(hole.high.x - hole.low.x, 1.0, 1e-12);
    EXPECT_NEAR(hole.high.z - hole.low.z, 0.0, 1e-12);
    EXPECT_NE(closure.summary().find("largest loop 4 edges at (0.5, 0.5, 0)"), std::string::npos)
        << closure.summary();
}

TEST(MeshClosure, NegativeToleranceThrows)
{
    EXPECT_THROW(checkClosure(splitCube(), -1e-4), std::invalid_argument);
    TriangleMesh mesh;
    EXPECT_THROW(capOpenLoops(mesh, -1e-4), std::invalid_argument);
}

// Every corner its own vertex, as the solids' patches hand them over before welding.
TriangleMesh soupOf(const std::vector<Point3>& corners)
{
    TriangleMesh mesh;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
    {
        for (std::size_t k = 0; k < 3; ++k)
            mesh.addVertex(corners[i + k]);
        const int n = mesh.getNumberOfVertices();
        mesh.addTriangle(n - 3, n - 2, n - 1);
    }
    return mesh;
}

// Capped holes leave a closed solid wound like its neighbours, with the volume of the whole cube;
// select chooses which holes are capped.
TEST(MeshClosureCapping, CapsTheSelectedHolesWoundLikeTheirNeighbours)
{
    std::vector<Point3> corners = splitCube();
    removeTriangle(corners, 40); // a three-edge hole in the z = 0 side
    removeTriangle(corners, 1);  // a square of the x = 2 side
    removeTriangle(corners, 0);
    {
        TriangleMesh mesh = soupOf(corners);
        EXPECT_EQ(capOpenLoops(mesh), 2);
        const MeshClosure closure = checkClosure(mesh);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
        EXPECT_NEAR(closure.signedVolume, 8.0, 1e-12);
        EXPECT_EQ(closure.degenerateTriangles, 0);
    }
    {
        TriangleMesh mesh = soupOf(corners);
        EXPECT_EQ(capOpenLoops(mesh, 1e-4, [](const OpenLoop& loop) { return loop.centroid.x > 1.5; }), 1);
        const MeshClosure closure = checkClosure(mesh);
        ASSERT_EQ(closure.openLoops.size(), 1u) << closure.summary();
        EXPECT_EQ(closure.openLoops.front().edgeCount, 3);
        EXPECT_NEAR(closure.openLoops.front().centroid.z, 0.0, 1e-12);
    }
}

// Capping within a box closes the holes wholly inside it, as capping the whole mesh would, and
// leaves a hole the box cuts through alone.
TEST(MeshClosureCapping, CapsWithinABoxOnlyTheHolesInsideIt)
{
    std::vector<Point3> corners = splitCube();
    removeTriangle(corners, 40); // a three-edge hole in the z = 0 side, x below 1
    removeTriangle(corners, 1);  // a square of the x = 2 side
    removeTriangle(corners, 0);
    const MeshClosure open = checkClosure(corners);
    ASSERT_EQ(open.openLoops.size(), 2u);
    const OpenLoop& side =
        open.openLoops.front().centroid.x > 1.5 ? open.openLoops.front() : open.openLoops.back();
    ASSERT_NEAR(side.centroid.x, 2.0, 1e-12);
    {
        TriangleMesh mesh = soupOf(corners);
        EXPECT_EQ(capOpenLoopsWithin(mesh, side.low, side.high), 1);
        const MeshClosure closure = checkClosure(mesh);
        ASSERT_EQ(closure.openLoops.size(), 1u) << closure.summary();
        EXPECT_EQ(closure.openLoops.front().edgeCount, 3);
        EXPECT_NEAR(closure.openLoops.front().centroid.z, 0.0, 1e-12);
        EXPECT_EQ(closure.nonManifoldEdges, 0);
    }
    {
        // The box ends halfway across the square on one axis.
        Point3 high = side.high;
        high.y = 0.5 * (side.low.y + side.high.y);
        TriangleMesh mesh = soupOf(corners);
        EXPECT_EQ(capOpenLoopsWithin(mesh, side.low, high), 0);
        EXPECT_EQ(mesh.getNumberOfTriangles(), 45);
    }
    {
        TriangleMesh mesh = soupOf(corners);
        EXPECT_EQ(capOpenLoopsWithin(mesh, Point3(-1.0, -1.0, -1.0), Point3(3.0, 3.0, 3.0)), 2);
        const MeshClosure closure = checkClosure(mesh);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
        EXPECT_NEAR(closure.signedVolume, 8.0, 1e-12);
    }
}

// A rim through a vertex with two open edges out (two holes touching at a corner) is no simple
// cycle and stays open; so does a closed mesh, which gets nothing.
TEST(MeshClosureCapping, LeavesPinchedRimsAndClosedMeshesAlone)
{
    TriangleMesh closed = soupOf(splitCube());
    EXPECT_EQ(capOpenLoops(closed), 0);
    EXPECT_EQ(closed.getNumberOfTriangles(), 48);

    // Squares (0..1, 0..1) and (1..2, 1..2) of the x = 2 side touch at (2, 1, 1).
    std::vector<Point3> corners = splitCube();
    removeTriangle(corners, 7);
    removeTriangle(corners, 6);
    removeTriangle(corners, 1);
    removeTriangle(corners, 0);
    TriangleMesh pinched = soupOf(corners);
    ASSERT_EQ(checkClosure(pinched).openLoops.size(), 1u);
    EXPECT_EQ(capOpenLoops(pinched), 0);
    EXPECT_EQ(checkClosure(pinched).boundaryEdges, 8);
}

// A cone of radius 1 over the unit circle at height rimZ with its apex at apexZ, the circle sampled
// at count points, appended to mesh wound outward (or inward).
void appendCone(TriangleMesh& mesh, int count, double rimZ, double apexZ, bool outward = true)
{
    const int first = mesh.getNumberOfVertices();
    for (int k = 0; k < count; ++k)
    {
        const double a = 2.0 * M_PI * k / count;
        mesh.addVertex(Point3(std::cos(a), std::sin(a), rimZ));
    }
    mesh.addVertex(Point3(0.0, 0.0, apexZ));
    const int apex = first + count;
    const bool up = apexZ > rimZ;
    for (int k = 0; k < count; ++k)
    {
        const int a = first + k, b = first + (k + 1) % count;
        if (up == outward)
            mesh.addTriangle(a, b, apex);
        else
            mesh.addTriangle(b, a, apex);
    }
}

// Two patches meeting along one rim, sampled 12 and 8 times round and apart by at most the gap:
// the stitch closes the seam without T-junctions; rims further apart than the gap stay open.
TEST(MeshClosureStitching, JoinsDifferentlySampledRimsAcrossASeam)
{
    for (const double gap : {0.0, 1e-3})
    {
        SCOPED_TRACE(gap);
        TriangleMesh mesh;
        appendCone(mesh, 12, 0.0, 1.0);
        const int second = mesh.getNumberOfTriangles();
        appendCone(mesh, 8, -gap, -1.0);
        const MeshClosure open = checkClosure(mesh);
        ASSERT_GT(open.boundaryEdges, 0);
        // Only the second part counts as the other side: nothing before it joins anything.
        TriangleMesh alone = mesh;
        EXPECT_EQ(stitchOpenLoops(alone, 0, 0.01), 0);
        EXPECT_EQ(stitchOpenLoops(alone, second, 0.1), 0) << "the 15 degree chord is wider";

        EXPECT_EQ(stitchOpenLoops(mesh, second, 0.6), 1);
        const MeshClosure closure = checkClosure(mesh);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
        EXPECT_EQ(closure.degenerateTriangles, 0);
    }
}

// Searched within a box, the seam inside it is stitched as a whole-mesh search stitches it, and a
// seam outside it is left open.
TEST(MeshClosureStitching, WithinABoxOnlyTheSeamsInsideItAreJoined)
{
    TriangleMesh mesh;
    appendCone(mesh, 12, 0.0, 1.0);
    appendCone(mesh, 12, 10.0, 11.0);
    const int second = mesh.getNumberOfTriangles();
    appendCone(mesh, 8, -1e-3, -1.0);
    appendCone(mesh, 8, 10.0 - 1e-3, 9.0);
    TriangleMesh whole = mesh, near = mesh, far = mesh;
    EXPECT_EQ(stitchOpenLoops(whole, second, 0.6), 2);
    EXPECT_EQ(stitchOpenLoopsWithin(near, second, Point3(-2, -2, -1), Point3(2, 2, 1), 0.6), 1);
    EXPECT_EQ(stitchOpenLoopsWithin(far, second, Point3(-2, -2, 9), Point3(2, 2, 11), 0.6), 1);
    // The box around the lower seam adds exactly the triangles the whole search adds there.
    EXPECT_EQ(near.getNumberOfTriangles() + far.getNumberOfTriangles() - mesh.getNumberOfTriangles(),
              whole.getNumberOfTriangles());
    EXPECT_EQ(checkClosure(whole).boundaryEdges, 0);
    EXPECT_GT(checkClosure(near).boundaryEdges, 0) << "the upper seam stays open";
    EXPECT_EQ(stitchOpenLoopsWithin(mesh, second, Point3(5, 5, 5), Point3(6, 6, 6), 0.6), 0);
}

// Rims that run the same way round (one patch wound against the other) are not stitched.
TEST(MeshClosureStitching, LeavesRimsOfOppositelyWoundPatchesAlone)
{
    TriangleMesh mesh;
    appendCone(mesh, 12, 0.0, 1.0);
    const int second = mesh.getNumberOfTriangles();
    appendCone(mesh, 8, -1e-3, -1.0, false);
    EXPECT_EQ(stitchOpenLoops(mesh, second, 0.6), 0);
    EXPECT_EQ(mesh.getNumberOfTriangles(), 20);
    EXPECT_THROW(stitchOpenLoops(mesh, second, -1.0), std::invalid_argument);
}

// An open patch wound inward is turned outward from the given triangle on; one wound outward and
// the triangles before the first are left as they are.
TEST(MeshClosureOrientation, TurnsAnInwardOpenPatchOutward)
{
    TriangleMesh mesh;
    appendCone(mesh, 12, 0.0, -1.0);
    const int first = mesh.getNumberOfTriangles();
    appendCone(mesh, 10, 0.0, 1.0, false);
    int a = 0, b = 0, c = 0;
    mesh.getTriangle(0, a, b, c);
    EXPECT_TRUE(orientOutward(mesh, first));
    int a2 = 0, b2 = 0, c2 = 0;
    mesh.getTriangle(0, a2, b2, c2);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({a2, b2, c2}));
    EXPECT_FALSE(orientOutward(mesh, first));
    EXPECT_FALSE(orientOutward(mesh, 0));

    TriangleMesh cup;
    appendCone(cup, 12, 0.0, 1.0, false);
    EXPECT_LT(checkClosure(cup).signedVolume, 0.0);
    EXPECT_TRUE(orientOutward(cup));
    capOpenLoops(cup);
    const MeshClosure closure = checkClosure(cup);
    EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
}

// Two cones on one rim of 12 points (radius 1), the upper apex at 1 and the lower at -1, with an
// extra rim point spliced in `extra` mm after the first: the rim edge between them is that short.
std::vector<Point3> bicone(double extra)
{
    std::vector<Point3> rim;
    for (int k = 0; k < 12; ++k)
    {
        const double a = 2.0 * M_PI * k / 12;
        rim.emplace_back(std::cos(a), std::sin(a), 0.0);
        if (k == 0 && extra > 0.0)
            rim.emplace_back(1.0, extra, 0.0);
    }
    std::vector<Point3> corners;
    const Point3 up(0.0, 0.0, 1.0), down(0.0, 0.0, -1.0);
    for (std::size_t k = 0; k < rim.size(); ++k)
    {
        const Point3& a = rim[k];
        const Point3& b = rim[(k + 1) % rim.size()];
        corners.insert(corners.end(), {a, b, up, b, a, down});
    }
    return corners;
}

// The same corners with each triangle on shared vertices (one per distinct position).
TriangleMesh indexedOf(const std::vector<Point3>& corners)
{
    TriangleMesh mesh;
    std::vector<Point3> seen;
    std::vector<int> ids;
    for (const Point3& p : corners)
    {
        const auto same = [&p](const Point3& q) { return q.x == p.x && q.y == p.y && q.z == p.z; };
        if (std::find_if(seen.begin(), seen.end(), same) == seen.end())
        {
            seen.push_back(p);
            mesh.addVertex(p);
        }
        ids.push_back(static_cast<int>(std::find_if(seen.begin(), seen.end(), same) - seen.begin()));
    }
    for (std::size_t k = 0; k + 2 < ids.size(); k += 3)
        mesh.addTriangle(ids[k], ids[k + 1], ids[k + 2]);
    return mesh;
}

// The table's corner lists as meshes, on one vertex per distinct position and on one vertex per
// corner: the same closure as the corner list, field by field.
TEST(MeshClosure, MeshesOfTheTableGiveTheClosureOfTheirCorners)
{
    for (const ClosureCase& c : closureCases())
    {
        SCOPED_TRACE(c.name);
        const std::vector<Point3> corners = c.corners();
        const MeshClosure expected = checkClosure(corners, c.tolerance);
        TriangleMesh own;
        for (const Point3& p : corners)
            own.addVertex(p);
        for (int k = 0; k + 2 < static_cast<int>(corners.size()); k += 3)
            own.addTriangle(k, k + 1, k + 2);
        for (const TriangleMesh& mesh : {indexedOf(corners), own})
        {
            const MeshClosure closure = checkClosure(mesh, c.tolerance);
            EXPECT_EQ(closure.triangles, expected.triangles);
            EXPECT_EQ(closure.vertices, expected.vertices);
            EXPECT_EQ(closure.collapsedTriangles, expected.collapsedTriangles);
            EXPECT_EQ(closure.degenerateTriangles, expected.degenerateTriangles);
            EXPECT_EQ(closure.boundaryEdges, expected.boundaryEdges);
            EXPECT_EQ(closure.nonManifoldEdges, expected.nonManifoldEdges);
            EXPECT_EQ(closure.summary(), expected.summary());
            EXPECT_EQ(closure.signedVolume, expected.signedVolume);
        }
    }
}

// The shortest edge of the triangles.
double shortestEdge(const TriangleMesh& mesh)
{
    double shortest = std::numeric_limits<double>::max();
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int v[3];
        mesh.getTriangle(t, v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
            shortest = std::min(shortest, mesh.getVertex(v[k]).distance(mesh.getVertex(v[(k + 1) % 3])));
    }
    return shortest;
}

struct ShortEdgeCase
{
    const char* name;
    bool soup;     // every corner its own vertex, else shared vertices
    double extra;  // the short rim edge, mm
    int collapsed; // short edges found (each used by two triangles, once per corner pair)
    int trianglesAfter;
};

// A rim edge shorter than the tolerance a reader welds corners with leaves a collapsed sliver on
// each cone there: the collapse removes both, the solid stays closed and keeps its volume, and no
// edge left is shorter than the limit, whether the corners share vertices or each is its own.
TEST(MeshClosureShortEdges, CollapsesEdgesAReaderWouldWeldAndKeepsTheSolidClosed)
{
    const ShortEdgeCase cases[] = {
        {"shared vertices", false, 6e-5, 2, 24},
        {"triangle soup", true, 6e-5, 2, 24},
        {"edge at the limit stays", false, 2.5e-4, 0, 26},
        {"no short edge", true, 0.0, 0, 24},
    };
    for (const ShortEdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Point3> corners = bicone(c.extra);
        TriangleMesh mesh = c.soup ? soupOf(corners) : indexedOf(corners);
        const MeshClosure before = checkClosure(mesh, 1e-9);
        ASSERT_TRUE(before.isClosedSolid()) << before.summary();
        if (c.extra > 0.0 && c.extra < 1e-4)
        {
            EXPECT_GT(checkClosure(mesh, 1e-4).collapsedTriangles, 0) << "a reader welds the short edge";
        }

        EXPECT_EQ(collapseShortEdges(mesh, 2.5e-4), c.collapsed);
        EXPECT_EQ(mesh.getNumberOfTriangles(), c.trianglesAfter);
        EXPECT_GE(shortestEdge(mesh), 2.5e-4);
        for (const double weld : {1e-9, 1e-4})
        {
            const MeshClosure after = checkClosure(mesh, weld);
            EXPECT_TRUE(after.isClosedSolid()) << weld << ": " << after.summary();
            EXPECT_EQ(after.degenerateTriangles, 0) << weld;
            EXPECT_NEAR(after.signedVolume, before.signedVolume, 1e-4) << weld;
        }
    }
}

// Two rims 5e-5 mm apart joined by a band of slivers: the band goes, the cones meet on one rim.
TEST(MeshClosureShortEdges, ABandThinnerThanTheLimitGoesAndTheConesMeet)
{
    TriangleMesh mesh;
    appendCone(mesh, 12, 0.0, 1.0);
    appendCone(mesh, 12, -5e-5, -1.0);
    for (int k = 0; k < 12; ++k)
    {
        const int a = k, b = (k + 1) % 12;           // upper rim
        const int c = 13 + k, d = 13 + (k + 1) % 12; // lower rim
        mesh.addTriangle(b, a, c);
        mesh.addTriangle(b, c, d);
    }
    ASSERT_TRUE(checkClosure(mesh, 1e-9).isClosedSolid()) << checkClosure(mesh, 1e-9).summary();
    EXPECT_EQ(collapseShortEdges(mesh, 2.5e-4), 24); // each rung in two band triangles
    EXPECT_EQ(mesh.getNumberOfTriangles(), 24);
    const MeshClosure closure = checkClosure(mesh, 1e-9);
    EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    EXPECT_EQ(closure.vertices, 14);
}

// Whether every vertex is a float's value.
bool onFloats(const TriangleMesh& mesh)
{
    for (const Point3& p : mesh.vertexList())
        if (static_cast<float>(p.x) != p.x || static_cast<float>(p.y) != p.y ||
            static_cast<float>(p.z) != p.z)
            return false;
    return true;
}

struct SinglePrecisionCase
{
    const char* name;
    std::function<TriangleMesh()> mesh;
    int writtenDegenerate; // degenerate triangles once rounded, before the weld
    int mended;            // weldForSinglePrecision's answer
    int trianglesAfter;
};

// Solids the double check passes whose file would hold collapsed or flat triangles: the check as
// written finds them, the weld for single precision leaves a sound solid of the same volume on
// floats, as the double check welds it; a sound solid is left as it is.
TEST(MeshClosureSinglePrecision, WrittenCheckFindsWhatRoundingSpoilsAndTheWeldMendsIt)
{
    const SinglePrecisionCase cases[] = {
        {"corners one float apart", biconeSplitBelowFloat, 2, 2, 24},
        {"sliver flat in float", boxWithSliverFlatInFloat, 1, 1, 14},
        {"sound cone pair", [] { return indexedOf(bicone(0.0)); }, 0, 0, 24},
    };
    for (const SinglePrecisionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TriangleMesh mesh = c.mesh();
        const MeshClosure before = checkClosure(mesh);
        ASSERT_TRUE(before.isClosedSolid()) << before.summary();
        const MeshClosure written = checkWrittenClosure(mesh);
        EXPECT_EQ(written.degenerateTriangles, c.writtenDegenerate) << written.summary();
        EXPECT_EQ(written.isSoundSolid(), c.writtenDegenerate == 0) << written.summary();

        EXPECT_EQ(weldForSinglePrecision(mesh), c.mended);
        EXPECT_EQ(mesh.getNumberOfTriangles(), c.trianglesAfter);
        EXPECT_TRUE(onFloats(mesh));
        const MeshClosure after = checkWrittenClosure(mesh);
        EXPECT_TRUE(after.isSoundSolid()) << after.summary();
        EXPECT_EQ(after.vertices, before.vertices);
        EXPECT_NEAR(after.signedVolume, before.signedVolume, 1e-6);
        const MeshClosure welded = checkClosure(mesh);
        EXPECT_TRUE(welded.isSoundSolid()) << welded.summary();
        EXPECT_EQ(weldForSinglePrecision(mesh), 0) << "a welded solid stays as it is";
    }
    TriangleMesh any;
    EXPECT_THROW(weldForSinglePrecision(any, -1.0), std::invalid_argument);
}

// A fan of triangles over points on one line, flat once rounded, that no flip mends: the weld
// collapses its short edges, and the box is a sound solid of the same volume on floats.
TEST(MeshClosureSinglePrecision, TheWeldCollapsesAFlatFanNoFlipMends)
{
    TriangleMesh mesh = boxWithFoldedFanFlatInFloat();
    const MeshClosure before = checkClosure(mesh, 0.0);
    ASSERT_TRUE(before.isClosedSolid()) << before.summary();
    ASSERT_EQ(before.degenerateTriangles, 0);
    const MeshClosure written = checkWrittenClosure(mesh);
    EXPECT_GT(written.degenerateTriangles, 0) << written.summary();

    EXPECT_GT(weldForSinglePrecision(mesh), 0);
    EXPECT_TRUE(onFloats(mesh));
    const MeshClosure after = checkWrittenClosure(mesh);
    EXPECT_TRUE(after.isSoundSolid())
        << after.summary() << ", " << after.degenerateTriangles << " degenerate";
    EXPECT_NEAR(after.signedVolume, 2.0, 1e-6);
    EXPECT_EQ(weldForSinglePrecision(mesh), 0) << "a welded solid stays as it is";
}

using Rows = std::vector<std::array<int, 3>>;

// Twice the signed area of each triangle seen from +z (the fixtures lie in z = 0).
std::vector<double> turnsOf(const Rows& triangles, const std::vector<Point3>& at)
{
    std::vector<double> turns;
    for (const std::array<int, 3>& t : triangles)
    {
        const Point3 &a = at[std::size_t(t[0])], &b = at[std::size_t(t[1])], &c = at[std::size_t(t[2])];
        turns.push_back((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return turns;
}

// A flat triangle on the x axis whose collapse moves its corner at 0.01 onto the y axis, where a fan
// of six triangles from that corner over points 0.01 apart then lies flat: the fan is collapsed in
// turn, more triangles than the list of flat ones held at the start (the first and a sliver apart
// from it), until no flat triangle is left; what stays keeps its side, its vertex rows its corners.
TEST(MeshClosureFlatCollapse, TheFlatTrianglesACollapseLeavesAreCollapsedInTurn)
{
    std::vector<Point3> at = {Point3(0, 0, 0), Point3(0.01, 0, 0), Point3(1, 0, 0)};
    for (int i = 1; i <= 6; ++i)
        at.emplace_back(0.0, 0.01 * i, 0.0); // 3 to 8
    for (double x : {5.0, 5.01, 6.0})
        at.emplace_back(x, 0.0, 0.0); // 9 to 11: the sliver
    Rows triangles = {{0, 1, 2}, {9, 10, 11}, {1, 0, 3}};
    for (int i = 3; i < 8; ++i)
        triangles.push_back({1, i, i + 1});
    triangles.push_back({2, 1, 8});
    Rows rows = triangles;

    // One triangle stays: from (1, 0) over the corner at 0 to the fan's rim, merged on the y axis.
    EXPECT_EQ(detail::collapseFlatTriangles(triangles, rows, at), 8);
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0][0], 2);
    EXPECT_EQ(triangles[0][1], 0);
    EXPECT_EQ(rows, triangles);
    for (double turn : turnsOf(triangles, at))
        EXPECT_LT(turn, -1e-6) << "a flat or turned triangle stays";
}

// Moving a flat triangle's corner onto its neighbour's must turn no triangle that stays over: with
// the corner of the fan at (0.03, 0.01) the triangle to (0.5, 1) would fold back over the corner
// moved to 0, a fold the edges do not show, and the triangles stay as they were; with it at (0.03,
// 0.5) the collapse goes ahead.
TEST(MeshClosureFlatCollapse, ACollapseThatWouldTurnANeighbourOverIsRefused)
{
    struct Row
    {
        const char* name;
        Point3 corner;
        int removed;
    };
    const Row cases[] = {{"a neighbour would turn over", Point3(0.03, 0.01, 0), 0},
                         {"no neighbour turns over", Point3(0.03, 0.5, 0), 2}};
    for (const Row& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Point3> at = {Point3(0, 0, 0), Point3(0.04, 0, 0), Point3(1, 0, 0), c.corner,
                                        Point3(0.5, 1, 0)};
        const Rows before = {{0, 1, 2}, {1, 0, 3}, {1, 3, 4}, {2, 1, 4}};
        for (std::size_t t = 1; t < before.size(); ++t)
            ASSERT_LT(turnsOf(before, at)[t], 0.0) << "wound alike: " << t;
        Rows triangles = before, rows = before;
        EXPECT_EQ(detail::collapseFlatTriangles(triangles, rows, at), c.removed);
        if (c.removed == 0)
            EXPECT_EQ(triangles, before);
        for (double turn : turnsOf(c.removed == 0 ? Rows(before.begin() + 1, before.end()) : triangles, at))
            EXPECT_LT(turn, 0.0);
    }
}

// A cap tessellated apart is turned when it runs along the side's rim the same way as the side,
// left alone when it already runs against it or shares no edge with it.
TEST(MeshClosureWinding, TurnsACapThatRunsWithTheSide)
{
    TriangleMesh side;
    appendCone(side, 8, 0.0, 1.0);
    const auto capOf = [](bool withTheSide)
    {
        TriangleMesh cap;
        appendCone(cap, 8, 0.0, 0.0); // a flat fan on the rim, facing down: against the side
        if (withTheSide)
            for (int t = 0; t < cap.getNumberOfTriangles(); ++t)
            {
                int a = 0, b = 0, c = 0;
                cap.getTriangle(t, a, b, c);
                cap.setTriangle(t, a, c, b);
            }
        return cap;
    };
    {
        TriangleMesh cap = capOf(true);
        EXPECT_TRUE(windLike(side, cap));
        TriangleMesh body = side;
        body.merge(cap);
        const MeshClosure closure = checkClosure(body);
        EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    }
    {
        TriangleMesh cap = capOf(false);
        EXPECT_FALSE(windLike(side, cap));
        TriangleMesh body = side;
        body.merge(cap);
        EXPECT_TRUE(checkClosure(body).isClosedSolid());
    }
    TriangleMesh apart;
    appendCone(apart, 8, 5.0, 5.0);
    EXPECT_FALSE(windLike(side, apart));
}

// A cube [0, 2]^3 scaled by size about its centre (1, 1, 1) and moved by shift; turned inward when
// asked (a void).
std::vector<Point3> cubeAt(double size, const Point3& shift, bool inward)
{
    std::vector<Point3> corners;
    for (const Point3& p : splitCube())
        corners.push_back(Point3(1.0 + (p.x - 1.0) * size + shift.x, 1.0 + (p.y - 1.0) * size + shift.y,
                                 1.0 + (p.z - 1.0) * size + shift.z));
    if (inward)
        for (std::size_t k = 0; k + 2 < corners.size(); k += 3)
            std::swap(corners[k + 1], corners[k + 2]);
    return corners;
}

// A solid with a void and a copy inside it, a speck and a part beside it: the void and the copy go
// (a mill reaches neither), the speck goes, the part beside it stays.
TEST(MeshClosureShells, ShellsInsideTheLargestAndSpecksBesideItGo)
{
    std::vector<Point3> corners = cubeAt(2.0, Point3(0, 0, 0), false);    // [-1, 3]^3: 64 mm^3
    for (const auto& piece : {cubeAt(0.5, Point3(0, 0, 0), true),         // a void inside
                              cubeAt(0.25, Point3(0.8, 0.8, 0.8), false), // a copy inside
                              cubeAt(0.05, Point3(6, 0, 0), false),       // a speck beside it
                              cubeAt(1.0, Point3(0, 6, 0), false)})       // a part beside it: 8 mm^3
        corners.insert(corners.end(), piece.begin(), piece.end());
    TriangleMesh mesh = indexedOf(corners);
    const StrayShells dropped = dropStrayShells(mesh, 0.01);
    EXPECT_EQ(dropped.inside, 2);
    EXPECT_EQ(dropped.specks, 1);
    EXPECT_NEAR(dropped.insideVolume, 1.0 + 0.125, 1e-9);
    const MeshClosure closure = checkClosure(mesh);
    EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    EXPECT_NEAR(closure.signedVolume, 64.0 + 8.0, 1e-9);
    EXPECT_EQ(mesh.getNumberOfTriangles(), 2 * 48);

    TriangleMesh single = indexedOf(splitCube());
    const StrayShells none = dropStrayShells(single, 0.01);
    EXPECT_EQ(none.inside + none.specks, 0);
    EXPECT_EQ(single.getNumberOfTriangles(), 48);
}

} // namespace
} // namespace KTV::test
