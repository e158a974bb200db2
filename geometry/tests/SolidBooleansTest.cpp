#include "geometry/mesh/SolidBooleans.h"

#include "MeshFixtures.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// The box [low, high], 12 triangles wound outward.
TriangleMesh box(const Point3& low, const Point3& high)
{
    TriangleMesh mesh;
    for (int i = 0; i < 8; ++i)
        mesh.addVertex(Point3(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z));
    const int faces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                              {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    for (const auto& f : faces)
        mesh.addTriangle(f[0], f[1], f[2]);
    return mesh;
}

// The fixture's icosphere (1280 triangles) moved to centre.
TriangleMesh sphere(const Point3& centre, double radius)
{
    const FixtureMesh ball = icosphere(3, radius);
    TriangleMesh mesh;
    for (const Point3& p : ball.vertices)
        mesh.addVertex(Point3(p.x + centre.x, p.y + centre.y, p.z + centre.z));
    for (const IndexTriple& f : ball.faces)
        mesh.addTriangle(f[0], f[1], f[2]);
    return mesh;
}

void expectClosedSolid(const TriangleMesh& mesh, double volume)
{
    const MeshClosure closure = checkClosure(mesh, 1e-4);
    EXPECT_TRUE(closure.isClosedSolid()) << closure.summary();
    EXPECT_EQ(closure.degenerateTriangles, 0) << closure.summary();
    EXPECT_NEAR(closure.signedVolume, volume, 1e-9 * (1.0 + volume)) << closure.summary();
}

// A sphere across the cube's top face: the icosphere is symmetric about its equator, so the cube
// loses half the sphere's volume; one off the cube's top corner's faces, and one inside (a cavity)
// and one apart.
TEST(SolidBooleans, TheCubeLosesWhatOfTheSphereLiesInside)
{
    const TriangleMesh cube = box(Point3(-1.0, -1.0, -1.0), Point3(1.0, 1.0, 1.0));
    const double sphereVolume = signedVolume(sphere(Point3(0.0, 0.0, 0.0), 0.6));
    ASSERT_GT(sphereVolume, 0.0);
    struct Case
    {
        const char* name;
        Point3 centre;
        double lost;
    };
    const Case cases[] = {{"across the top face", Point3(0.3, 1.0, -0.2), sphereVolume / 2.0},
                          {"inside", Point3(0.1, -0.2, 0.3), sphereVolume},
                          {"apart", Point3(5.0, 0.0, 0.0), 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TriangleMesh out;
        std::string why;
        ASSERT_TRUE(subtractSolid(cube, sphere(c.centre, 0.6), out, &why)) << why;
        EXPECT_TRUE(why.empty()) << why;
        expectClosedSolid(out, 8.0 - c.lost);
    }
    // Apart, the cube comes back as it was.
    TriangleMesh out;
    ASSERT_TRUE(subtractSolid(cube, sphere(Point3(5.0, 0.0, 0.0), 0.6), out));
    EXPECT_EQ(out.getNumberOfTriangles(), 12);
}

// The union holds what either holds, once: overlapping cubes, cubes touching face to face (one
// shell, the shared face gone), a cube inside the other and cubes apart (two shells), volumes exact.
TEST(SolidBooleans, TheUnionHoldsBothSolidsOnce)
{
    const TriangleMesh cube = box(Point3(0.0, 0.0, 0.0), Point3(2.0, 2.0, 2.0));
    struct Case
    {
        const char* name;
        TriangleMesh other;
        double volume;
        int triangles; // -1: not checked
    };
    const Case cases[] = {
        {"overlapping by a unit cube", box(Point3(1.0, 1.0, 1.0), Point3(3.0, 3.0, 3.0)), 15.0, -1},
        {"face to face", box(Point3(2.0, 0.0, 0.0), Point3(4.0, 2.0, 2.0)), 16.0, -1},
        {"inside", box(Point3(0.5, 0.5, 0.5), Point3(1.5, 1.5, 1.5)), 8.0, 12},
        {"apart", box(Point3(5.0, 0.0, 0.0), Point3(6.0, 1.0, 1.0)), 9.0, 24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (bool swapped : {false, true})
        {
            TriangleMesh out;
            std::string why;
            ASSERT_TRUE(swapped ? uniteSolids(c.other, cube, out, &why)
                                : uniteSolids(cube, c.other, out, &why))
                << why;
            expectClosedSolid(out, c.volume);
            if (c.triangles >= 0)
            {
                EXPECT_EQ(out.getNumberOfTriangles(), c.triangles);
            }
        }
    }
}

// The union's and the hull's triangles come in one order however the inputs list theirs: the same
// cubes with their triangles reversed in order and their corners rotated give the same mesh, vertex
// for vertex, and so do the hull's points in another order.
TEST(SolidBooleans, EqualInputsInAnotherOrderGiveTheSameMesh)
{
    const TriangleMesh a = box(Point3(0.0, 0.0, 0.0), Point3(2.0, 2.0, 2.0));
    const TriangleMesh b = box(Point3(1.0, 0.5, 1.0), Point3(3.0, 1.5, 3.0));
    const auto reordered = [](const TriangleMesh& mesh)
    {
        TriangleMesh out;
        for (int i = mesh.getNumberOfVertices() - 1; i >= 0; --i)
            out.addVertex(mesh.getVertex(i));
        const int last = mesh.getNumberOfVertices() - 1;
        for (int t = mesh.getNumberOfTriangles() - 1; t >= 0; --t)
        {
            int i, j, k;
            mesh.getTriangle(t, i, j, k);
            out.addTriangle(last - j, last - k, last - i);
        }
        return out;
    };
    const auto same = [](const TriangleMesh& x, const TriangleMesh& y)
    { return x.vertexList() == y.vertexList() && x.indexList() == y.indexList(); };
    TriangleMesh first, second;
    ASSERT_TRUE(uniteSolids(a, b, first));
    ASSERT_TRUE(uniteSolids(reordered(b), reordered(a), second));
    expectClosedSolid(first, 8.0 + 4.0 - 1.0);
    EXPECT_TRUE(same(first, second));

    std::vector<Point3> points = sphere(Point3(0.0, 0.0, 0.0), 1.0).vertexList();
    ASSERT_TRUE(convexHullSolid(points, first));
    std::reverse(points.begin(), points.end());
    ASSERT_TRUE(convexHullSolid(points, second));
    EXPECT_TRUE(same(first, second));
}

// The hull of points is the convex solid they span, points inside or on its faces adding nothing:
// a cube's corners with its centre and face centres, a sphere's vertices (its own volume, being
// convex); points that span no volume are refused with the reason.
TEST(SolidBooleans, TheHullIsTheConvexSolidThePointsSpan)
{
    std::vector<Point3> cube;
    for (int i = 0; i < 8; ++i)
        cube.emplace_back(i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0);
    cube.emplace_back(0.0, 0.0, 0.0);
    cube.emplace_back(0.0, 0.0, 1.0);
    cube.emplace_back(1.0, 0.0, 0.0);
    TriangleMesh out;
    std::string why;
    ASSERT_TRUE(convexHullSolid(cube, out, &why)) << why;
    expectClosedSolid(out, 8.0);

    const TriangleMesh ball = sphere(Point3(0.5, -0.2, 0.1), 0.6);
    ASSERT_TRUE(convexHullSolid(ball.vertexList(), out, &why)) << why;
    expectClosedSolid(out, signedVolume(ball));

    const std::vector<Point3> flat = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0), Point3(0, 1, 0),
                                      Point3(0.5, 0.5, 0)};
    const std::vector<Point3> three = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 1)};
    const std::vector<Point3> notANumber = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0),
                                            Point3(0, 0, std::nan(""))};
    struct Case
    {
        const char* name;
        const std::vector<Point3>& points;
        const char* reason;
    };
    for (const Case& c :
         {Case{"in one plane", flat, "span no volume"}, Case{"three", three, "span no volume"},
          Case{"not a number", notANumber, "not a number"}})
    {
        SCOPED_TRACE(c.name);
        out = box(Point3(0.0, 0.0, 0.0), Point3(1.0, 1.0, 1.0));
        EXPECT_FALSE(convexHullSolid(c.points, out, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(out.getNumberOfTriangles(), 0);
    }
}

// A solid taken away that holds the whole of the first leaves nothing, and that is no failure.
TEST(SolidBooleans, AllTakenAwayLeavesAnEmptyMesh)
{
    TriangleMesh out = box(Point3(0.0, 0.0, 0.0), Point3(1.0, 1.0, 1.0));
    std::string why;
    EXPECT_TRUE(subtractSolid(box(Point3(0.2, 0.2, 0.2), Point3(0.8, 0.8, 0.8)),
                              box(Point3(0.0, 0.0, 0.0), Point3(1.0, 1.0, 1.0)), out, &why))
        << why;
    EXPECT_EQ(out.getNumberOfTriangles(), 0);
}

// Inputs that bound no volume are refused with the reason, either side of the difference, for the
// cut and for the union, and nothing comes out.
TEST(SolidBooleans, AnInputThatIsNoSolidIsRefused)
{
    const TriangleMesh cube = box(Point3(-1.0, -1.0, -1.0), Point3(1.0, 1.0, 1.0));
    TriangleMesh open = sphere(Point3(0.3, 1.0, -0.2), 0.6);
    {
        TriangleMesh first;
        for (int i = 0; i < open.getNumberOfVertices(); ++i)
            first.addVertex(open.getVertex(i));
        for (int t = 1; t < open.getNumberOfTriangles(); ++t)
        {
            int a, b, c;
            open.getTriangle(t, a, b, c);
            first.addTriangle(a, b, c);
        }
        open = first;
    }
    TriangleMesh inward = cube;
    for (int t = 0; t < inward.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        inward.getTriangle(t, a, b, c);
        inward.setTriangle(t, a, c, b);
    }
    TriangleMesh crossing = box(Point3(-0.5, -0.5, -0.5), Point3(0.5, 0.5, 0.5));
    crossing.append(box(Point3(0.0, 0.0, 0.0), Point3(1.0, 1.0, 1.0)));
    TriangleMesh folded = cube;
    folded.addTriangle(0, 2, 3);
    const TriangleMesh empty;
    struct Case
    {
        const char* name;
        const TriangleMesh& mesh;
        const char* reason;
    };
    const Case cases[] = {{"open", open, "is open"},
                          {"wound inward", inward, "does not wind outward around a volume"},
                          {"crossing itself", crossing, "intersects itself"},
                          {"a triangle used twice", folded, "is not a consistently wound 2-manifold"},
                          {"empty", empty, "is empty"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int side = 0; side < 4; ++side)
        {
            TriangleMesh out = box(Point3(0.0, 0.0, 0.0), Point3(1.0, 1.0, 1.0));
            std::string why;
            const bool done =
                side == 0   ? subtractSolid(c.mesh, cube, out, &why)
                : side == 1 ? subtractSolid(cube, c.mesh, out, &why)
                : side == 2 ? clipSolid(c.mesh, Point3(0.0, 0.0, 0.0), Vector3(0.0, -1.0, 0.0), out, &why)
                            : uniteSolids(cube, c.mesh, out, &why);
            EXPECT_FALSE(done) << side;
            EXPECT_NE(why.find(c.reason), std::string::npos) << side << ": " << why;
            EXPECT_EQ(out.getNumberOfTriangles(), 0) << side;
            EXPECT_EQ(out.getNumberOfVertices(), 0) << side;
        }
    }
}

// The cut keeps the side the normal points to, closed by its cap: through the cube (along an axis,
// and obliquely through its centre, which halves it), through the cavity of the cube less a sphere,
// along the cube's face, and wholly to either side of the solid.
TEST(SolidBooleans, TheCutKeepsTheSideTheNormalPointsToClosed)
{
    const TriangleMesh cube = box(Point3(-1.0, -1.0, -1.0), Point3(1.0, 1.0, 1.0));
    TriangleMesh hollow;
    ASSERT_TRUE(subtractSolid(cube, sphere(Point3(0.0, 0.0, 0.0), 0.6), hollow));
    const double halfSphere = signedVolume(sphere(Point3(0.0, 0.0, 0.0), 0.6)) / 2.0;
    struct Case
    {
        const char* name;
        const TriangleMesh& solid;
        Point3 origin;
        Vector3 normal;
        double volume;
    };
    const Case cases[] = {
        {"cube, below y = 0.5", cube, Point3(0.0, 0.5, 0.0), Vector3(0.0, -1.0, 0.0), 6.0},
        {"cube, beyond x = 0.25", cube, Point3(0.25, 0.0, 0.0), Vector3(2.0, 0.0, 0.0), 3.0},
        {"hollow cube, below its equator", hollow, Point3(0.0, 0.0, 0.0), Vector3(0.0, -1.0, 0.0),
         4.0 - halfSphere},
        {"cube, wholly kept", cube, Point3(0.0, 3.0, 0.0), Vector3(0.0, -1.0, 0.0), 8.0},
        {"cube, on the cube's top face", cube, Point3(0.0, 1.0, 0.0), Vector3(0.0, -1.0, 0.0), 8.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TriangleMesh out;
        std::string why;
        ASSERT_TRUE(clipSolid(c.solid, c.origin, c.normal, out, &why)) << why;
        expectClosedSolid(out, c.volume);
    }
    TriangleMesh out = cube;
    std::string why;
    EXPECT_TRUE(clipSolid(cube, Point3(0.0, 3.0, 0.0), Vector3(0.0, 1.0, 0.0), out, &why)) << why;
    EXPECT_EQ(out.getNumberOfTriangles(), 0) << "wholly on the side cut away";
    EXPECT_FALSE(clipSolid(cube, Point3(0.0, 0.0, 0.0), Vector3(0.0, 0.0, 0.0), out, &why));
    EXPECT_EQ(why, "the cutting plane is no plane");
}

} // namespace
} // namespace KTV::test
