/*
 * Exercises the four-component tuple, homogeneous points and planes stored as four coefficients,
 * with expected values small enough to work out by hand. A plane holds the points where a*x + b*y
 * + c*z + d is 0; its normal need not have unit length, so several planes here use longer normals
 * to show that distances are still true lengths. Tests share no state and build their own objects.
 * Outputs are often preset to odd values such as 9 or -7, so a call that must leave its output
 * untouched can be told from one that writes it.
 */
#include "geometry/vocabulary/Plane4.h"
#include "TripletChecks.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

using namespace KTV;
using KTV::test::expectNear;

TEST(Quad, IndexEqualityArithmeticAndText)
{
    Quad q(1, 2, 3, 4);
    // Index 3 reads the last component, and so do the out-of-range indices 4 and -1; no error is
    // raised.
    for (int i : {3, 4, -1})
        EXPECT_EQ(q[i], 4);
    // Equality has a tolerance for each component: a difference of about 1e-6 passes and 1.1e-6
    // fails.
    EXPECT_TRUE(q == Quad(1 + 1e-6, 2, 3, 4 - 1e-6 / 2));
    EXPECT_FALSE(q == Quad(1 + 1.1e-6, 2, 3, 4));
    // r is a copy of the sum, so writing r[0] leaves q at (2, 3, 4, 5). Halving q then gives 5 / 2
    // = 2.5 in the last component.
    Quad r = (q += Quad(1, 1, 1, 1));
    r[0] = 100;
    EXPECT_EQ(q[0], 2);
    q /= 2;
    EXPECT_EQ(q[3], 2.5);
    EXPECT_EQ((2.0 * Quad(1, 1, 1, 1) + Quad(0, 0, 0, 1))[3], 3);
    EXPECT_EQ(Quad(0, 0, 0, 0).distance(Quad(1, 1, 1, 1)), 2);
    std::ostringstream os;
    os << Quad(1, 2.5, 3, 4);
    EXPECT_EQ(os.str(), "(1, 2.5, 3, 4)");
}

TEST(Point4, AssignmentsAndWeights)
{
    Point4 p(1, 2, 3, 5);
    // Assigning a vector replaces x, y and z but keeps the weight at 5, while assigning a number
    // overwrites the weight as well.
    p = Vector3(7, 8, 9);
    EXPECT_EQ(p.x(), 7);
    EXPECT_EQ(p.w(), 5);
    p = 2.0;
    EXPECT_EQ(p.y(), 2);
    EXPECT_EQ(p.w(), 2);
    EXPECT_EQ(Point4(Point3(1, 2, 3)).w(), 1);
    const Point4 h(2, 4, 6, 2);
    // The conversion drops the weight without dividing by it. The division is a separate step, and
    // both weight operations leave the weight itself at 2: (2, 4, 6, 2) becomes (1, 2, 3, 2) or
    // (4, 8, 12, 2).
    expectNear(h.toPoint3(), Triplet(2, 4, 6));
    EXPECT_TRUE(h.divideByWeight() == Point4(1, 2, 3, 2));
    EXPECT_TRUE(h.multiplyByWeight() == Point4(4, 8, 12, 2));
    p.set(Point3(1, 1, 1), 0.5);
    EXPECT_EQ(p.w(), 0.5);
}

TEST(Plane4, ConstructionDistanceAndValidity)
{
    // The edge vectors (2, 0, 0) and (0, 2, 0) have the cross product (0, 0, 4), which is stored
    // unnormalized. The distance must therefore divide by 4: 4 * 3 / 4 = 3. The sign tells the
    // side of the plane.
    const Plane4 p(Point3(0, 0, 0), Point3(2, 0, 0), Point3(0, 2, 0));
    EXPECT_EQ(p.a(), 0);
    EXPECT_EQ(p.c(), 4);
    EXPECT_EQ(p.d(), 0);
    EXPECT_EQ(p.distance(Point3(0, 0, 3)), 3);
    EXPECT_EQ(p.distance(Point3(0, 0, -3)), -3);
    expectNear(p.getNormal(), Triplet(0, 0, 1));
    // With normal n through point p, d is -(n . p), here -(2 * 1) = -2.
    const Plane4 q(Vector3(0, 2, 0), Point3(0, 1, 0));
    EXPECT_EQ(q.d(), -2);
    // Validity depends on the size of the normal alone; a large d does not rescue a normal of
    // length 1e-7.
    EXPECT_FALSE(Plane4(1e-7, 0, 0, 5).isValid());
    EXPECT_TRUE(Plane4(1e-6, 0, 0, 5).isValid());
}

