/*
 * Pins down the arithmetic and the edge cases of the coordinate types: indexing, tolerant and
 * exact comparison, angles, rotations, normalisation and text. Each test builds small values by
 * hand and shares no state with the others, so they can run in any order. Points, vectors and
 * oriented points all go to expectNear as Triplets, which compares x, y and z to 1e-12. EXPECT_EQ
 * is used instead where a result has to be exact.
 */
#include "TripletChecks.h"
#include "geometry/vocabulary/OrientedPoint3.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

using namespace KTV;
using KTV::test::expectNear;

TEST(Triplet, IndexZeroAndOneSelectXAndYEveryOtherIndexSelectsZ)
{
    Triplet t(1, 2, 3);
    EXPECT_EQ(t[0], 1);
    EXPECT_EQ(t[1], 2);
    // An index outside 0 to 2 is not an error: it reads z, and the write through -7 below lands in
    // z as well.
    for (int i : {2, 3, -1, 100})
        EXPECT_EQ(t[i], 3) << i;
    t[-7] = 9;
    EXPECT_EQ(t.z, 9);
}

TEST(Triplet, EqualityNeedsEveryComponentStrictlyWithinTolerance)
{
    struct Case
    {
        Triplet a, b;
        bool equal;
    };
    // The limit is strict and applies to each component by itself. A difference of exactly 1e-6 is
    // already unequal, while 0.9e-6 on all three axes is equal although the points lie about
    // 1.56e-6 apart.
    const Case cases[] = {
        {Triplet(0, 0, 0), Triplet(1e-6, 0, 0), false},
        {Triplet(0, 0, 0), Triplet(0, 0, -1e-6), false},
        {Triplet(1, 1, 1), Triplet(1 + 0.9e-6, 1 - 0.9e-6, 1 + 0.9e-6), true},
        {Triplet(5, 5, 5), Triplet(5, 5, 5), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(Triplet, DiffersExactlySeesAnyDifferenceAndNaN)
{
    // 1e-300 is far below the tolerance of operator==, so only the exact comparison can see it.
    EXPECT_TRUE(differsExactly(Triplet(0, 0, 0), Triplet(0, 1e-300, 0)));
    EXPECT_FALSE(differsExactly(Triplet(1, 2, 3), Triplet(1, 2, 3)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself, so a triplet holding one differs from an identical triplet.
    EXPECT_TRUE(differsExactly(Triplet(nan, 0, 0), Triplet(nan, 0, 0)));
}

TEST(Triplet, AssignmentsReturnCopiesNotReferences)
{
    Triplet a(1, 2, 3);
    Triplet r = (a = Triplet(4, 5, 6));
    r.x = 100;
    EXPECT_EQ(a.x, 4);
    Triplet s = (a += Triplet(1, 1, 1));
    s.y = -1;
    EXPECT_EQ(a.y, 6);
    // a is (5, 6, 7) by now, so doubling it leaves z at 14.
    Triplet m = (a *= 2);
    m.z = 0;
    EXPECT_EQ(a.z, 14);
    Vector3 v(1, 0, 0);
    Vector3 w = (v = Vector3(0, 1, 0));
    w.y = 5;
    EXPECT_EQ(v.y, 1);
}

TEST(Triplet, ScalingAVectorKeepsItAVector)
{
    const Vector3 v(1, 2, 3);
    auto a = v * 2.0;
    auto b = 2.0 * v;
    auto c = -v;
    // The result types are checked while compiling, so a changed return type stops the build.
    static_assert(std::is_same<decltype(a), Vector3>::value, "v * s is a Vector3");
    static_assert(std::is_same<decltype(b), Vector3>::value, "s * v is a Vector3");
    static_assert(std::is_same<decltype(c), Vector3>::value, "-v is a Vector3");
    auto p = Point3(1, 2, 3) * 2.0;
    static_assert(std::is_same<decltype(p), Triplet>::value, "p * s is a Triplet");
    expectNear(a, Triplet(2, 4, 6));
    expectNear(c, Triplet(-1, -2, -3));
}

TEST(Triplet, CrossDotDistanceAndBounds)
{
    const Vector3 x(1, 0, 0), y(0, 1, 0);
    expectNear(x.cross(y), Triplet(0, 0, 1));
    expectNear(cross(y, x), Triplet(0, 0, -1));
    // Worked out: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    expectNear(cross(Triplet(1, 2, 3), Triplet(4, 5, 6)), Triplet(-3, 6, -3));
    EXPECT_EQ(dot(Triplet(1, 2, 3), Triplet(4, 5, 6)), 32);
    EXPECT_EQ(distance(Triplet(0, 0, 0), Triplet(3, 4, 12)), 13);
    EXPECT_EQ(Triplet(0, 0, 0).distanceSquared(Triplet(3, 4, 12)), 169);
    // The bounds are widened in place, so their starting values count as a point too. The first
    // call gives (-1, 0, 0) to (0, 5, 0), the second stretches that to (-1, -3, 0) and (2, 5, 1).
    Triplet lo(0, 0, 0), hi(0, 0, 0);
    Triplet(-1, 5, 0).updateBounds(lo, hi);
    Triplet(2, -3, 1).updateBounds(lo, hi);
    expectNear(lo, Triplet(-1, -3, 0));
    expectNear(hi, Triplet(2, 5, 1));
}

TEST(Vector3, TwoPointConstructorGivesToMinusFrom)
{
    expectNear(Vector3(Point3(1, 1, 1), Point3(2, 3, 4)), Triplet(1, 2, 3));
}

TEST(Vector3, AnglesInDegreesWithToleranceBands)
{
    struct Case
    {
        Vector3 a, b;
        double expected;
    };
    // The first pair is about 0.0057 degrees apart and still has to give 0, so nearly parallel
    // vectors snap to it. A zero vector has no direction and gives 0 rather than NaN.
    const Case cases[] = {
        {Vector3(1, 0, 0), Vector3(1, 1e-4, 0), 0.0}, {Vector3(1, 0, 0), Vector3(-1, 0, 0), 180.0},
        {Vector3(1, 0, 0), Vector3(0, 1, 0), 90.0},   {Vector3(1, 0, 0), Vector3(1, 1, 0), 45.0},
        {Vector3(0, 0, 0), Vector3(1, 0, 0), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.a.angle(c.b), c.expected, 1e-12);
    EXPECT_EQ(Vector3(1, 0, 0).angle(Vector3(-1, 0, 0)), 180.0);
    EXPECT_EQ(Vector3(1, 0, 0).angle(Vector3(0, 1, 0)), 90.0);
}

TEST(Vector3, AngleXYIsCounterClockwiseAndIgnoresZ)
{
    EXPECT_NEAR(Vector3(1, 0, 5).angleXY(Vector3(0, 1, -3)), 90.0, 1e-9);
    // The clockwise quarter turn from y to x comes out as 270, not -90.
    EXPECT_NEAR(Vector3(0, 1, 0).angleXY(Vector3(1, 0, 0)), 270.0, 1e-9);
    EXPECT_NEAR(Vector3(1, 1, 0).angleXY(Vector3(1, 1, 0)), 0.0, 1e-5);
    // Equal directions can give a cosine that rounds to just above 1, for which acos returns NaN.
    EXPECT_FALSE(std::isnan(Vector3(0.3, 0.7, 0).angleXY(Vector3(0.3, 0.7, 0))));
}

TEST(Vector3, SignedAngleSignFollowsAxis)
{
    EXPECT_NEAR(Vector3(1, 0, 0).signedAngle(Vector3(0, 1, 0), Vector3(0, 0, 1)), 90.0, 1e-12);
    EXPECT_NEAR(Vector3(1, 0, 0).signedAngle(Vector3(0, 1, 0), Vector3(0, 0, -1)), -90.0, 1e-12);
    // Opposite vectors have a zero cross product, so the axis cannot choose a sign: the result is
    // +180 even about the axis that made the quarter turn negative.
    EXPECT_NEAR(Vector3(1, 0, 0).signedAngle(Vector3(-1, 0, 0), Vector3(0, 0, -1)), 180.0, 1e-12);
}

TEST(Vector3, RotationsAreRightHandedAndIgnoreAxisLength)
{
    expectNear(Vector3(1, 0, 0).rotateAboutAxis(Vector3(0, 0, 2), M_PI / 2), Triplet(0, 1, 0));
    // rotate returns a unit vector, whereas rotateAboutAxis on the next line keeps the length of
    // 3.
    expectNear(Vector3(3, 0, 0).rotate(Vector3(0, 0, 2), M_PI / 2), Triplet(0, 1, 0));
    expectNear(Vector3(3, 0, 0).rotateAboutAxis(Vector3(0, 0, 2), M_PI / 2), Triplet(0, 3, 0));
    expectNear(Vector3(0, 0, 1).rotateAboutAxis(Vector3(1, 0, 0), M_PI / 2), Triplet(0, -1, 0));
    // A zero axis defines no rotation and leaves the vector as it was.
    expectNear(Vector3(1, 2, 3).rotateAboutAxis(Vector3(0, 0, 0), 1.0), Triplet(1, 2, 3));
}

TEST(Vector3, NormalisationAndPerpendicularComponent)
{
    Vector3 v(3, 0, 4);
    // normalize changes v itself and also returns the result; the length is 5, hence 3/5 and 4/5.
    Vector3 r = v.normalize();
    expectNear(v, Triplet(0.6, 0, 0.8));
    expectNear(r, v);
    Vector3 zero(0, 0, 0);
    zero.normalize();
    expectNear(zero, Triplet(0, 0, 0));
    expectNear(normalize(Point3(0, 0, 2)), Triplet(0, 0, 1));
    // The part of (1, 1, 0) along x is removed, whatever the length of the reference vector; a
    // zero reference removes nothing.
    expectNear(Vector3(1, 1, 0).getPerpendicularComponent(Vector3(2, 0, 0)), Triplet(0, 1, 0));
    expectNear(Vector3(1, 1, 0).getPerpendicularComponent(Vector3(0, 0, 0)), Triplet(1, 1, 0));
}

TEST(Point3, InterpolateAndProjectOntoPlane)
{
    expectNear(Point3(0, 0, 0).interpolate(0.25, Point3(4, 8, 0)), Triplet(1, 2, 0));
    expectNear(Point3(1, 2, 5).projectOntoPlane(Point3(0, 0, 1), Vector3(0, 0, 1)), Triplet(1, 2, 1));
    Point3 p;
    Point3 q = (p = XYZ{1, 2, 3});
    expectNear(q, Triplet(1, 2, 3));
    const double raw[3] = {4, 5, 6};
    expectNear(Point3(raw), Triplet(4, 5, 6));
}

TEST(Triplet, TextIsThreeBlankSeparatedNumbers)
{
    std::ostringstream os;
    os << Triplet(1.5, -2, 3);
    EXPECT_EQ(os.str(), "1.5 -2 3");
    std::istringstream is("4 5 6 7 x");
    Triplet t;
    is >> t;
    // The second read takes 7 and then fails on "x". The failed extraction stores 0 in y; z is
    // never reached, so its 0 shows that the old 6 is not kept.
    expectNear(t, Triplet(4, 5, 6));
    is >> t;
    EXPECT_TRUE(is.fail());
    EXPECT_EQ(t.x, 7);
    EXPECT_EQ(t.y, 0);
    EXPECT_EQ(t.z, 0);
}

TEST(OrientedPoint3, CarriesPointAndDirection)
{
    OrientedPoint3 o(Point3(1, 2, 3), Vector3(0, 0, 1));
    OrientedPoint3 c(o);
    expectNear(c, Triplet(1, 2, 3));
    expectNear(c.direction, Triplet(0, 0, 1));
}

TEST(Triplet, IsZeroOnlyWhenEveryComponentIsExactlyZero)
{
    // There is no tolerance here: 1e-300 is not zero. Negative zero compares equal to 0 and counts
    // as zero, while NaN compares equal to nothing and does not.
    const struct
    {
        Triplet value;
        bool zero;
    } cases[] = {
        {Triplet(0, 0, 0), true},       {Triplet(-0.0, 0, -0.0), true}, {Triplet(1e-300, 0, 0), false},
        {Triplet(0, -1e-12, 0), false}, {Triplet(0, 0, 5), false},      {Triplet(std::nan(""), 0, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.isZero(), c.zero) << c.value.x << ' ' << c.value.y << ' ' << c.value.z;
    EXPECT_TRUE(Point3().isZero());
    EXPECT_FALSE(Vector3(0, 1, 0).isZero());
}
