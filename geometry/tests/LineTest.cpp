/*
 * Pins down the conventions of lines, segments and their intersections with small cases that can
 * be worked out by hand. A line is given by two points, or by a direction followed by an origin,
 * and its parameter counts in lengths of that direction, which is not normalised. Segments use the
 * same parameter but are limited to 0 to 1. Functions that can miss report so by their return
 * value and leave their outputs alone, which the tests check by filling the outputs with marker
 * values first.
 */
#include "geometry/vocabulary/Line.h"
#include "TripletChecks.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Point3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace KTV;
using KTV::test::expectNear;

TEST(Line, ParametersProjectionAndDistance)
{
    // The direction is (2, 0, 0). The point (2, 7, 0) projects to (2, 1, 0), one unit or half a
    // direction from the origin, which gives parameter 0.5 and distance 6; parameter 2 gives x = 1
    // + 2 * 2 = 5.
    const Line l(Point3(1, 1, 0), Point3(3, 1, 0));
    EXPECT_EQ(l.getParameter(Point3(3, 1, 0)), 1);
    EXPECT_EQ(l.getParameter(Point3(2, 7, 0)), 0.5);
    expectNear(l.project(Point3(2, 7, 0)), Triplet(2, 1, 0));
    EXPECT_EQ(l.distance(Point3(2, 7, 0)), 6);
    Point3 out;
    l.getPointAt(2, out);
    expectNear(out, Triplet(5, 1, 0));
    expectNear(Line(Vector3(0, 0, 2), Point3(1, 0, 0)).getPointAt(1), Triplet(1, 0, 2));
}

TEST(Line, ParallelOnlyForSameSense)
{
    // Length and position do not matter, but the sense does: an opposite direction counts as not
    // parallel, so callers who want either sense have to test both.
    const Line a(Vector3(1, 0, 0), Point3());
    EXPECT_TRUE(a.isParallel(Line(Vector3(3, 0, 0), Point3(0, 5, 0))));
    EXPECT_FALSE(a.isParallel(Line(Vector3(-1, 0, 0), Point3())));
}

TEST(Line, IntersectGivesMidpointOfShortestConnection)
{
    const Line a(Vector3(1, 0, 0), Point3(0, 0, 0));
    expectNear(a.intersect(Line(Vector3(0, 1, 0), Point3(2, -1, 0))), Triplet(2, 0, 0));
    // The second line passes 2 above the first. The closest points are (2, 0, 0) and (2, 0, 2),
    // and the result is halfway between them, on neither line.
    expectNear(a.intersect(Line(Vector3(0, 1, 0), Point3(2, -1, 2))), Triplet(2, 0, 1));
}

TEST(Line, RotatePointAboutTheLineInDegrees)
{
    // The direction has length 5 to show that it does not scale the result. Relative to the axis,
    // (2, 0, 3) is (1, 0, 3); a right-handed quarter turn makes that (0, 1, 3), so the point ends
    // at (1, 1, 3).
    const Line axis(Vector3(0, 0, 5), Point3(1, 0, 0));
    expectNear(axis.rotatePoint(90, Point3(2, 0, 3)), Triplet(1, 1, 3));
    expectNear(axis.rotatePoint(180, Point3(2, 0, 0)), Triplet(0, 0, 0));
}

TEST(Line, ClosestSamplePointTakesTwentySamples)
{
    // The line x = 1 (parallel to y): the nearest sample of a run from (0,0,0) to (1,0,0)
    // would be (1,0,0), which is never sampled; x = 0.95 is the last one.
    const Line l(Vector3(0, 1, 0), Point3(1, 0, 0));
    Point3 out;
    const double d = l.closestSamplePoint(Point3(0, 0, 0), Point3(1, 0, 0), out);
    // The samples start at the first point and step by 0.05, so the twentieth is at 19 * 0.05 =
    // 0.95, which is 0.05 from the line. The distance is returned and the point goes to out.
    EXPECT_NEAR(out.x, 0.95, 1e-12);
    EXPECT_NEAR(d, 0.05, 1e-12);
    // Unit steps: b far away still samples only the first unit.
    l.closestSamplePoint(Point3(0, 0, 0), Point3(10, 0, 0), out);
    // Twenty samples spread over the whole length of 10 would step by 0.5 and hit x = 1 exactly;
    // 0.95 shows that they are not.
    EXPECT_NEAR(out.x, 0.95, 1e-12);
}

