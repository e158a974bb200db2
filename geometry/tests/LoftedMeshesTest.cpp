/*
 * Checks meshes lofted between polylines and the cylinder stacks made of rings, by counting
 * vertices and triangles and by looking at winding, closedness and volume. A stack has up to three
 * rings, given by diameter and by height or length along a frame's axis, with optional bottom and
 * top caps. Rings that would coincide are left out, so the counts show which were used. A ring of
 * n points has only n - 1 sides, because its last point closes the polygon. Success is reported as
 * 0 and failure as -1.
 */
#include "geometry/mesh/LoftedMeshes.h"

#include "MeshFixtures.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Vector3.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <tuple>

using namespace KTV;
using KTV::test::isClosedAndConsistent;
using KTV::test::signedVolume;
using KTV::test::triangles;

namespace
{
// The points have x = 0, 1, 2 and so on, so a vertex's coordinates tell its index within the row.
Polyline row(int count, double y)
{
    Polyline p;
    for (int i = 0; i < count; ++i)
        p.append(Point3(i, y, 0));
    return p;
}

CoordinateFrame tiltedFrame()
{
    // The two directions are perpendicular, as 1 * 2 - 2 * 1 + 2 * 0 = 0, and z cross x completes
    // a right-handed frame. Because it is tilted and moved, code that ignored the frame or mixed
    // up its axes would fail.
    const Vector3 z = Vector3(1, 2, 2).getNormalized();
    const Vector3 x = Vector3(2, -1, 0).getNormalized();
    return CoordinateFrame(x, z.cross(x), z, Point3(3, -4, 5));
}

// Area of a regular polygon with `corners` corners on a circle of radius r.
double polygonArea(double r, int corners)
{
    // One triangle per corner, each r * r * sin(angle) / 2. With r = 1 and 4 corners this gives 2,
    // the area of the inscribed square.
    return corners * r * r * std::sin(2 * M_PI / corners) / 2;
}
} // namespace

TEST(LoftedMeshes, LoftUsesTheShortestPolyline)
{
    TriangleMesh mesh;
    ASSERT_EQ(loftPolylines({row(5, 0), row(7, 1)}, mesh, false), 0);
    // Only the first five points of the longer row are used: 2 * 5 vertices and 2 * 4 triangles.
    // The second row starts at vertex 5, so the first quad 0, 1, 6, 5 splits into (0, 1, 6) and
    // (0, 6, 5). Vertex 9 is then the second row's point at x = 4.
    EXPECT_EQ(mesh.getNumberOfVertices(), 10);
    EXPECT_EQ(mesh.getNumberOfTriangles(), 8);
    const auto t = triangles(mesh);
    EXPECT_EQ(t[0], (std::array<int, 3>{0, 1, 6}));
    EXPECT_EQ(t[1], (std::array<int, 3>{0, 6, 5}));
    EXPECT_EQ(mesh.getVertex(9), Point3(4, 1, 0));

    TriangleMesh reversed;
    ASSERT_EQ(loftPolylines({row(5, 0), row(7, 1)}, reversed, true), 0);
    const auto r = triangles(reversed);
    // Reversing swaps the last two corners of each triangle, which turns its face over and keeps
    // its first vertex.
    EXPECT_EQ(r[0], (std::array<int, 3>{0, 6, 1}));
    EXPECT_EQ(r[1], (std::array<int, 3>{0, 5, 6}));
}

TEST(LoftedMeshes, LoftFailuresLeaveTheMesh)
{
    TriangleMesh mesh;
    // A polyline with one point or none cannot form a band and fails the whole loft, while an
    // empty list counts as success with nothing to build. The same mesh goes through all three
    // calls, so none of them may leave vertices behind.
    EXPECT_EQ(loftPolylines({row(5, 0), row(1, 1)}, mesh, false), -1);
    EXPECT_EQ(mesh.getNumberOfVertices(), 0);
    EXPECT_EQ(loftPolylines({row(5, 0), Polyline()}, mesh, false), -1);
    EXPECT_EQ(loftPolylines({}, mesh, false), 0);
    EXPECT_EQ(mesh.getNumberOfVertices(), 0);
    EXPECT_EQ(mesh.getNumberOfTriangles(), 0);
}