TEST(Plane4, FitOfPointLists)
{
    const Plane4 flat(
        PointVector(std::vector<Point3>{Point3(0, 0, 1), Point3(1, 0, 1), Point3(0, 1, 1), Point3(1, 1, 1)}));
    // The fit may return either of the two opposite normals, so the checks use a cross product and
    // absolute distances.
    expectNear(flat.getNormal().cross(Vector3(0, 0, 1)), Triplet(0, 0, 0));
    EXPECT_NEAR(flat.distance(Point3(5, 5, 1)), 0, 1e-12);
    EXPECT_NEAR(std::fabs(flat.distance(Point3(5, 5, 3))), 2, 1e-12);

    // Collinear and coincident points: the eigenvalue comes out as rounding noise, which must
    // not pick a plane across the line.
    const std::vector<std::vector<Point3>> lines{
        {Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0)},
        {Point3(1, 1, 1), Point3(2, 2, 2), Point3(4, 4, 4)},
        {Point3(0, 0, 5), Point3(0, 0, 6)},
        {Point3(3, 3, 3), Point3(3, 3, 3)},
        {Point3(0.1, 0.2, 0.3), Point3(0.4, 0.7, 1.3), Point3(0.7, 1.2, 2.3)},
        {Point3(0, 0, 5.1), Point3(0, 0, 6.3), Point3(0, 0, 7.7)},
    };
    // Infinitely many planes contain a line or a single point, so no particular normal is
    // expected. The fit only has to be valid and pass through the given points.
    for (const auto& line : lines)
    {
        const Plane4 fit{PointVector(line)};
        EXPECT_TRUE(fit.isValid());
        for (const Point3& pt : line)
            EXPECT_NEAR(fit.distance(pt), 0, 1e-9);
    }

    // Noisy samples of a tilted plane recover its normal.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> d(-5, 5);
    const Vector3 n = Vector3(1, 2, 3).getNormalized();
    PointVector samples;
    for (int i = 0; i < 50; ++i)
    {
        const double x = d(rng), y = d(rng);
        // z is solved from n . p = 7, so each sample lies on the plane up to rounding; n.z is 3 /
        // sqrt(14), never zero.
        samples.append(Point3(x, y, (7 - n.x * x - n.y * y) / n.z));
    }
    const Plane4 tilted(samples);
    EXPECT_NEAR(std::fabs(tilted.getNormal().dot(n)), 1, 1e-12);
}

TEST(Plane4, ProjectionsAndMirror)
{
    const Plane4 p(0, 0, 2, -2); // z = 1
    expectNear(p.project(Point3(3, 4, 7)), Triplet(3, 4, 1));
    // A vector has no position, so only its component along the normal is removed and d plays no
    // part: z becomes 0, not 1 as for the point above.
    expectNear(p.project(Vector3(3, 4, 7)), Triplet(3, 4, 0));
    // z = 7 lies 6 above the plane z = 1, so its image lies 6 below, at -5.
    expectNear(p.mirror(Point3(3, 4, 7)), Triplet(3, 4, -5));
    // The projected line starts where the original pierces the plane, (1, 0, 1). Its direction
    // leads from there to (0, 0, 1), the projection of the original start, hence the minus sign.
    const Line projected = p.project(Line(Point3(0, 0, 0), Point3(1, 0, 1)));
    expectNear(projected.getOrigin(), Triplet(1, 0, 1));
    expectNear(projected.getDirection(), Triplet(-1, 0, 0));
    // Exactly parallel: returned unchanged, even off the plane.
    const Line parallel(Vector3(1, 0, 0), Point3(0, 0, 5));
    const Line same = p.project(parallel);
    expectNear(same.getOrigin(), Triplet(0, 0, 5));
}

TEST(Plane4, LineAndPlaneIntersections)
{
    const Plane4 z0(0, 0, 1, 0);
    expectNear(z0.intersect(Line(Vector3(1, 1, 1), Point3(1, 1, 1))), Triplet(0, 0, 0));
    const Line l = z0.intersect(Plane4(1, 0, 0, -2)); // x = 2
    expectNear(l.getOrigin(), Triplet(2, 0, 0));
    expectNear(l.getDirection().cross(Vector3(0, 1, 0)), Triplet(0, 0, 0));
    // Parallel planes have no common line; the result is a line whose origin and direction are
    // both zero, so callers can test the direction.
    const Line none = z0.intersect(Plane4(0, 0, 2, -4));
    expectNear(none.getDirection(), Triplet(0, 0, 0));
    expectNear(none.getOrigin(), Triplet(0, 0, 0));
    expectNear(z0.intersect(Plane4(1, 0, 0, -2), Plane4(0, 1, 0, 3)), Triplet(2, -3, 0));
    // z = 0 and z = 2 never meet, so the three planes share no point and the zero point comes
    // back. That result looks the same as a real intersection at the origin.
    expectNear(z0.intersect(Plane4(0, 0, 1, -2), Plane4(0, 1, 0, 3)), Triplet(0, 0, 0));
}

