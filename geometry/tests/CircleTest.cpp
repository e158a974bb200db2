/*
 * Checks circle geometry, line and segment hits on triangles, and triangle-box overlap against
 * values worked out by hand. Results come back through reference parameters, so several tests
 * preset these to (9, 9, 9) to tell an output left alone from one that was reset. Box overlap is
 * tested first on chosen triangles and then on random ones, where a separate clipping routine
 * supplies the expected answer.
 */
#include "geometry/curves/Circle.h"
#include "TripletChecks.h"
#include "geometry/vocabulary/Triangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

using namespace KTV;
using KTV::test::expectNear;

TEST(Circle, YAtXOnBothHalvesAndOutside)
{
    const Circle c(Point3(1, 2, 0), 2);
    // x = 3 is the rightmost point of the circle, where the root term is 4 - 2 * 2 = 0 and both
    // halves meet at y = 2.
    EXPECT_EQ(c.getYatX(3, true), 2);
    EXPECT_EQ(c.getYatX(3, false), 2);
    // Just past the edge the root term is about -4e-7. Such a small negative counts as zero, so
    // rounding at the rim does not throw, while x = 3.1 gives 4 - 4.41 = -0.41 and does.
    EXPECT_EQ(c.getYatX(3 + 1e-7, true), 2);
    EXPECT_NEAR(c.getYatX(1, true), 4, 1e-15);
    EXPECT_NEAR(c.getYatX(1, false), 0, 1e-15);
    try
    {
        c.getYatX(3.1, true);
        // FAIL ends the test here if nothing was thrown; the handler then pins the exact message
        // as well.
        FAIL();
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "negative argument of sqrt at Circle::getYatX");
    }
    expectNear(c.getTangentAtX(1, true), Triplet(-1, 0, 0));
    // The lower half also gives a tangent towards negative x, so the result does not run
    // counterclockwise round the whole circle.
    expectNear(c.getTangentAtX(1, false), Triplet(-1, 0, 0));
    expectNear(Circle(Point3(), 1).getTangentAtX(std::sqrt(0.5), true),
               Triplet(-std::sqrt(0.5), std::sqrt(0.5), 0));
}

TEST(Circle, LineIntersectionInPlane)
{
    const Circle c(Point3(), 2);
    Point3 a(9, 9, 9), b(9, 9, 9);
    // The line runs at z = 5 and the circle lies at z = 0, yet they meet: z is ignored and the
    // hits have z = 0. The first hit is the one farther along the line's direction.
    EXPECT_TRUE(c.intersect(Line(Vector3(1, 0, 0), Point3(0, 0, 5)), a, b));
    expectNear(a, Triplet(2, 0, 0));
    expectNear(b, Triplet(-2, 0, 0));
    // Preset again, because the hit above overwrote it; a miss must leave the output as it was.
    a = Point3(9, 9, 9);
    EXPECT_FALSE(c.intersect(Line(Vector3(1, 0, 0), Point3(0, 3, 0)), a, b));
    expectNear(a, Triplet(9, 9, 9));
}

TEST(Circle, SphereIntersectionIn3D)
{
    const Circle c(Point3(0, 0, 1), 2);
    Point3 a, b;
    EXPECT_TRUE(c.intersectSphere(Line(Vector3(0, 0, 1), Point3(0, 0, -10)), a, b));
    // Larger and smaller z are compared, so the order of the two hits stays open. The sphere has
    // its centre at z = 1 and radius 2, hence 3 and -1.
    EXPECT_NEAR(std::max(a.z, b.z), 3, 1e-12);
    EXPECT_NEAR(std::min(a.z, b.z), -1, 1e-12);
    EXPECT_FALSE(c.intersectSphere(Line(Vector3(0, 0, 1), Point3(3, 0, 0)), a, b));
}