TEST(Line, IntersectLinesCases)
{
    struct Case
    {
        Line l1, l2;
        int result;
        Point3 point;
        double t1, t2;
    };
    // Marks outputs that must stay untouched; the parameters use 7 in the same way.
    const Point3 keep(9, 9, 9);
    // In the first case the second line reaches y = 0 after one direction length, so t2 = 1, and
    // the first gets there at t1 = 3. In the collinear case the midpoint (2, 0, 0) is one
    // direction of length 2 ahead of the first origin and two units behind the second, hence 1 and
    // -2. In the skew case the second line is at height 5 at the crossing, and the point returned
    // is still the one on the first line.
    const Case cases[] = {
        // Crossing lines.
        {Line(Vector3(1, 0, 0), Point3(0, 0, 0)), Line(Vector3(0, 2, 0), Point3(3, -2, 0)), 1,
         Point3(3, 0, 0), 3, 1},
        // Antiparallel, also collinear: no intersection.
        {Line(Vector3(1, 0, 0), Point3(0, 0, 0)), Line(Vector3(-1, 0, 0), Point3(5, 0, 0)), 0, keep, 7, 7},
        {Line(Vector3(1, 0, 0), Point3(0, 0, 0)), Line(Vector3(-1, 0, 0), Point3(0, 1, 0)), 0, keep, 7, 7},
        // Collinear, same sense, second origin ahead: midpoint of the origins.
        {Line(Vector3(2, 0, 0), Point3(0, 0, 0)), Line(Vector3(1, 0, 0), Point3(4, 0, 0)), 1, Point3(2, 0, 0),
         1, -2},
        // Second origin behind the first.
        {Line(Vector3(1, 0, 0), Point3(4, 0, 0)), Line(Vector3(1, 0, 0), Point3(0, 0, 0)), 0, keep, 7, 7},
        // Zero first direction.
        {Line(Vector3(0, 0, 0), Point3(1, 2, 3)), Line(Vector3(0, 1, 0), Point3(8, 8, 8)), 1, Point3(1, 2, 3),
         0, 1},
        // Skew lines: d1 x d2 = (0, 0, 1), so the crossing in x-y counts; the point lies on l1.
        {Line(Vector3(1, 0, 0), Point3(0, 0, 0)), Line(Vector3(0, 1, 0), Point3(2, -1, 5)), 1,
         Point3(2, 0, 0), 2, 1},
    };
    for (const Case& c : cases)
    {
        // Refilled for each case, so that a value left by an earlier hit cannot pass for the
        // result of a later one.
        Point3 point = keep;
        double t1 = 7, t2 = 7;
        EXPECT_EQ(intersectLines(c.l1, c.l2, point, t1, t2), c.result);
        expectNear(point, c.point);
        EXPECT_NEAR(t1, c.t1, 1e-12);
        EXPECT_NEAR(t2, c.t2, 1e-12);
    }
}

TEST(LineSegment, EndsLengthAndDefaults)
{
    const LineSegment s(Point3(1, 0, 0), Point3(4, 4, 0));
    expectNear(s.getStartPoint(), Triplet(1, 0, 0));
    expectNear(s.getEndPoint(), Triplet(4, 4, 0));
    EXPECT_EQ(s.length(), 5);
    // The tangent is end minus start, the same at every parameter and not normalised; its length
    // is the segment's length, 5.
    expectNear(s.getTangentAt(0.7), Triplet(3, 4, 0));
    const LineSegment zero;
    expectNear(zero.getPointAt(0.3), Triplet(0, 0, 0));
    EXPECT_EQ(zero.length(), 0);
}

TEST(LineSegment, ClosestPointAndDistance)
{
    const LineSegment s(Point3(0, 0, 0), Point3(2, 0, 0));
    struct Case
    {
        Point3 p, closest;
        double distance;
    };
    // The closest point is limited to the segment: (-1, 0, 0) lies on the segment's line but
    // before its start, so its distance is 1 and not 0. For (5, 4, 0) the end is closest, at
    // sqrt(3 * 3 + 4 * 4) = 5.
    const Case cases[] = {
        {Point3(1, 1, 0), Point3(1, 0, 0), 1}, {Point3(0, 3, 0), Point3(0, 0, 0), 3},
        {Point3(2, 3, 0), Point3(2, 0, 0), 3}, {Point3(-1, 0, 0), Point3(0, 0, 0), 1},
        {Point3(5, 4, 0), Point3(2, 0, 0), 5},
    };
    for (const Case& c : cases)
    {
        expectNear(s.closestPoint(c.p), c.closest);
        EXPECT_NEAR(s.distance(c.p), c.distance, 1e-12);
    }
    // A segment of zero length has no direction to project onto, so its one point has to be the
    // answer, without a division by zero.
    const LineSegment point(Point3(1, 1, 1), Point3(1, 1, 1));
    EXPECT_NEAR(point.distance(Point3(1, 1, 3)), 2, 1e-12);
    expectNear(point.closestPoint(Point3(1, 1, 3)), Triplet(1, 1, 1));
}

