/*
 * Checks coordinate frames and the circular arcs built on them. An arc is given by centre, radius,
 * start angle and signed sweep, or by its end points, and an optional frame carries it from local
 * to world coordinates. The fillet tests round the corner between two segments and cover radii
 * that are too large as well as corners that cannot be rounded.
 */
#include "geometry/curves/CircularArc.h"
#include "TripletChecks.h"
#include "geometry/transforms/AxisTriple.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/OriginFrame.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KTV;
using KTV::test::expectNear;

TEST(CoordinateFrame, WorldAndLocalConversions)
{
    const CoordinateFrame unit;
    expectNear(unit.toLocalPoint(Point3(1, 2, 3)), Triplet(1, 2, 3));
    // The axes are given with lengths 2, 1 and 3 but stored as unit vectors. Local (1, 0, 0)
    // therefore lands at origin (1, 0, 0) plus (0, 1, 0), which is (1, 1, 0).
    const CoordinateFrame f(Vector3(0, 2, 0), Vector3(-1, 0, 0), Vector3(0, 0, 3), Point3(1, 0, 0));
    expectNear(f.yAxis, Triplet(-1, 0, 0));
    expectNear(f.toWorldPoint(Point3(1, 0, 0)), Triplet(1, 1, 0));
    expectNear(f.toLocalPoint(Point3(1, 1, 0)), Triplet(1, 0, 0));
    // A vector is only turned; the origin is not added.
    expectNear(f.toWorldVector(Vector3(1, 0, 0)), Triplet(0, 1, 0));
    const AxisTriple rows = f.toAxisTriple();
    // The rows of the triple are the frame's axes, so the first row is the x axis.
    expectNear(rows.r0, Triplet(0, 1, 0));
}

TEST(CoordinateFrame, SetAxesAndSwap)
{
    CoordinateFrame f;
    f.origin = Point3(5, 5, 5);
    // The second vector only fixes the plane: (1, 1, 0) loses its part along x and becomes (0, 1,
    // 0), and z follows from both. The origin stays.
    EXPECT_EQ(f.setAxes(Vector3(2, 0, 0), Vector3(1, 1, 0)), 0);
    expectNear(f.xAxis, Triplet(1, 0, 0));
    expectNear(f.yAxis, Triplet(0, 1, 0));
    expectNear(f.zAxis, Triplet(0, 0, 1));
    expectNear(f.origin, Triplet(5, 5, 5));
    CoordinateFrame g(Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 0, 0), Point3());
    const CoordinateFrame before(g);
    // Parallel vectors, even opposite ones, span no plane. The call returns 4 and leaves the x
    // axis as it was.
    EXPECT_EQ(g.setAxes(Vector3(1, 0, 0), Vector3(-3, 0, 0)), 4);
    expectNear(g.xAxis, before.xAxis);
    swap(f, g);
    expectNear(g.origin, Triplet(5, 5, 5));
    expectNear(f.xAxis, Triplet(0, 1, 0));
}

TEST(OriginFrame, ZeroValueAndStoredVectors)
{
    expectNear(OriginFrame::Zero.origin, Triplet(0, 0, 0));
    expectNear(OriginFrame::Zero.third, Triplet(0, 0, 0));
    // Unlike CoordinateFrame, the vectors keep their lengths.
    const OriginFrame o(Point3(1, 2, 3), Vector3(2, 0, 0), Vector3(0, 3, 0), Vector3(0, 0, 4));
    expectNear(o.first, Triplet(2, 0, 0));
}

TEST(CircularArc, ArcThroughTwoPointsFollowsDirection)
{
    const CircularArc ccw(Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0), 1, nullptr);
    EXPECT_NEAR(ccw.getStartAngle(), 0, 1e-15);
    EXPECT_NEAR(ccw.getSweep(), M_PI / 2, 1e-15);
    EXPECT_NEAR(ccw.getRadius(), 1, 1e-15);
    const CircularArc cw(Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0), -1, nullptr);
    // Going clockwise from 0 to 90 degrees takes the long way round, 90 - 360 = -270 degrees.
    // Parameter 1 is still the end point.
    EXPECT_NEAR(cw.getSweep(), -3 * M_PI / 2, 1e-15);
    expectNear(cw.getPointAt(1), Triplet(0, 1, 0));
}