TEST(Circle, TwoCirclesMeetSymmetrically)
{
    struct Case
    {
        Point3 c1, c2;
        Point3 upper, lower;
    };
    // Both circles have radius 2 and their centres are 2 apart, so the common chord lies 1 from
    // each centre and its half length is sqrt(4 - 1). The cases cover centres side by side and one
    // above the other, at the origin and away from it.
    const double s3 = std::sqrt(3.0);
    const Case cases[] = {
        {Point3(0, 0, 0), Point3(2, 0, 0), Point3(1, s3, 0), Point3(1, -s3, 0)},
        {Point3(5, 7, 0), Point3(7, 7, 0), Point3(6, 7 + s3, 0), Point3(6, 7 - s3, 0)},
        {Point3(0, 0, 0), Point3(0, 2, 0), Point3(s3, 1, 0), Point3(-s3, 1, 0)},
        {Point3(5, 7, 0), Point3(5, 9, 0), Point3(5 + s3, 8, 0), Point3(5 - s3, 8, 0)},
    };
    for (const Case& c : cases)
    {
        Point3 p1, p2;
        EXPECT_TRUE(Circle(c.c1, 2).intersect(Circle(c.c2, 2), p1, p2));
        // Either order of the two points is accepted: the one near the upper point is matched with
        // it, and the other must then be the lower one.
        const bool firstIsUpper = p1.distance(c.upper) < 1e-9;
        expectNear(firstIsUpper ? p1 : p2, c.upper, 1e-9);
        expectNear(firstIsUpper ? p2 : p1, c.lower, 1e-9);
    }
    Point3 p1(9, 9, 9), p2;
    // Circles that only touch, with centre distance 2 = 1 + 1, count as not meeting. Unlike the
    // line version, this one resets the point to the origin.
    EXPECT_FALSE(Circle(Point3(), 1).intersect(Circle(Point3(2, 0, 0), 1), p1, p2));
    expectNear(p1, Triplet(0, 0, 0));
    EXPECT_FALSE(Circle(Point3(), 1).intersect(Circle(Point3(0, 2, 0), 1), p1, p2));
}

TEST(Circle, TangentPoints)
{
    const Circle c(Point3(0, 0, 0), 1);
    Point3 t1, t2;
    EXPECT_TRUE(c.tangentPoints(Point3(2, 0, 0), t1, t2));
    // From distance 2 the tangent points have x = r * r / d = 0.5 and y = sqrt(1 - 0.25); the one
    // with positive y comes first.
    expectNear(t1, Triplet(0.5, std::sqrt(3) / 2, 0));
    expectNear(t2, Triplet(0.5, -std::sqrt(3) / 2, 0));
    // A point on the circle is its own tangent point, twice. From inside there is no tangent, and
    // both outputs receive the given point.
    EXPECT_TRUE(c.tangentPoints(Point3(0, 1, 0), t1, t2));
    expectNear(t1, Triplet(0, 1, 0));
    expectNear(t2, Triplet(0, 1, 0));
    EXPECT_FALSE(c.tangentPoints(Point3(0.2, 0, 0), t1, t2));
    expectNear(t1, Triplet(0.2, 0, 0));
    expectNear(t2, Triplet(0.2, 0, 0));

    // Finds where the tangent runs parallel to the given direction. Its length of 5 does not scale
    // the result.
    EXPECT_TRUE(c.tangentPointsAlong(Vector3(0, 5, 0), &t1, &t2));
    expectNear(t1, Triplet(1, 0, 0));
    expectNear(t2, Triplet(-1, 0, 0));
}

TEST(Circle, TangentCirclesThroughPoint)
{
    const Circle c(Point3(0, 0, 0), 1);
    Circle a, b;
    // The new centres must lie 1 + 1 = 2 from the origin and 1 from (3, 0, 0). As 2 + 1 = 3, only
    // (2, 0, 0) fits, so this is the limiting case in which both circles coincide.
    EXPECT_TRUE(c.tangentCircles(1, Point3(3, 0, 0), a, b));
    for (const Circle& t : {a, b})
    {
        EXPECT_NEAR(t.getCenter().distance(Point3()), 2, 1e-12);
        EXPECT_NEAR(t.getCenter().distance(Point3(3, 0, 0)), 1, 1e-12);
        EXPECT_EQ(t.getRadius(), 1);
    }
    // The point is about 0.51 from the centre, but a circle of radius 1 touching from outside
    // comes no nearer than 1. The failure resets the output to radius 0 at the origin.
    EXPECT_FALSE(c.tangentCircles(1, Point3(0.5, 0.1, 0), a, b));
    EXPECT_EQ(a.getRadius(), 0);
    expectNear(a.getCenter(), Triplet(0, 0, 0));

    Point3 t1, t2, crossing;
    EXPECT_TRUE(c.internalTangentPoints(Circle(Point3(4, 0, 0), 1), t1, t2, crossing));
    // Inner tangents cross between the centres, dividing the distance in the ratio of the radii;
    // equal radii put the crossing halfway.
    expectNear(crossing, Triplet(2, 0, 0));
}