TEST(LoftedMeshes, StackRingSelection)
{
    struct Case
    {
        const char* name;
        double d1, z1, d2, z2, d3, z3;
        int result, vertices, triangles;
    };
    const int n = 12;
    // A middle ring at the height of either end is left out. With n = 12, two rings give 24
    // vertices and one band of 2 * 11 = 22 triangles; three rings give 36 and 44.
    const Case cases[] = {
        {"all heights equal: no ring", 4, 1, 4, 1, 4, 1, 0, 0, 0},
        {"middle at the bottom: one band", 4, 0, 5, 0, 3, 2, 0, 2 * n, 2 * (n - 1)},
        {"middle at the top: one band", 4, 0, 5, 2, 3, 2, 0, 2 * n, 2 * (n - 1)},
        {"three rings: two bands", 4, 0, 5, 1, 3, 2, 0, 3 * n, 4 * (n - 1)},
        {"zero diameters fail", 0, 0, 0, 1, 0, 2, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        TriangleMesh mesh;
        EXPECT_EQ(makeCylinderStackMesh(mesh, CoordinateFrame(), c.d1, c.z1, c.d2, c.z2, c.d3, c.z3, false,
                                        false, n),
                  c.result)
            << c.name;
        EXPECT_EQ(mesh.getNumberOfVertices(), c.vertices) << c.name;
        EXPECT_EQ(mesh.getNumberOfTriangles(), c.triangles) << c.name;
    }
}

TEST(LoftedMeshes, CappedStackIsClosedWithOutwardFaces)
{
    const int n = 33;
    const CoordinateFrame frame = tiltedFrame();
    TriangleMesh mesh;
    ASSERT_EQ(makeCylinderStackMesh(mesh, frame, 4, 0, 4, 1, 4, 3, true, true, n), 0);
    EXPECT_TRUE(isClosedAndConsistent(mesh, 1e-6));
    // The volume is that of a prism with 32 sides and radius 2, about 12.486 * 3 = 37.457, and not
    // of a round cylinder. Its sign follows the winding, so a positive value shows that the faces
    // point outwards.
    EXPECT_NEAR(signedVolume(mesh), polygonArea(2, n - 1) * 3, 1e-9);

    // Rings going down the axis: still closed and consistent, all faces turned inwards.
    TriangleMesh downwards;
    ASSERT_EQ(makeCylinderStackMesh(downwards, frame, 4, 3, 4, 1, 4, 0, true, true, n), 0);
    EXPECT_TRUE(isClosedAndConsistent(downwards, 1e-6));
    EXPECT_NEAR(signedVolume(downwards), -polygonArea(2, n - 1) * 3, 1e-9);
}

TEST(LoftedMeshes, CapsFaceAlongTheFrameAxis)
{
    const CoordinateFrame frame = tiltedFrame();
    for (bool bottom : {true, false})
    {
        TriangleMesh band, capped;
        // The first two heights are equal, so there is one band, from 0 to 2. The uncapped mesh
        // serves to count the band's triangles; the second mesh gets exactly one cap, bottom or
        // top.
        ASSERT_EQ(makeCylinderStackMesh(band, frame, 3, 0, 3, 0, 5, 2, false, false, 20), 0);
        ASSERT_EQ(makeCylinderStackMesh(capped, frame, 3, 0, 3, 0, 5, 2, bottom, !bottom, 20), 0);
        const auto t = triangles(capped);
        ASSERT_GT(t.size(), static_cast<std::size_t>(band.getNumberOfTriangles()));
        // Relies on cap triangles being stored after those of the band. The assertion above makes
        // sure that there are some, as otherwise the loop would check nothing.
        for (std::size_t i = static_cast<std::size_t>(band.getNumberOfTriangles()); i < t.size(); ++i)
        {
            const Point3 a = capped.getVertex(t[i][0]), b = capped.getVertex(t[i][1]),
                         c = capped.getVertex(t[i][2]);
            const Vector3 normal = Vector3(a, b).cross(Vector3(a, c));
            const double along = normal.dot(frame.zAxis);
            EXPECT_TRUE(bottom ? along < 0 : along > 0) << i;
            // In the frame's own coordinates the cap has to lie in the plane of its ring, at
            // height 0 or 2.
            EXPECT_NEAR(frame.toLocalPoint(a).z, bottom ? 0 : 2, 1e-9);
        }
    }
}

TEST(LoftedMeshes, StackByLengthsMatchesTheStackByHeights)
{
    const CoordinateFrame frame = tiltedFrame();
    TriangleMesh byHeights, byLengths;
    ASSERT_EQ(makeCylinderStackMesh(byHeights, frame, 4, 0, 5, 1.5, 3, 4, true, true, 16), 0);
    // The lengths 1.5 and 2.5 add up to the heights 1.5 and 4 of the other call. These sums are
    // exact in doubles, so the vertices can be compared for equality.
    ASSERT_EQ(makeCylinderStackMeshByLengths(byLengths, frame, 4, 0, 5, 1.5, 3, 2.5, true, true, 16), 0);
    ASSERT_EQ(byLengths.getNumberOfVertices(), byHeights.getNumberOfVertices());
    ASSERT_EQ(byLengths.getNumberOfTriangles(), byHeights.getNumberOfTriangles());
    for (int i = 0; i < byLengths.getNumberOfVertices(); ++i)
        EXPECT_EQ(byLengths.getVertex(i), byHeights.getVertex(i));
    EXPECT_EQ(triangles(byLengths), triangles(byHeights));
}

TEST(LoftedMeshes, StackByLengthsDoesNotDependOnWhereItsTopLies)
{
    // The top of this stack is at frame height 0; its bottom ring must still be used.
    const CoordinateFrame frame;
    TriangleMesh low, base;
    // Starting at -5, the lengths 2 and 3 put the rings at -5, -3 and 0; the second stack has them
    // at 0, 2 and 5.
    ASSERT_EQ(makeCylinderStackMeshByLengths(low, frame, 4, -5, 4, 2, 4, 3, true, true, 16), 0);
    ASSERT_EQ(makeCylinderStackMeshByLengths(base, frame, 4, 0, 4, 2, 4, 3, true, true, 16), 0);
    ASSERT_EQ(low.getNumberOfVertices(), base.getNumberOfVertices());
    for (int i = 0; i < low.getNumberOfVertices(); ++i)
        EXPECT_EQ(low.getVertex(i), Point3(base.getVertex(i) + Vector3(0, 0, -5)));
    EXPECT_TRUE(isClosedAndConsistent(low, 1e-6));
    // 16 ring points make 15 sides, and the height is the sum of both lengths, 5.
    EXPECT_NEAR(signedVolume(low), polygonArea(2, 15) * 5, 1e-9);
}

TEST(LoftedMeshes, StackByLengthsRingSelection)
{
    const int n = 10;
    struct Case
    {
        const char* name;
        double l2, l3;
        int vertices;
    };
    // A length of zero would put a ring on top of the one before it, so that ring is left out. The
    // stack starts at height 7 in each case, which shows that the lengths alone decide and not the
    // position.
    const Case cases[] = {
        {"no length: no ring", 0, 0, 0},
        {"first length only: rings 1 and 2", 2, 0, 2 * n},
        {"second length only: rings 1 and 3", 0, 2, 2 * n},
        {"both lengths: three rings", 1, 2, 3 * n},
    };
    for (const Case& c : cases)
    {
        TriangleMesh mesh;
        EXPECT_EQ(
            makeCylinderStackMeshByLengths(mesh, CoordinateFrame(), 4, 7, 4, c.l2, 4, c.l3, false, false, n),
            0)
            << c.name;
        EXPECT_EQ(mesh.getNumberOfVertices(), c.vertices) << c.name;
    }
}
