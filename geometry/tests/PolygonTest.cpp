/*
 * Checks planar contour operations against figures small enough to work out by hand, most of them
 * on a 2 by 2 square lying in the XZ plane. Helpers build contours from (x, z) pairs or evenly
 * spaced circles, and each test feeds them to a query, an edit or a tessellation and compares
 * counts, indices or distances. Tessellated meshes are judged by a summed cross product, which
 * exposes gaps, overlaps and flipped triangles together. Each test builds its own data, so the
 * order in which they run does not matter.
 */
#include "geometry/curves/Polygon.h"

#include "geometry/curves/ContourSet.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using KTV::Point3;
using KTV::Polygon;

namespace
{

// Points in the XZ plane (y = 0).
Polygon xz(const std::vector<std::pair<double, double>>& points, bool closed = true)
{
    // Pairs are (x, z). The closed flag is set without repeating the first point, so a caller who
    // wants a closing copy has to list it.
    Polygon p;
    for (const auto& q : points)
        p.addPoint(Point3(q.first, 0, q.second));
    p.setClosed(closed);
    return p;
}

// Places points at angle 2*pi*k/count, going from +x towards +z. With repeatFirst the result holds
// count + 1 points, and the last is an exact copy of the first rather than a recomputed one, so
// the ends match bit for bit.
std::vector<Point3> circle(int count, double radius, bool repeatFirst)
{
    std::vector<Point3> points;
    for (int k = 0; k < count; ++k)
    {
        const double a = 2 * 3.14159265358979323846 * k / count;
        points.emplace_back(radius * std::cos(a), 0.0, radius * std::sin(a));
    }
    if (repeatFirst)
        points.push_back(points.front());
    return points;
}

// Sum of (b - a) x (c - a) over the triangles; its length is twice the covered area for a flat mesh.
KTV::Vector3 summedNormals(const KTV::TriangleMesh& mesh)
{
    // The vectors are added before the length is taken, so a triangle wound the wrong way
    // subtracts from the total instead of adding to it. A correct 2 by 2 square gives 2 * 4 = 8.
    KTV::Vector3 sum(0, 0, 0);
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        mesh.getTriangle(t, a, b, c);
        sum += KTV::Vector3(mesh.getVertex(a), mesh.getVertex(b))
                   .cross(KTV::Vector3(mesh.getVertex(a), mesh.getVertex(c)));
    }
    return sum;
}

} // namespace