TEST(Plane4, SegmentCodes)
{
    const Plane4 z0(0, 0, 1, 0);
    struct Case
    {
        LineSegment s;
        int code;
        double t;
    };
    // Code 0 is a hit within the segment, 1 a hit on its extension, 2 a parallel segment off the
    // plane and 3 a segment lying in it. Codes 2 and 3 leave t at -7. Code 1 still writes t: from
    // z = 1 to z = 2 the plane is reached at t = -1. In the fourth row the raw parameter is 1 +
    // 5e-7, which is snapped to 1 and so counts as a hit.
    const Case cases[] = {
        {LineSegment(Point3(0, 0, -1), Point3(0, 0, 1)), 0, 0.5},
        {LineSegment(Point3(0, 0, 0), Point3(1, 0, 0)), 3, -7},
        {LineSegment(Point3(0, 0, 1), Point3(1, 0, 1)), 2, -7},
        {LineSegment(Point3(0, 0, -1), Point3(0, 0, -1 + 1 / (1 + 5e-7))), 0, 1},
        {LineSegment(Point3(0, 0, 1), Point3(0, 0, 2)), 1, -1},
        {LineSegment(Point3(0, 0, 5e-7), Point3(0, 0, 1)), 0, 0},
    };
    for (const Case& c : cases)
    {
        double t = -7;
        EXPECT_EQ(z0.intersect(c.s, t), c.code);
        EXPECT_NEAR(t, c.t, 1e-12);
        Point3 out(9, 9, 9);
        z0.intersect(c.s, out);
        if (c.code <= 1)
            EXPECT_NEAR(out.z, 0, 1e-6); // the parameter is snapped to 0 or 1 within 1e-6
        else
            expectNear(out, Triplet(9, 9, 9));
    }
    Point3 out(9, 9, 9);
    // Unlike the coded overload, which still writes a point for code 1, this call leaves the
    // output alone when the plane is hit only on the extension.
    EXPECT_FALSE(z0.intersectSegment(Point3(0, 0, 1), Point3(0, 0, 2), out));
    expectNear(out, Triplet(9, 9, 9));
    EXPECT_TRUE(z0.intersectSegment(Point3(0, 0, 1), Point3(0, 0, -3), out));
    expectNear(out, Triplet(0, 0, 0));
}

TEST(Plane4, ReflectionMapsPointsToMirrorImages)
{
    const Plane4 x1(1, 0, 0, -1);
    expectNear(x1.getReflection().transformPoint(Point3(3, 5, 7)), Triplet(-1, 5, 7));
    // The normal (1, 2, -2) has length 3 and d is not zero, so both the scaling and the
    // translation of the reflection matter here.
    const Plane4 tilted(1, 2, -2, 3);
    const XForm r = tilted.getReflection();
    for (const Point3& p : {Point3(1, 2, 3), Point3(-4, 0, 1), Point3(0, 0, 0)})
        expectNear(r.transformPoint(p), tilted.mirror(p), 1e-12);
}

TEST(Plane4, DiscSamplingAndSpanningPoints)
{
    const Plane4 z0(0, 0, 1, 0);
    PointVector out(std::vector<Point3>{Point3(9, 9, 9)});
    // The point already in the list is discarded: 4 directions times 2 radii give 8 points. They
    // come direction by direction with the inner radius first, so indices 0 and 1 lie at distances
    // 1 and 2 on one ray, and index 2 starts the next ray.
    z0.sampleDisc(Point3(1, 1, 0), out, 4, 2, 2);
    ASSERT_EQ(out.size(), 8);
    EXPECT_NEAR(out.getPoint(0).distance(Point3(1, 1, 0)), 1, 1e-12);
    EXPECT_NEAR(out.getPoint(1).distance(Point3(1, 1, 0)), 2, 1e-12);
    EXPECT_NEAR(out.getPoint(2).distance(Point3(1, 1, 0)), 1, 1e-12);
    const Vector3 e0(Point3(1, 1, 0), out.getPoint(0)), e1(Point3(1, 1, 0), out.getPoint(2));
    EXPECT_NEAR(e0.dot(e1), 0, 1e-12);
    // A cross product of +1 along the normal means the second ray is a quarter turn
    // counterclockwise from the first.
    EXPECT_NEAR(e0.cross(e1).z, 1, 1e-12);
    for (int i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out.getPoint(i).z, 0, 1e-12);

    PointVector span;
    // The first point is the projection of (2, 3, 4) onto the plane. The other two leave it at
    // right angles, with 5 as the distance.
    z0.getSpanningPoints(Point3(2, 3, 4), span, 5);
    ASSERT_EQ(span.size(), 3);
    expectNear(span.getPoint(0), Triplet(2, 3, 0));
    EXPECT_NEAR(span.getPoint(1).distance(span.getPoint(0)), 5, 1e-12);
    EXPECT_NEAR(Vector3(span.getPoint(0), span.getPoint(1)).dot(Vector3(span.getPoint(0), span.getPoint(2))),
                0, 1e-12);
}

TEST(Plane4, CramerSolve)
{
    XYZ out{9, 9, 9};
    solveCramer(XYZ{1, 0, 0}, XYZ{0, 2, 0}, XYZ{0, 0, 4}, XYZ{1, 2, 4}, out);
    expectNear(Triplet(out), Triplet(1, 1, 1));
    // Two of the vectors are parallel, so the determinant is 0; the output is then set to zeros
    // instead of keeping its old values.
    solveCramer(XYZ{1, 0, 0}, XYZ{2, 0, 0}, XYZ{0, 0, 4}, XYZ{1, 2, 4}, out);
    expectNear(Triplet(out), Triplet(0, 0, 0));
}
