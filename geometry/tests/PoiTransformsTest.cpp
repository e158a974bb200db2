/*
 * Checks how two offsets, two tilt angles and a hex rotation are turned into a 4 x 4 transform,
 * and how the decomposition gets them back from a pair of transforms. Angles are in degrees, and
 * 90 is the neutral value for both tilts. The export tests then follow the axis and origin through
 * a fixed quarter turn about x into a second frame. Transforms are stored as 16 numbers row by
 * row, with the translation in elements 3, 7 and 11.
 */
#include "geometry/transforms/PoiTransforms.h"
#include "TranslationRecord.h"
#include "TripletChecks.h"
#include "geometry/transforms/CodedPoiParameters.h"
#include "geometry/transforms/PoiParameters.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace KTV;
using KTV::test::expectNear;
using KTV::test::identityRecord;

namespace
{
// Compares the 16 elements one by one with an absolute tolerance and prints the index of a
// mismatch.
void expectTransformerNear(const Transformer& a, const Transformer& b, double tol = 1e-12)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], tol) << i;
}
} // namespace

TEST(PoiTransforms, NeutralAnglesGiveIdentityAndOffsetsAlongAxes)
{
    Transformer t;
    makePoiTransform(0, 0, 90, 90, t);
    expectTransformerNear(t, identityRecord());
    makePoiTransform(2, 3, 90, 90, t);
    Transformer shift = identityRecord();
    // The offsets are crossed over: the first one, 2, goes along z into element 11 and the second
    // one, 3, along x into element 3. The y element stays 0.
    shift.m[3] = 3;
    shift.m[11] = 2;
    expectTransformerNear(t, shift);
}

TEST(PoiTransforms, TiltsTurnTheInsertionAxis)
{
    const double d = M_PI / 180;
    Transformer t;
    // The first tilt of 100 is 10 more than neutral and turns the frame by 10 degrees about x. The
    // x axis stays put while y leans towards -z.
    makePoiTransform(0, 0, 100, 90, t);
    Vector3 x, y, z;
    XForm(t).getAxes(x, y, z);
    expectNear(x, Triplet(1, 0, 0));
    expectNear(y, Triplet(0, std::cos(10 * d), -std::sin(10 * d)));
    expectNear(z, Triplet(0, std::sin(10 * d), std::cos(10 * d)));

    // Both tilts: the axes come out orthonormal and the offsets follow the rotated axes.
    makePoiTransform(1.5, -2, 75, 110, t);
    const XForm f(t);
    f.getAxes(x, y, z);
    EXPECT_NEAR(x.dot(z), 0, 1e-12);
    EXPECT_NEAR(x.dot(y), 0, 1e-12);
    EXPECT_NEAR(y.dot(z), 0, 1e-12);
    EXPECT_NEAR(x.length(), 1, 1e-12);
    EXPECT_NEAR(z.length(), 1, 1e-12);
    // The offsets are applied along the tilted axes, not the fixed ones: the second offset times x
    // plus the first times z.
    expectNear(f.getTranslation(), Vector3(x * -2.0 + z * 1.5));
}

TEST(PoiTransforms, HexRotationAndComposition)
{
    Transformer plain, rotated;
    makePoiTransform(0, 0, 90, 90, plain);
    makePoiTransformRotated(0, 0, 90, 90, 90, rotated);
    // The hex rotation turns about the frame's y axis, so 90 degrees take x to -z.
    expectNear(XForm(rotated).rotate(Vector3(1, 0, 0)), Triplet(0, 0, -1));

    Transformer viaTimes;
    makePoiTransformRotated(1, 2, 80, 95, 30, rotated);
    makePoiTransformTimes(identityRecord(), 1, 2, 80, 95, 30, viaTimes);
    expectTransformerNear(viaTimes, rotated);

    Transformer base = identityRecord();
    base.m[3] = 5;
    // A base that shifts x by 5 makes the order of the factors visible: applied in the other
    // order, the shift would itself be turned by the rotation and the translation would differ.
    makePoiTransformTimes(base, 1, 2, 80, 95, 30, viaTimes);
    Transformer expected;
    expected.multiply(base, rotated);
    expectTransformerNear(viaTimes, expected);
}

