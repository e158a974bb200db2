/*
 * Checks quaternion rotation against known answers and against two other routes, the axis triple
 * and rotation about an axis, then the signed angle between two lines and points on a planar
 * circle. Quaternions are set from an axis and degrees and rotate a Triplet in place, so each
 * expected value is worked out from an untouched copy or before the call.
 */
#include "geometry/transforms/Quaternion.h"
#include "TripletChecks.h"
#include "geometry/curves/PlanarCircle.h"
#include "geometry/vocabulary/VectorTriple.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace KTV;
using KTV::test::expectNear;

TEST(Quaternion, AxisAngleInDegreesRotatesRightHanded)
{
    Quaternion q;
    // The axis has length 2, yet z must come out as sin 45° = sqrt(0.5), so setAxisAngle has to
    // normalise the axis and halve the angle.
    q.setAxisAngle(90, Vector3(0, 0, 2));
    EXPECT_NEAR(q.x, 0, 1e-15);
    EXPECT_NEAR(q.z, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(q.w, std::sqrt(0.5), 1e-15);
    Triplet p(1, 0, 0);
    EXPECT_EQ(q.rotate(p), 0);
    expectNear(p, Triplet(0, 1, 0));
}

TEST(Quaternion, FullTurnAndIdentity)
{
    Quaternion q;
    q.setAxisAngle(360, Vector3(1, 2, 3));
    // Half of 360 degrees gives w = cos 180° = -1, the opposite sign to the identity's w = 1,
    // though both leave points in place.
    EXPECT_NEAR(q.w, -1, 1e-15);
    Triplet p(4, 5, 6);
    q.rotate(p);
    expectNear(p, Triplet(4, 5, 6), 1e-12);
    const AxisTriple m = Quaternion(0, 0, 0, 1).toAxisTriple();
    expectNear(m.r0, Triplet(1, 0, 0), 0);
    expectNear(m.r1, Triplet(0, 1, 0), 0);
    expectNear(m.r2, Triplet(0, 0, 1), 0);
}

TEST(Quaternion, ScaledQuaternionRotatesLikeUnitOne)
{
    Quaternion q;
    q.setAxisAngle(37, Vector3(1, -1, 2));
    const Quaternion k(3 * q.x, 3 * q.y, 3 * q.z, 3 * q.w);
    Triplet a(1, 2, 3), b(1, 2, 3);
    q.rotate(a);
    k.rotate(b);
    expectNear(a, b, 1e-12);
    const AxisTriple scaled = k.toAxisTriple();
    // Unlike rotate, toAxisTriple does not divide out the quaternion's scale, so a pure rotation
    // matrix needs a unit quaternion.
    EXPECT_GT(std::fabs(Vector3(scaled.r0).length() - 1.0), 0.5);
    const Quaternion inv = k.inverse();
    // The inverse is the conjugate over the squared length: 3w / 9 = w / 3.
    EXPECT_NEAR(inv.w, q.w / 3, 1e-15);
    EXPECT_NEAR(inv.x, -q.x / 3, 1e-15);
}

TEST(Quaternion, MatrixAgreesWithRotationAndRodrigues)
{
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> d(-1, 1);
    for (int i = 0; i < 20; ++i)
    {
        const Vector3 axis(d(rng), d(rng), d(rng));
        const double degrees = 180 * d(rng);
        Quaternion q;
        q.setAxisAngle(degrees, axis);
        Triplet p(d(rng), d(rng), d(rng));
        const Vector3 expected = Vector3(p).rotateAboutAxis(axis, degrees * M_PI / 180);
        // The matrix product comes first because rotate overwrites p.
        const Triplet viaMatrix = q.toAxisTriple() * p;
        q.rotate(p);
        expectNear(p, expected, 1e-12);
        expectNear(viaMatrix, expected, 1e-12);
    }
}

TEST(VectorTriple, SignedLineAngle)
{
    struct Case
    {
        Vector3 a, b, r;
        double expected;
    };
    const Case cases[] = {
        {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), M_PI / 2},
        {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -1), -M_PI / 2},
        {Vector3(-1, 0, 0), Vector3(1, 1, 0), Vector3(0, 0, 1), M_PI / 4},
        {Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(0, 0, 1), 0},
        {Vector3(1, 0, 0), Vector3(-2, 0, 0), Vector3(0, 0, 1), 0},
        {Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(1, 0, 0), M_PI / 4},
    };
    for (const Case& c : cases)
    {
        VectorTriple t(c.a, c.b, c.r);
        // 99 matches no case, so the check on out proves it was written.
        double out = 99;
        EXPECT_NEAR(t.signedLineAngle(&out), c.expected, 1e-15);
        EXPECT_NEAR(out, c.expected, 1e-15);
    }
    VectorTriple flipped(Vector3(-1, 0, 0), Vector3(1, 1, 0), Vector3(0, 0, 1));
    flipped.signedLineAngle();
    EXPECT_EQ(flipped.a[0], 1);
}

TEST(PlanarCircle, PointAtAngle)
{
    const PlanarCircle c({1, 2}, 3);
    const auto p = c.pointAt(0);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 2);
    const auto q = c.pointAt(M_PI / 2);
    EXPECT_NEAR(q.x, 1, 1e-15);
    EXPECT_NEAR(q.y, 5, 1e-15);
}