// The half-open rule gives a point on an edge shared by two stacked contours to just one of them:
// z = 0 is outside and z = 2 is inside. The y coordinate is ignored, as the point at height 5
// shows, and an open contour contains nothing, not even its middle.
TEST(Polygon, ContainmentInTheXZPlaneCountsLowerEdgesOutAndUpperEdgesIn)
{
    Polygon square = xz({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_TRUE(square.containsXZ(Point3(1, 5, 1)));
    EXPECT_FALSE(square.containsXZ(Point3(1, 0, 0)));
    EXPECT_TRUE(square.containsXZ(Point3(1, 0, 2)));
    EXPECT_FALSE(square.containsXZ(Point3(3, 0, 1)));
    square.setClosed(false);
    EXPECT_FALSE(square.containsXZ(Point3(1, 0, 1)));
}

// The sign is that of the y component of the normal. For (0,0), (1,0), (0,1) the product (1,0,0) x
// (0,0,1) is (0,-1,0), hence -1, although the usual x-z shoelace sum would be positive. A repeated
// closing point leaves the sign alone, and two points enclose no area and give 0.
TEST(Polygon, OrientationIsTheSignOfTheXZArea)
{
    Polygon p = xz({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(p.getOrientation(), -1);
    p.reverse();
    EXPECT_EQ(p.getOrientation(), 1);
    Polygon repeated = xz({{0, 0}, {1, 0}, {0, 1}, {0, 0}});
    EXPECT_EQ(repeated.getOrientation(), -1);
    EXPECT_EQ(xz({{0, 0}, {1, 0}}).getOrientation(), 0);
}

// The stretch from point 0 to point 2 is divided into 4 equal steps, which makes 5 points. Points
// 3 and 4 follow unchanged, so the new size returned is 7.
TEST(Polygon, ResampleSpanInterpolatesAlongTheStretch)
{
    Polygon p;
    for (int i = 0; i < 5; ++i)
        p.addPoint(Point3(i, 2 * i, 0));
    EXPECT_EQ(p.resampleSpan(0, 2, 4), 7);
    const double expectedX[] = {0, 0.5, 1, 1.5, 2, 3, 4};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_DOUBLE_EQ(p.getPoint(i).x, expectedX[i]);
        EXPECT_DOUBLE_EQ(p.getPoint(i).y, 2 * expectedX[i]);
    }
    // A single step, an empty stretch and a reversed stretch are refused with 0, and the size
    // check after them shows the polygon was left as it was.
    EXPECT_EQ(p.resampleSpan(0, 2, 1), 0);
    EXPECT_EQ(p.resampleSpan(3, 3, 4), 0);
    EXPECT_EQ(p.resampleSpan(4, 2, 4), 0);
    EXPECT_EQ(p.size(), 7);
}

TEST(Polygon, FanTessellationWithRings)
{
    // For a square, n levels give 4n + 1 vertices: n rings of 4 and one centre. The triangles are
    // 4 around the centre plus 8 for each further ring, so level 3 gives 4 + 2 * 8 = 20. Level 0
    // is treated as level 1.
    const struct
    {
        int levels;
        int vertices;
        int triangles;
    } cases[] = {{1, 5, 4}, {0, 5, 4}, {2, 9, 12}, {3, 13, 20}};
    for (const auto& c : cases)
    {
        for (bool repeat : {false, true})
        {
            Polygon square = xz({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
            // The closing copy must not become a fifth corner, so the expected counts are the same
            // with and without it.
            if (repeat)
                square.addPoint(Point3(0, 0, 0));
            KTV::TriangleMesh mesh;
            ASSERT_EQ(square.tesselate(mesh, nullptr, c.levels), 0);
            EXPECT_EQ(mesh.getNumberOfVertices(), c.vertices) << c.levels;
            EXPECT_EQ(mesh.getNumberOfTriangles(), c.triangles) << c.levels;
            EXPECT_NEAR(summedNormals(mesh).length(), 8.0, 1e-9) << "covers the square once";
            EXPECT_EQ(mesh.getVertex(mesh.getNumberOfVertices() - 1).x, 1.0) << "centre last";
        }
    }
}

// The normal passed in decides which side the triangles face. Both meshes must have the same
// triangles in the same order; when the normal opposes the natural winding, the first index stays
// and the other two swap places.
TEST(Polygon, NormalAgainstTheWindingReversesEveryTriangle)
{
    const Polygon square = xz({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    KTV::TriangleMesh along, against;
    // (p1 - p0) x (c - p0) = (2,0,0) x (1,0,1) = (0,-2,0)
    const KTV::Vector3 down(0, -1, 0), up(0, 1, 0);
    square.tesselate(along, &down, 2);
    square.tesselate(against, &up, 2);
    ASSERT_EQ(along.getNumberOfTriangles(), against.getNumberOfTriangles());
    EXPECT_LT(summedNormals(along).y, 0.0);
    EXPECT_GT(summedNormals(against).y, 0.0);
    for (int t = 0; t < along.getNumberOfTriangles(); ++t)
    {
        int a, b, c, d, e, f;
        along.getTriangle(t, a, b, c);
        against.getTriangle(t, d, e, f);
        EXPECT_EQ(a, d);
        EXPECT_EQ(b, f);
        EXPECT_EQ(c, e);
    }
}

// The third point repeats the first, which leaves two distinct points. The call returns -1 and
// adds no vertices to the mesh.
TEST(Polygon, TessellationNeedsThreeDistinctPoints)
{
    KTV::TriangleMesh mesh;
    EXPECT_EQ(xz({{0, 0}, {1, 0}, {0, 0}}).tesselate(mesh, nullptr, 1), -1);
    EXPECT_EQ(mesh.getNumberOfVertices(), 0);
}

TEST(Polygon, DistanceToTheContour)
{
    const Polygon square = xz({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    // A point on an edge is at distance 0, while the centre is 1 from the sides. Past a corner the
    // distance is measured to the corner itself, so (3, 3) is sqrt(2) away from (2, 2).
    EXPECT_EQ(KTV::distanceToPolygon(Point3(1, 0, 0), square), 0.0);
    EXPECT_DOUBLE_EQ(KTV::distanceToPolygon(Point3(1, 0, 1), square), 1.0);
    EXPECT_DOUBLE_EQ(KTV::distanceToPolygon(Point3(3, 0, 3), square), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(KTV::distanceToPolygon(Point3(0.5, 0, 1.5), square), 0.5) << "closing edge counts";
    // Without points there is nothing to measure, and the result is a huge finite number, so a
    // caller looking for a minimum will not mistake it for a hit.
    EXPECT_EQ(KTV::distanceToPolygon(Point3(1, 1, 1), Polygon()), 3.4028234663852886e38);
    // Zero-length edges (a single point, a repeated point) measure to the point itself.
    EXPECT_DOUBLE_EQ(KTV::distanceToPolygon(Point3(3, 0, 4), xz({{0, 0}})), 5.0);
    EXPECT_DOUBLE_EQ(KTV::distanceToPolygon(Point3(3, 0, 4), xz({{0, 0}, {0, 0}})), 5.0);
}

// The centre is sqrt(2) from all four corners, so index 0 wins. Axis 0 is x and axis 2 is z: the
// largest x is shared by points 1 and 2, and the lower index is returned.
TEST(Polygon, ClosestAndExtremePointsTakeTheFirstOnTies)
{
    const Polygon p = xz({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    Point3 out;
    int index = -1;
    EXPECT_DOUBLE_EQ(p.closestPoint(Point3(1, 0, 1), out, index), std::sqrt(2.0));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(p.getMaxPoint(0, out), 1);
    EXPECT_EQ(p.getMinPoint(2, out), 0);
    EXPECT_EQ(p.getMaxPoint(2, out), 2);
    const Polygon far = xz({{5, 0}, {6, 0}});
    // Vertices are compared with vertices here: (5, 0) against (2, 0) gives 3.
    EXPECT_DOUBLE_EQ(far.minVertexDistance(p), 3.0);
}

// Both trailing copies of the first point have to go, not just one, which takes the polygon from 5
// points to 3.
TEST(Polygon, OpenRemovesRepeatedClosingPoints)
{
    Polygon p = xz({{0, 0}, {1, 0}, {1, 1}, {0, 0}, {0, 0}});
    EXPECT_FALSE(p.firstLastDiffer());
    p.open();
    EXPECT_EQ(p.size(), 3);
    EXPECT_TRUE(p.firstLastDiffer());
}

TEST(Polygon, SegmentCrossingTheContourHitsTwoEdges)
{
    const Polygon square = xz({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    std::vector<Point3> hits = {Point3(9, 9, 9)};
    square.intersectSegment(KTV::LineSegment(Point3(-1, 0, 1), Point3(3, 0, 1)), hits);
    ASSERT_EQ(hits.size(), 3u) << "hits are appended";
    // Hits follow the order of the contour's edges, not the direction of the segment. The side at
    // x = 2 comes first although the segment starts at x = -1, and the closing side at x = 0 comes
    // last.
    EXPECT_NEAR(hits[1].x, 2.0, 1e-12);
    EXPECT_NEAR(hits[2].x, 0.0, 1e-12);
}

// The result is the inner contour whichever argument comes first. The last call starts with a
// point already in the output and one empty input, showing that old content is cleared rather than
// kept.
TEST(Polygon, OverlapOfAContourInsideAnotherIsTheInnerContour)
{
    Polygon outer = xz({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
    Polygon inner = xz({{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}});
    Polygon out;
    KTV::overlapPolygons(inner, outer, out);
    EXPECT_EQ(out.getPoints().size(), inner.getPoints().size());
    Polygon out2;
    KTV::overlapPolygons(outer, inner, out2);
    EXPECT_EQ(out2.getPoints().size(), inner.getPoints().size());
    Polygon none;
    none.addPoint(Point3(1, 1, 1));
    Polygon empty;
    KTV::overlapPolygons(outer, empty, none);
    EXPECT_EQ(none.size(), 0);
}

// The circles have radius 2 and centres 1.5 apart, so they overlap in a lens. Each resulting point
// must be within 2 of both centres, and the margin of 1e-9 allows for rounding.
TEST(Polygon, OverlapOfTwoCrossingContoursHoldsOnlyPointsInsideBoth)
{
    Polygon a(circle(36, 2.0, true), true);
    std::vector<Point3> shifted = circle(36, 2.0, true);
    for (Point3& p : shifted)
        p.x += 1.5;
    Polygon b(shifted, true);
    Polygon out;
    KTV::overlapPolygons(a, b, out);
    ASSERT_GT(out.size(), 4);
    for (const Point3& p : out.getPoints())
    {
        EXPECT_LE(std::hypot(p.x, p.z), 2.0 + 1e-9);
        EXPECT_LE(std::hypot(p.x - 1.5, p.z), 2.0 + 1e-9);
    }
}

TEST(Polygon, MatchedSamplingFollowsTheReferenceCountOnTheTargetContour)
{
    const std::vector<Point3> reference = circle(24, 1.0, true);
    std::vector<Point3> target = circle(50, 3.0, true);
    // The target is overwritten by the call, so the contour is copied first to have something to
    // measure the new points against.
    const Polygon original(target, true);
    KTV::matchContourSampling(reference, &target);
    // The reference holds 24 points and a closing copy, so the 51 target points become 25, again
    // with matching ends.
    ASSERT_EQ(target.size(), 25u);
    EXPECT_LT(target.front().distance(target.back()), 1e-12);
    for (const Point3& p : target)
        EXPECT_LT(KTV::distanceToPolygon(p, original), 1e-9);
}

TEST(ContourSet, IndicesAreClampedToTheList)
{
    KTV::ContourSet set;
    set.addContour({Point3(0, 0, 0)}, false);
    set.addContour({Point3(1, 0, 0), Point3(2, 0, 0)}, false);
    set.addSecondContour({Point3(3, 0, 0)}, true);
    // Indices below 0 pick the first contour and those past the end pick the last. The second list
    // is separate and is clamped by its own length.
    EXPECT_EQ(set.getContour(-1).size(), 1);
    EXPECT_EQ(set.getContour(2).size(), 2);
    EXPECT_FALSE(set.getContour(0).isClosed());
    EXPECT_TRUE(set.getSecondContour(7).isClosed());
    KTV::Transformer t;
    t.m[0] = t.m[5] = t.m[10] = t.m[15] = 1.0;
    // Entry 7 is row 1, column 3 of the matrix, which shifts y by 4. Both lists of contours must
    // be moved.
    t.m[7] = 4.0;
    set.transform(t);
    EXPECT_EQ(set.getContour(1).getPoint(1).y, 4.0);
    EXPECT_EQ(set.getSecondContour(0).getPoint(0).y, 4.0);
    set.clear();
    EXPECT_EQ(set.getNumberOfContours(), 0);
}

TEST(Polygon, MinDistanceToContourIsTheNearestOfThePointsToAnyEdge)
{
    // Square in the XZ plane, given without a closing point: the edge back to the first point
    // counts.
    const Polygon square({Point3(0, 0, 0), Point3(2, 0, 0), Point3(2, 0, 2), Point3(0, 0, 2)}, true);
    // The smallest distance over the given points counts: in the second case the points are 1, 1
    // and 0.5 away, giving 0.5. Height is included, so a point 3 above an edge is 3 away.
    const struct
    {
        const char* name;
        std::vector<Point3> points;
        double distance;
    } cases[] = {
        {"inside", {Point3(1, 0, 1)}, 1.0},
        {"nearest of several", {Point3(1, 0, 1), Point3(3, 0, 1), Point3(1, 0, -0.5)}, 0.5},
        {"closing edge", {Point3(1, 0, 1), Point3(-0.25, 0, 1)}, 0.25},
        {"beyond a corner", {Point3(3, 0, 3)}, std::sqrt(2.0)},
        {"above the plane", {Point3(1, 3, 0)}, 3.0},
        {"on an edge", {Point3(2, 0, 1.5), Point3(5, 0, 5)}, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(KTV::minDistanceToContour(c.points, square), c.distance, 1e-12) << c.name;
    // With no points or no contour there is no distance, and the result stays huge.
    EXPECT_GT(KTV::minDistanceToContour({}, square), 1e38);
    EXPECT_GT(KTV::minDistanceToContour({Point3(0, 0, 0)}, Polygon()), 1e38);
}