TEST(PoiTransforms, DecomposeOfNeutralTransform)
{
    Transformer b;
    makePoiTransformRotated(0, 0, 90, 90, 0, b);
    // The angles are inputs as well as outputs. alpha is expected back at its incoming 90 although
    // b was built with a hex rotation of 0, whereas the height of 7 must be overwritten with 0.
    double offsetA = 0, offsetB = 0, height = 7, theta = 90, phi = 90, alpha = 90;
    decomposePoiTransform(identityRecord(), b, offsetA, offsetB, height, theta, phi, alpha);
    EXPECT_NEAR(theta, 90, 1e-9);
    EXPECT_NEAR(phi, 90, 1e-9);
    EXPECT_NEAR(alpha, 90, 1e-9);
    EXPECT_NEAR(offsetA, 0, 1e-12);
    EXPECT_NEAR(offsetB, 0, 1e-12);
    EXPECT_NEAR(height, 0, 1e-12);
}

TEST(PoiTransforms, DecomposeReadsHeightAlongTheAxis)
{
    Transformer b = identityRecord();
    b.m[7] = -4; // B sits 4 below A along A's y axis
    double offsetA = 0, offsetB = 0, height = 0, theta = 90, phi = 90, alpha = 0;
    // The height counts positive towards -y, so the element -4 reads as 4.
    decomposePoiTransform(identityRecord(), b, offsetA, offsetB, height, theta, phi, alpha);
    EXPECT_NEAR(height, 4, 1e-12);
    EXPECT_NEAR(theta, 90, 1e-9);
    EXPECT_NEAR(phi, 90, 1e-9);
}

TEST(PoiTransforms, SingularReferenceThrows)
{
    double a = 0, b = 0, h = 0, t = 90, p = 90, r = 90;
    // The reference has to be invertible. A default-constructed Transformer makes the call throw
    // matrix_error, which is why the other tests pass identityRecord().
    EXPECT_THROW(decomposePoiTransform(Transformer(), identityRecord(), a, b, h, t, p, r), matrix_error);
}

TEST(PoiParameters, AxisAndOriginTurnedAboutX)
{
    Vector3 axis;
    Transformer rotation;
    Point3 origin(9, 9, 9);
    PoiParameters(0, 0, 90, 90, 0).computeAxis(axis, rotation, &origin);
    expectNear(axis, Triplet(0, 0, 1), 1e-15);
    expectNear(origin, Triplet(0, 0, 0));
    // The offsets 2 and 3 first give the translation (3, 0, 2). The quarter turn about x maps (x,
    // y, z) to (x, z, -y), which makes it (3, 2, 0). By the same rule the neutral axis (0, 0, 1)
    // is the image of (0, -1, 0).
    PoiParameters(2, 3, 90, 90, 0).computeAxis(axis, rotation, &origin);
    expectNear(origin, Triplet(3, 2, 0), 1e-15);
    expectNear(axis, Triplet(0, 0, 1), 1e-15);
    Transformer other;
    // The rotation does not depend on the parameters, so quite different tilts must give exactly
    // the same matrix. The origin may be left out by passing a null pointer.
    PoiParameters(1, 2, 70, 100, 45).computeAxis(axis, other, nullptr);
    EXPECT_TRUE(other == rotation);
    expectNear(XForm(rotation).rotate(Vector3(1, 2, 3)), Triplet(1, 3, -2), 1e-15);

    const CodedPoiParameters coded(1, 2, 3, 4, 5, 7);
    // The last constructor argument is the code and the fifth is alpha; step and accumulated are
    // not passed in and start at 0.
    EXPECT_EQ(coded.code, 7.0);
    EXPECT_EQ(coded.step, 0.0);
    EXPECT_EQ(coded.accumulated, 0.0);
    EXPECT_EQ(coded.alpha, 5.0);
}

