/*
 * Checks polygon triangulation by sweep: cutting a diagonal into pieces, zipping two chains, the
 * plain sweep, and the full call that does both sweep and subdivision. Each test builds a mesh of
 * bare vertices, hands the routines vertex indices, and then inspects the triangles and vertices
 * they append. Coverage is judged through summed triangle normals, compared with a hand-worked
 * area or with the plain sweep of the same ring. The last test also runs the closure check on the
 * finished mesh, since correct area alone does not rule out folds.
 */
#include "geometry/mesh/MonotoneTessellation.h"

#include "LogCapture.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using KTV::Point3;
using KTV::TriangleMesh;

namespace
{

// Gives a mesh with vertices and no triangles. Vertex i is points[i], so the index lists in the
// tests refer directly to the order of the points.
TriangleMesh meshOf(const std::vector<Point3>& points)
{
    TriangleMesh mesh;
    for (const Point3& p : points)
        mesh.addVertex(p);
    return mesh;
}

// Per-triangle (b - a) x (c - a), summed; for a flat mesh twice its signed area along the normal.
KTV::Vector3 summedNormals(const TriangleMesh& mesh, int firstTriangle = 0)
{
    KTV::Vector3 sum(0, 0, 0);
    for (int t = firstTriangle; t < mesh.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        mesh.getTriangle(t, a, b, c);
        sum += KTV::Vector3(mesh.getVertex(a), mesh.getVertex(b))
                   .cross(KTV::Vector3(mesh.getVertex(a), mesh.getVertex(c)));
    }
    return sum;
}

} // namespace

TEST(MonotoneTessellation, ConvexQuadWithAShortDiagonalKeepsItsTwoTriangles)
{
    // Twice the quad's area is 2.0: its diagonals are 2 and 1 long, so the area is 2 * 1 / 2 = 1.
    // Both diagonals are shorter than the limit of 5.0, so neither choice needs cutting.
    TriangleMesh mesh = meshOf({Point3(0, 0, 0), Point3(1, -0.5, 0), Point3(2, 0, 0), Point3(1, 0.5, 0)});
    // Starts with a stale entry, so the check for an empty list proves that the call clears it
    // rather than only appending nothing.
    std::vector<int> added = {42};
    ASSERT_TRUE(
        KTV::tesselateMonothonePolygonSubdivide(mesh, {0, 1, 2, 3}, 0, 0, 5.0, &added, nullptr, nullptr));
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(mesh.getNumberOfVertices(), 4);
    EXPECT_EQ(mesh.getNumberOfTriangles(), 2);
    EXPECT_NEAR(summedNormals(mesh).z, 2.0, 1e-12) << "covers the quad once, counter-clockwise";
}

TEST(MonotoneTessellation, DiagonalIsCutToTheNearestWholeNumberOfPieces)
{
    // The number of pieces is length / 1.0 rounded to the nearest whole number, and one vertex
    // fewer than that is added. So 2.6 gives 3 pieces and 2 vertices, while the tie at 2.5 goes
    // down to 2 pieces and 1 vertex. A length of 0.3 rounds to zero pieces, yet the count added
    // stays 0 and not -1.
    const struct
    {
        double length;
        int added;
    } cases[] = {{2.5, 1}, {2.6, 2}, {1.4, 0}, {0.3, 0}, {3.49, 2}, {3.51, 3}};
    for (const auto& c : cases)
    {
        // Vertex 1 is a filler: the ends must not have consecutive indices, or the edge is refused
        // as in the next test.
        TriangleMesh mesh = meshOf({Point3(0, 0, 0), Point3(9, 9, 9), Point3(c.length, 0, 0)});
        EXPECT_EQ(KTV::subdivideEdge(mesh, 0, 2, 1.0), c.added) << c.length;
        EXPECT_EQ(mesh.getNumberOfVertices(), 3 + c.added);
        if (c.added > 0)
        {
            // New vertices are appended in order from index 3, the first lying one piece away from
            // vertex 0: for 2.6 that is x = 2.6 / 3.
            EXPECT_NEAR(mesh.getVertex(3).x, c.length / (c.added + 1), 1e-12);
        }
    }
}

TEST(MonotoneTessellation, ConsecutiveIndicesAreNotSubdivided)
{
    KTV::test::LogCapture capture("morvane.math.polygon");
    TriangleMesh mesh = meshOf({Point3(0, 0, 0), Point3(5, 0, 0)});
    // At length 5 and limit 1 this edge would get 4 new vertices, but indices 0 and 1 are
    // neighbours, so it is left whole and only the debug line is written. Cutting a rim edge would
    // leave a vertex in the middle of it that the adjoining surface does not have.
    EXPECT_EQ(KTV::subdivideEdge(mesh, 0, 1, 1.0), 0);
    EXPECT_EQ(mesh.getNumberOfVertices(), 2);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"DEBUG  subdivideEdge: should not be here"});
}