TEST(Triangle, LineHitsAreInclusiveAndParallelLinesMiss)
{
    const Triangle tri(Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0));
    Point3 p;
    double t = 0, u = 0, v = 0;
    // t counts in lengths of the direction vector: z = 1 - 2t reaches 0 at t = 0.5. The hit is
    // 0.5, 0.25 and 0.25 of the three corners, and u equals the share of the first.
    EXPECT_TRUE(tri.intersect(Line(Vector3(0, 0, -2), Point3(0.25, 0.25, 1)), p, &t, &u, &v));
    expectNear(p, Triplet(0.25, 0.25, 0));
    EXPECT_NEAR(t, 0.5, 1e-15);
    EXPECT_NEAR(u, 0.5, 1e-15);
    EXPECT_NEAR(v, 0.25, 1e-15);
    // Corners and the middle of the slanted edge count as hits, and the optional u and v may be
    // null.
    for (const Point3& corner : {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0), Point3(0.5, 0.5, 0)})
        EXPECT_TRUE(
            tri.intersect(Line(Vector3(0, 0, 1), Point3(corner.x, corner.y, -1)), p, &t, nullptr, nullptr));
    p = Point3(9, 9, 9);
    EXPECT_FALSE(tri.intersect(Line(Vector3(1, 0, 0), Point3(0, 0, 1)), p, &t, &u, &v));
    // 0.6 + 0.6 exceeds 1, so the line passes just beyond the slanted edge. Neither miss may
    // change p.
    EXPECT_FALSE(tri.intersect(Line(Vector3(0, 0, 1), Point3(0.6, 0.6, -1)), p, &t, &u, &v));
    expectNear(p, Triplet(9, 9, 9));

    // The triangle that is hit comes second, so a miss on the first must not end the search.
    const std::vector<Triangle> list{Triangle(Point3(5, 5, 0), Point3(6, 5, 0), Point3(5, 6, 0)), tri};
    Point3 hit;
    double th = 0;
    EXPECT_EQ(hitTriangles(list, Line(Vector3(0, 0, 1), Point3(0.1, 0.1, -3)), hit, th), 1);
    EXPECT_NEAR(th, 3, 1e-12);
    expectNear(hit, Triplet(0.1, 0.1, 0));
    EXPECT_EQ(hitTriangles(list, Line(Vector3(0, 0, 1), Point3(3, 3, -3)), hit, th), 0);
    // After a miss the distance still holds the 3 from the previous hit.
    EXPECT_NEAR(th, 3, 1e-12);
}

TEST(Triangle, SegmentTriangleCodes)
{
    const Triangle tri(Point3(0, 0, 0), Point3(2, 0, 0), Point3(0, 2, 0));
    struct Case
    {
        // The line is read as a segment from its point to its point plus its vector, so the
        // vector's length matters: from z = 3 with (0, 0, -1) it ends at z = 2 and stops short.
        Line segment;
        int code;
    };
    const Case cases[] = {
        {Line(Vector3(0, 0, -2), Point3(0.5, 0.5, 1)), 1}, // through the inside
        {Line(Vector3(0, 0, 1), Point3(0.5, 0.5, 0)), 2},  // starts on the triangle
        {Line(Vector3(0, 0, -1), Point3(0.5, 0.5, 1)), 1}, // ends inside it
        {Line(Vector3(0, 0, -2), Point3(1, 0, 1)), 3},     // through an edge
        {Line(Vector3(0, 0, -1), Point3(0.5, 0.5, 3)), 0}, // stops short
        {Line(Vector3(0, 0, -2), Point3(3, 3, 1)), 0},     // misses beside it
        {Line(Vector3(1, 0, 0), Point3(-1, 0.5, 0)), -1},  // lies in the plane
        {Line(Vector3(1, 0, 0), Point3(-1, 0.5, 1)), -2},  // parallel above it
    };
    for (const Case& c : cases)
    {
        Point3 p(9, 9, 9);
        EXPECT_EQ(intersectSegmentTriangle(c.segment, tri, p), c.code);
    }
}