TEST(PoiTransforms, DecomposeRecoversSingleTiltsAndHexRotation)
{
    struct Case
    {
        double theta, phi, alpha;
        double expectedAlpha;
    };
    // A hex rotation of 0 comes back as 360 in the tilted rows, the same orientation, so callers
    // must not compare it with 0 directly. The rotations 30 and 200 come back unchanged. Each row
    // has at most one angle away from neutral.
    const Case cases[] = {
        {100, 90, 0, 360}, {90, 80, 0, 360}, {75, 90, 0, 360}, {90, 90, 30, 30}, {90, 90, 200, 200},
    };
    for (const Case& c : cases)
    {
        Transformer b;
        makePoiTransformRotated(0, 0, c.theta, c.phi, c.alpha, b);
        // The angles start from neutral again for each row, because the decomposition reads them
        // as well as writing them.
        double offsetA = 0, offsetB = 0, height = 0, theta = 90, phi = 90, alpha = 0;
        decomposePoiTransform(identityRecord(), b, offsetA, offsetB, height, theta, phi, alpha);
        EXPECT_NEAR(theta, c.theta, 1e-9);
        EXPECT_NEAR(phi, c.phi, 1e-9);
        EXPECT_NEAR(alpha, c.expectedAlpha, 1e-9);
        EXPECT_NEAR(height, 0, 1e-12);
    }
}

TEST(PoiTransforms, ExportOrientationTurnsTheInsertionAxisIntoTheExportFrame)
{
    const double pi = std::acos(-1.0);
    // The expected tilt is how far the one changed angle lies from 90: 80 gives 10 degrees and 75
    // gives 15. Turning the hex by 40 leaves the axis where it was.
    const struct
    {
        const char* name;
        double centerFl, centerMd, angleFl, angleMd, hex;
        double tiltDegrees; // angle of the axis from (0, 0, 1)
        Point3 origin;
    } cases[] = {
        {"neutral", 0, 0, 90, 90, 0, 0.0, Point3(0, 0, 0)},
        {"centre offsets", 2, 3, 90, 90, 0, 0.0, Point3(3, 2, 0)},
        {"hex rotation keeps the axis", 0, 0, 90, 90, 40, 0.0, Point3(0, 0, 0)},
        {"facial-lingual tilt", 0, 0, 80, 90, 0, 10.0, Point3(0, 0, 0)},
        {"mesial-distal tilt", 0, 0, 90, 75, 0, 15.0, Point3(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3 axis;
        Transformer rotation;
        // Starting at (-1, -1, -1), which no row expects, shows that the origin is really written.
        Point3 origin(-1, -1, -1);
        computeExportOrientation(c.centerFl, c.centerMd, c.angleFl, c.angleMd, c.hex, axis, rotation,
                                 &origin);

        // The rotation maps (x, y, z) to (x, z, -y).
        const Point3 mapped = transformPoint(rotation.m, Point3(1, 2, 3));
        EXPECT_NEAR(mapped.x, 1, 1e-12);
        EXPECT_NEAR(mapped.y, 3, 1e-12);
        EXPECT_NEAR(mapped.z, -2, 1e-12);
        EXPECT_EQ(rotation.m[15], 1.0);

        EXPECT_NEAR(axis.length(), 1.0, 1e-12);
        // Rounding can push axis.z slightly above 1, where acos would return NaN, so it is capped
        // at 1 first.
        EXPECT_NEAR(std::acos(std::min(1.0, axis.z)) * 180.0 / pi, c.tiltDegrees, 1e-9);
        EXPECT_LT(origin.distance(c.origin), 1e-12);

        Vector3 again;
        Transformer rotationAgain;
        computeExportOrientation(c.centerFl, c.centerMd, c.angleFl, c.angleMd, c.hex, again, rotationAgain);
        EXPECT_LT(again.distance(axis), 1e-15) << "the origin is optional";
    }
}