TEST(MonotoneTessellation, ChainsSharingOnlyTheirLastVerticesAreZippedFromThere)
{
    // a: 0 1 2 along y = 0, b: 3 4 2 along y = 1 meeting a at vertex 2.
    TriangleMesh mesh =
        meshOf({Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0.5, 0), Point3(0, 1, 0), Point3(1, 1, 0)});
    // Five distinct vertices bound the strip, hence 5 - 2 = 3 triangles. Its area is the unit
    // square plus the tip triangle at vertex 2, 1 + 0.5 = 1.5, and the summed normals give twice
    // that. The absolute value leaves the winding open.
    ASSERT_TRUE(KTV::zipChains({0, 1, 2}, {3, 4, 2}, 0, mesh, nullptr));
    EXPECT_EQ(mesh.getNumberOfTriangles(), 3);
    int a, b, c;
    mesh.getTriangle(0, a, b, c);
    EXPECT_EQ(c, 2) << "starts at the shared vertex";
    EXPECT_NEAR(std::fabs(summedNormals(mesh).z), 3.0, 1e-12) << "strip area 1.5, covered once";
}

TEST(MonotoneTessellation, ChainsWithoutACommonEndAreRejected)
{
    TriangleMesh mesh = meshOf({Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0), Point3(1, 1, 0)});
    // The chains differ at both ends (0 and 2, 1 and 3). The mesh must stay untouched on failure,
    // so no half-built strip is left behind.
    EXPECT_FALSE(KTV::zipChains({0, 1}, {2, 3}, 0, mesh, nullptr));
    EXPECT_EQ(mesh.getNumberOfTriangles(), 0);
}

TEST(MonotoneTessellation, SweepOfAPolygonThatIsNotMonotoneFails)
{
    // A "W" shape: not monotone along y.
    TriangleMesh mesh = meshOf({Point3(0, 0, 0), Point3(4, 0, 0), Point3(4, 3, 0), Point3(3, 3, 0),
                                Point3(2, 1, 0), Point3(1, 3, 0), Point3(0, 3, 0)});
    // Along axis 1 the ring's heights run 0, 0, 3, 3, 1, 3, 0: they rise, fall, rise and fall
    // again, where a monotone ring would rise and fall once. Vertex 4 is the notch that breaks it.
    // Two vertices, as in the next call, bound no area and fail too.
    EXPECT_FALSE(KTV::sweepTriangulate(mesh, {0, 1, 2, 3, 4, 5, 6}, 1, nullptr));
    EXPECT_FALSE(KTV::sweepTriangulate(mesh, {0, 1}, 1, nullptr));
}

TEST(MonotoneTessellation, InnerDiagonalExcludesPolygonEdgesAndTheChainEnds)
{
    // Maps a vertex index to its place in the ring of 5; here the two are equal. Places 4 and 0
    // are neighbours through the wrap-around, so that pair is a polygon edge just like 0 and 1.
    const int position[] = {0, 1, 2, 3, 4};
    EXPECT_FALSE(KTV::isInnerDiagonal(0, 1, 5, position, {}));
    EXPECT_FALSE(KTV::isInnerDiagonal(4, 0, 5, position, {}));
    EXPECT_TRUE(KTV::isInnerDiagonal(0, 2, 5, position, {1, 3}));
    // The chain runs from 2 to 0, so its ends match the diagonal in reverse order, and that is
    // enough to exclude it. With the chain {1, 3} above, the same diagonal counts as inner.
    EXPECT_FALSE(KTV::isInnerDiagonal(0, 2, 5, position, {2, 7, 0}));
}