TEST(LineSegment, IntersectionIsInclusiveAndLeavesOutputOnMiss)
{
    const LineSegment a(Point3(0, 0, 0), Point3(2, 0, 0));
    Point3 hit(9, 9, 9);
    // The segments touch only at their ends, and that counts as a hit.
    EXPECT_TRUE(a.intersect(LineSegment(Point3(2, 0, 0), Point3(2, 5, 0)), hit));
    expectNear(hit, Triplet(2, 0, 0));
    // Reset because the hit above has overwritten the marker; this time the other segment passes
    // one unit beyond the end.
    hit = Point3(9, 9, 9);
    EXPECT_FALSE(a.intersect(LineSegment(Point3(3, -1, 0), Point3(3, 1, 0)), hit));
    expectNear(hit, Triplet(9, 9, 9));
    double ta = 0, tb = 0;
    // Here the outputs are passed as pointers, and the two parameters are fractions of each
    // segment.
    EXPECT_TRUE(intersectSegments(a, LineSegment(Point3(1, -1, 0), Point3(1, 1, 0)), &hit, &ta, &tb));
    EXPECT_NEAR(ta, 0.5, 1e-15);
    EXPECT_NEAR(tb, 0.5, 1e-15);
}

TEST(Line, IntersectPolylineFindsTheFirstCrossingInSegmentOrder)
{
    // The order of the polyline decides, not the distance along the line: with crossings at 5 and
    // then 3 the result is 5. The line extends both ways, so -4 is a valid result. A segment lying
    // along the line is no crossing, and neither is one that would meet the line only if extended,
    // such as (0, 1) to (1, 2), which would reach it at x = -1.
    const struct
    {
        const char* name;
        Line line;
        std::vector<Point3> polyline;
        bool found;
        double t;
    } cases[] = {
        {"one crossing",
         Line(Point3(0, 0, 0), Point3(1, 0, 0)),
         {Point3(2, -1, 0), Point3(2, 1, 0)},
         true,
         2.0},
        {"first of two crossings",
         Line(Point3(0, 0, 0), Point3(1, 0, 0)),
         {Point3(5, 1, 0), Point3(5, -1, 0), Point3(3, -1, 0), Point3(3, 1, 0)},
         true,
         5.0},
        {"crossing at a shared vertex",
         Line(Point3(0, 0, 0), Point3(1, 0, 0)),
         {Point3(1, 1, 0), Point3(2, 0, 0), Point3(3, 1, 0)},
         true,
         2.0},
        {"parameter in units of the direction",
         Line(Point3(0, 0, 0), Point3(2, 0, 0)),
         {Point3(3, -1, 0), Point3(3, 1, 0)},
         true,
         1.5},
        {"crossing behind the origin",
         Line(Point3(0, 0, 0), Point3(1, 0, 0)),
         {Point3(-4, 2, 0), Point3(-4, -2, 0)},
         true,
         -4.0},
        {"segment ends before the line",
         Line(Point3(0, 0, 0), Point3(1, 0, 0)),
         {Point3(0, 1, 0), Point3(1, 2, 0)},
         false,
         0.0},
        {"segment along the line",
         Line(Point3(0, 0, 0), Point3(1, 0, 0)),
         {Point3(0, 0, 0), Point3(4, 0, 0)},
         false,
         0.0},
        {"one point", Line(Point3(0, 0, 0), Point3(1, 0, 0)), {Point3(2, 0, 0)}, false, 0.0},
        {"no points", Line(Point3(0, 0, 0), Point3(1, 0, 0)), {}, false, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A value that none of the cases expects, so an output written on a miss shows up.
        double t = -99.0;
        Point3 point(-99, -99, -99);
        ASSERT_EQ(c.line.intersectPolyline(c.polyline, t, point), c.found);
        if (c.found)
        {
            EXPECT_NEAR(t, c.t, 1e-12);
            EXPECT_LT(point.distance(c.line.getPointAt(c.t)), 1e-12);
        }
        else
        {
            EXPECT_EQ(t, -99.0) << "outputs stay as they were";
            EXPECT_EQ(point.x, -99.0);
        }
    }
}