TEST(CircularArc, PointsTangentsAndLengthInAFrame)
{
    // This frame takes local (x, y) to world (10 - y, x). Halfway through the sweep the local
    // point is (0, -2), hence (12, 0, 0).
    const CoordinateFrame f(Vector3(0, 1, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Point3(10, 0, 0));
    const CircularArc arc(Point3(0, 0, 0), 2, 0, -M_PI, &f);
    expectNear(arc.getPointAt(0), Triplet(10, 2, 0));
    expectNear(arc.getPointAt(0.5), Triplet(12, 0, 0));
    // The tangent is the derivative by angle: its length is the radius, and it points towards
    // growing angles although this arc sweeps the other way.
    expectNear(arc.getTangentAt(0), Triplet(-2, 0, 0));
    EXPECT_NEAR(arc.getLength(), 2 * M_PI, 1e-15);
    Point3 p;
    arc.getPointAt(1, p);
    expectNear(p, Triplet(10, -2, 0));
}

TEST(CircularArc, FilletBetweenTouchingSegments)
{
    const LineSegment s1(Point3(0, 0, 0), Point3(10, 0, 0));
    const LineSegment s2(Point3(10, 0, 0), Point3(10, 10, 0));
    CircularArc arc;
    EXPECT_EQ(arc.initFillet(s1, s2, 2, nullptr), 0);
    // At a right angle the arc touches each segment one radius from the corner, so the touch
    // points are (8, 0, 0) and (10, 2, 0).
    expectNear(arc.getCenter(), Triplet(8, 2, 0));
    EXPECT_NEAR(arc.getRadius(), 2, 1e-12);
    expectNear(arc.getPointAt(0), Triplet(8, 0, 0));
    expectNear(arc.getPointAt(1), Triplet(10, 2, 0));
    // The start lies straight below the centre, and its angle is given as 270 degrees, not -90.
    EXPECT_NEAR(arc.getStartAngle(), 3 * M_PI / 2, 1e-12);
    EXPECT_NEAR(arc.getSweep(), M_PI / 2, 1e-12);
    // The reversed order of the segments finds the same corner.
    CircularArc reversed(s2, s1, 2, nullptr);
    expectNear(reversed.getCenter(), Triplet(8, 2, 0));
    // A radius that does not fit is reduced, not refused. The touch points may move back at most
    // the segment length of 10, which at a right angle is also the largest radius.
    EXPECT_EQ(arc.initFillet(s1, s2, 50, nullptr), 0);
    EXPECT_NEAR(arc.getRadius(), 10, 1e-9);

    // -1 means the segments share no end point, -2 that they meet but run straight on. The checks
    // after each show the earlier arc being cleared.
    EXPECT_EQ(arc.initFillet(s1, LineSegment(Point3(20, 0, 0), Point3(20, 5, 0)), 2, nullptr), -1);
    EXPECT_EQ(arc.getRadius(), 0);
    EXPECT_EQ(arc.initFillet(s1, LineSegment(Point3(10, 0, 0), Point3(20, 0, 0)), 2, nullptr), -2);
    expectNear(arc.getCenter(), Triplet(0, 0, 0));
}

TEST(CircularArc, SamplePoints)
{
    const CircularArc quarter(Point3(0, 0, 0), 1, 0, M_PI / 2, nullptr);
    PointVector out;
    quarter.samplePoints(5, out, nullptr);
    ASSERT_EQ(out.size(), 5);
    for (int i = 0; i < 5; ++i)
    {
        // Both ends are included, so five points split the quarter into four steps of 22.5
        // degrees.
        const double a = i * M_PI / 8;
        expectNear(out.getPoint(i), Triplet(std::cos(a), std::sin(a), 0));
    }
    PointVector untouched(std::vector<Point3>{Point3(9, 9, 9)});
    // A radius of 5e-7 counts as no arc, and the output keeps its old point.
    CircularArc(Point3(), 5e-7, 0, 1, nullptr).samplePoints(5, untouched, nullptr);
    EXPECT_EQ(untouched.size(), 1);
    const std::vector<double> three{0, 0.5, 1};
    // Given parameters must match the count: three values for five points do nothing. When they
    // match, the old content is replaced, giving 3 points and not 4.
    quarter.samplePoints(5, untouched, &three);
    EXPECT_EQ(untouched.size(), 1);
    quarter.samplePoints(3, untouched, &three);
    EXPECT_EQ(untouched.size(), 3);
    PointVector single;
    quarter.samplePoints(1, single, nullptr);
    ASSERT_EQ(single.size(), 1);
    expectNear(single.getPoint(0), Triplet(1, 0, 0));
}

TEST(CircularArc, FilletCorner)
{
    LineSegment first, second;
    CircularArc arc;
    // Returns the radius actually used and trims both segments to the touch points.
    EXPECT_NEAR(
        filletCorner(Point3(0, 0, 0), Point3(10, 0, 0), Point3(10, 10, 0), 2, &first, &arc, &second, nullptr),
        2, 1e-12);
    expectNear(first.getStartPoint(), Triplet(0, 0, 0));
    expectNear(first.getEndPoint(), Triplet(8, 0, 0));
    expectNear(second.getStartPoint(), Triplet(10, 2, 0));
    expectNear(second.getEndPoint(), Triplet(10, 10, 0));

    EXPECT_NEAR(filletCorner(Point3(0, 0, 0), Point3(10, 0, 0), Point3(10, 10, 0), 50, &first, &arc, &second,
                             nullptr),
                10, 1e-9);
    // At the reduced radius of 10 the arc uses up both sides, so each remaining segment shrinks to
    // a point.
    expectNear(first.getEndPoint(), Triplet(0, 0, 0), 1e-9);
    expectNear(second.getStartPoint(), Triplet(10, 10, 0), 1e-9);

    // A straight corner gives radius 0, and the two segments meet untrimmed at the middle point.
    EXPECT_EQ(
        filletCorner(Point3(0, 0, 0), Point3(10, 0, 0), Point3(20, 0, 0), 2, &first, &arc, &second, nullptr),
        0);
    expectNear(first.getEndPoint(), Triplet(10, 0, 0));
    expectNear(second.getStartPoint(), Triplet(10, 0, 0));
}