TEST(MonotoneTessellation, LongMonotoneOpeningIsCoveredOnceWithShortInnerEdges)
{
    // An elongated hexagon along x, its vertices in counter-clockwise order.
    TriangleMesh mesh = meshOf({Point3(0, 0, 0), Point3(2, -1, 0.1), Point3(6, -1.2, 0.2), Point3(8, 0, 0.3),
                                Point3(6, 1.1, 0.2), Point3(2, 0.9, 0.1)});
    const std::vector<int> polygon = {0, 1, 2, 3, 4, 5};
    TriangleMesh out;
    // The output mesh needs the same vertices at the same indices before the call, because the
    // polygon's indices are used in it and the cut points are appended after them.
    out.setVertices(mesh.vertexList());
    std::vector<int> added;
    ASSERT_TRUE(KTV::tesselateMonothonePolygonSubdivide(mesh, polygon, 0, 0, 0.25, &added, nullptr, &out));
    EXPECT_EQ(mesh.getNumberOfTriangles(), 0) << "the source mesh is left alone";
    EXPECT_EQ(out.getNumberOfVertices(), 6 + static_cast<int>(added.size()));
    EXPECT_GT(added.size(), 10u);

    // Area: the triangles cover the hexagon exactly once, all with the polygon's winding.
    KTV::TriangleMesh coarse;
    coarse.setVertices(mesh.vertexList());
    ASSERT_TRUE(KTV::sweepTriangulate(coarse, polygon, 0, nullptr));
    // The ring is not flat: z rises by 0.1 from x = 0 to 2 and by the same from 2 to 6. The summed
    // cross products still depend only on the closed rim, so every consistent triangulation of it
    // gives the same vector, with or without cut diagonals.
    const KTV::Vector3 area = summedNormals(coarse);
    const KTV::Vector3 fine = summedNormals(out);
    EXPECT_NEAR(fine.x, area.x, 1e-9);
    EXPECT_NEAR(fine.y, area.y, 1e-9);
    EXPECT_NEAR(fine.z, area.z, 1e-9);
    // Folded triangles of opposite winding could cancel out in the sum, so each triangle's normal
    // is also held against the overall direction. Zero is accepted for slivers.
    for (int t = 0; t < out.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        out.getTriangle(t, a, b, c);
        const KTV::Vector3 n = KTV::Vector3(out.getVertex(a), out.getVertex(b))
                                   .cross(KTV::Vector3(out.getVertex(a), out.getVertex(c)));
        EXPECT_GE(n.dot(area), 0.0) << "triangle " << t;
    }
    // Every new vertex lies on a segment between two polygon vertices (a cut diagonal).
    for (int v : added)
    {
        const Point3 p = out.getVertex(v);
        bool onDiagonal = false;
        for (int i = 0; i < 6 && !onDiagonal; ++i)
            for (int j = i + 2; j < 6 && !onDiagonal; ++j)
            {
                const Point3 a = mesh.getVertex(i), b = mesh.getVertex(j);
                // By the triangle inequality, the two distances through p add up to the distance
                // from a to b only when p lies on that segment.
                onDiagonal = std::fabs(a.distance(p) + p.distance(b) - a.distance(b)) < 1e-9;
            }
        EXPECT_TRUE(onDiagonal) << v;
    }
}

// A half disc in the xz plane whose straight side runs across the sweep along z, rising by a
// micrometre a vertex (as a ring made monotone is): the sweep fans from its lowest vertex along
// the side, and the cut points of those nearly coincident diagonals lay within 1e-4 of each other,
// so a reader welding corners there folded the fan.
TEST(MonotoneTessellation, FlatRunAcrossTheSweepLeavesNoCutPointsAReaderWouldWeld)
{
    std::vector<Point3> ring;
    const int run = 16;
    const double step = 0.045;
    for (int k = 0; k < run; ++k)
        ring.emplace_back(k * step, 0.0, k * 1e-6);
    // The straight side is (16 - 1) * 0.045 = 0.675 long, so the radius is 0.3375 and the arc
    // meets both ends of the side. The arc loop skips j = 0 and j = 24, which would repeat those
    // ends, one exactly and the other to within 1.5e-5. The ring has 16 + 23 = 39 vertices.
    const double radius = 0.5 * (run - 1) * step;
    const double pi = std::acos(-1.0);
    for (int j = 1; j < 24; ++j)
    {
        const double angle = pi * j / 24.0;
        ring.emplace_back(radius + radius * std::cos(angle), 0.0,
                          (run - 1) * 1e-6 + radius * std::sin(angle));
    }
    TriangleMesh mesh = meshOf(ring);
    std::vector<int> polygon;
    for (int i = 0; i < static_cast<int>(ring.size()); ++i)
        polygon.push_back(i);
    TriangleMesh coarse;
    coarse.setVertices(mesh.vertexList());
    ASSERT_TRUE(KTV::sweepTriangulate(coarse, polygon, 2, nullptr));

    std::vector<int> added;
    ASSERT_TRUE(
        KTV::tesselateMonothonePolygonSubdivide(mesh, polygon, 2, 0, 0.025, &added, nullptr, nullptr));
    EXPECT_GT(added.size(), 100u) << "the disc is still cut finely";
    // The larger distance exceeds the side's whole rise of 1.5e-5 but stays far below the 0.045
    // between ring vertices. Welding must therefore leave the rim's 39 edges as they are, and a
    // merge of cut points would show as collapsed triangles or as edges with too many triangles.
    for (double weld : {1e-6, 1e-4})
    {
        const KTV::MeshClosure closure = KTV::checkClosure(mesh, weld);
        EXPECT_EQ(closure.nonManifoldEdges, 0) << weld << ": " << closure.summary();
        EXPECT_EQ(closure.collapsedTriangles, 0) << weld;
        EXPECT_EQ(closure.boundaryEdges, static_cast<int>(ring.size())) << weld << ": only the rim is open";
    }
    // Covered once, with the polygon's winding.
    EXPECT_NEAR(summedNormals(mesh).y, summedNormals(coarse).y, 1e-12);
}