TEST(Triangle, BoxOverlap)
{
    // The box is given by its centre and half sizes, so it spans -1 to 1 on each axis. Its corner
    // (1, 1, 1) has coordinate sum 3, which is why the plane with sum 2.5 cuts it and the one with
    // 3.5 does not.
    const XYZ centre{0, 0, 0}, half{1, 1, 1};
    struct Case
    {
        Vector3 a, b, c;
        bool overlap;
    };
    const Case cases[] = {
        {Vector3(-0.1, -0.1, 0), Vector3(0.1, 0, 0), Vector3(0, 0.1, 0.1), true}, // inside
        {Vector3(-5, -5, 0), Vector3(5, -5, 0), Vector3(0, 5, 0), true},          // cuts through
        {Vector3(2, 2, 2), Vector3(3, 2, 2), Vector3(2, 3, 2), false},            // far corner
        {Vector3(1.5, 0, -3), Vector3(1.5, 0, 3), Vector3(3, 0, 0), false},       // beside a face
        {Vector3(2.5, 0, 0), Vector3(0, 2.5, 0), Vector3(0, 0, 2.5), true},       // plane x+y+z=2.5 cuts
        {Vector3(3.5, 0, 0), Vector3(0, 3.5, 0), Vector3(0, 0, 3.5), false},      // plane beyond the corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(triangleBoxOverlap(centre, half, VectorTriple(c.a, c.b, c.c)), c.overlap)
            << c.a << " / " << c.b << " / " << c.c;
    // A box away from the origin shows that the centre is taken into account.
    EXPECT_TRUE(
        triangleBoxOverlap(XYZ{10, 10, 10}, half,
                           VectorTriple(Vector3(9.9, 10, 10), Vector3(10.1, 10, 10), Vector3(10, 10.1, 10))));
    // Triangle near the box edge x = y = 1: bounding boxes and planes overlap, only an
    // edge axis separates.
    EXPECT_FALSE(triangleBoxOverlap(
        centre, half,
        VectorTriple(Vector3(2.05, 0.5, -3), Vector3(0.5, 2.05, -3), Vector3(1.275, 1.275, 3))));
    // A plane touching the box only at a corner overlaps.
    EXPECT_TRUE(planeBoxOverlap(XYZ{1, 1, 1}, -3, half));
    // The plane is x + y + z + d = 0 and the box is centred on the origin. The largest sum in the
    // box is 3, so d = -3.001 already misses.
    EXPECT_FALSE(planeBoxOverlap(XYZ{1, 1, 1}, -3.001, half));
}

namespace
{
// Exact overlap by clipping the triangle against the six box planes.
bool clippedOverlap(const Vector3& a, const Vector3& b, const Vector3& c)
{
    // The box is fixed at -1 to 1 on each axis. Each pass cuts the polygon by one face and hands
    // what remains to the next; if anything is left after six, the triangle overlaps.
    std::vector<Vector3> poly{a, b, c};
    for (int axis = 0; axis < 3; ++axis)
        for (double sign : {1.0, -1.0})
        {
            std::vector<Vector3> out;
            for (std::size_t i = 0; i < poly.size(); ++i)
            {
                const Vector3& p = poly[i];
                const Vector3& q = poly[(i + 1) % poly.size()];
                // Distances to the face, positive inside. Zero counts as inside, so touching is
                // overlap.
                const double dp = 1.0 - sign * p[axis], dq = 1.0 - sign * q[axis];
                if (dp >= 0)
                    out.push_back(p);
                // The edge changes sides, so the crossing point is added. With p at 0.5 and q at 2
                // the distances are 0.5 and -1, the fraction is 0.5 / 1.5 = 1/3 and the point lies
                // at 1. Differing sides also keep the divisor from being zero.
                if ((dp >= 0) != (dq >= 0))
                    out.push_back(Vector3(p + (q - p) * (dp / (dp - dq))));
            }
            poly = out;
            if (poly.empty())
                return false;
        }
    return true;
}
} // namespace

TEST(Triangle, BoxOverlapAgreesWithClipping)
{
    std::mt19937 rng(21);
    // Coordinates reach 2.5 times the half size of the box, so that overlaps and misses both turn
    // up often.
    std::uniform_real_distribution<double> d(-2.5, 2.5);
    int overlaps = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const Vector3 a(d(rng), d(rng), d(rng)), b(d(rng), d(rng), d(rng)), c(d(rng), d(rng), d(rng));
        const bool expected = clippedOverlap(a, b, c);
        overlaps += expected ? 1 : 0;
        ASSERT_EQ(triangleBoxOverlap(XYZ{0, 0, 0}, XYZ{1, 1, 1}, VectorTriple(a, b, c)), expected) << i;
    }
    // Guards the comparison itself: if nearly all triangles fell on one side, agreement would
    // prove little.
    EXPECT_GT(overlaps, 300);
    EXPECT_LT(overlaps, 2700);
}
