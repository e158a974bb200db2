/*
 * Checks measurements over point lists (ranges, extents, centres, extreme indices) and the helpers
 * that move points and build, blend and straighten coordinate frames. A frame appears in two
 * forms: a stored 16-number transform, or three points giving its origin and a point along each of
 * its x and y axes. Several helpers signal bad input by a return value or an empty list, and the
 * tests pin those results too.
 */
#include "geometry/vocabulary/PointListMeasures.h"
#include "TranslationRecord.h"
#include "TripletChecks.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/BoundingBox.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KTV;
using KTV::test::expectNear;
using KTV::test::identityRecord;

TEST(PointListMeasures, RangesExtentsCentresAndExtremes)
{
    const std::vector<Point3> pts{Point3(1, 5, 0), Point3(-2, 7, 3)};
    double lo = 0, hi = 0;
    EXPECT_EQ(getRange(pts, 1, &lo, &hi), 2);
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 7);
    // Axis 9 does not exist and is treated as z, so the range is 0 to 3.
    getRange(pts, 9, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 3);
    const std::vector<Point3> span{Point3(-3, 0, 0), Point3(2, 0, 0)};
    // The points reach 3 to the negative side and 2 to the positive side. A last argument of -1
    // picks the 2, while 0 and 5 both yield the larger 3.
    EXPECT_EQ(getAbsExtent(span, 0, -1), 2);
    EXPECT_EQ(getAbsExtent(span, 0, 0), 3);
    EXPECT_EQ(getAbsExtent(span, 0, 5), 3);
    expectNear(getBoundingBoxCenter(pts), Triplet(-0.5, 6, 1.5));
    Point3 low, high;
    getBounds(pts, 0.5, low, high);
    expectNear(low, Triplet(-2.5, 4.5, -0.5));
    expectNear(high, Triplet(1.5, 7.5, 3.5));
    // Only x and z are centred here; y comes out as 5, not the middle value 6 that the box centre
    // has.
    expectNear(getCenterXZ(pts), Triplet(-0.5, 5, 1.5));
    // The distance from the y axis ignores y: (3, 100, 4) is 5 away.
    EXPECT_DOUBLE_EQ(getMaxRadiusXZ({Point3(1, 0, 1), Point3(3, 100, 4), Point3(-2, -7, 0)}), 5.0);
    const std::vector<Point3> zs{Point3(0, 0, 1), Point3(0, 0, 4), Point3(0, 0, 4), Point3(0, 0, 2),
                                 Point3(0, 0, 1)};
    // Among equal values the first index wins: z = 4 stands at 1 and 2, and z = 1 at 0 and 4.
    EXPECT_EQ(indexOfMaxZ(zs), 1);
    EXPECT_EQ(indexOfMinZ(zs), 0);
    BoundingBox box;
    box.minY = -4;
    box.maxY = 3;
    // The extent is the larger magnitude of the two bounds, here |-4| over 3. Index 3 names no
    // axis and yields 0.
    EXPECT_EQ(box.getAbsExtent(1), 4);
    EXPECT_EQ(box.getAbsExtent(3), 0);
}

TEST(PointTransforms, StoredTransformsOnPointsAndVectors)
{
    const XForm f(0, 0, M_PI / 2, Vector3(1, 2, 3), Vector3(1, 1, 1));
    Transformer t;
    f.toTransformer(t);
    expectNear(transformPoint(t.m, Point3(1, 0, 0)), f.transformPoint(Point3(1, 0, 0)));
    // A vector is turned but not shifted, so the translation (1, 2, 3) does not show in the
    // result.
    expectNear(transformVector(t, Vector3(1, 0, 0)), Triplet(0, 1, 0));
    std::vector<Point3> pts{Point3(1, 0, 0), Point3(0, 1, 0)};
    std::vector<Point3> out;
    transformPoints(t, pts, out);
    ASSERT_EQ(out.size(), 2u);
    expectNear(out[1], Triplet(0, 2, 3));
    // Without an output list the points are overwritten in place: (1, 0, 0) turns to (0, 1, 0) and
    // is shifted to (1, 3, 3).
    transformPoints(t, pts);
    expectNear(pts[0], Triplet(1, 3, 3));
    expectNear(pts[1], Triplet(0, 2, 3));
}

TEST(PointTransforms, FrameFromAxis)
{
    Transformer out;
    // The axis of length 5 is normalized and becomes the frame's z axis. Since it already points
    // along z, the rotation part is the identity and only the translation differs from it.
    EXPECT_EQ(frameFromAxis(Point3(1, 2, 3), Vector3(0, 0, 5), &out, nullptr), 0);
    Transformer expected = identityRecord();
    expected.m[3] = 1;
    expected.m[7] = 2;
    expected.m[11] = 3;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(out.m[i], expected.m[i], 1e-15) << i;

    EXPECT_EQ(frameFromAxis(Point3(), Vector3(1, 0, 0), &out, nullptr), 0);
    XForm f(out);
    Vector3 x, y, z;
    f.getAxes(x, y, z);
    // With z along (1, 0, 0) and y kept at (0, 1, 0), x must be y cross z = (0, 0, -1) for a
    // right-handed frame.
    expectNear(x, Triplet(0, 0, -1));
    expectNear(y, Triplet(0, 1, 0));
    expectNear(z, Triplet(1, 0, 0));

    // A reference frame turned by 90 degrees about z supplies the x axis.
    Transformer ref;
    XForm(0, 0, M_PI / 2, Vector3(), Vector3(1, 1, 1)).toTransformer(ref);
    frameFromAxis(Point3(), Vector3(0, 0, 1), &out, &ref);
    XForm(out).getAxes(x, y, z);
    expectNear(x, Triplet(0, 1, 0));

    Transformer untouched = ref;
    // A zero axis has no direction: the call returns -1 and leaves the output as it was.
    EXPECT_EQ(frameFromAxis(Point3(), Vector3(0, 0, 0), &untouched, nullptr), -1);
    EXPECT_TRUE(untouched == ref);
}

TEST(PointTransforms, BlendFrames)
{
    const std::vector<Point3> a{Point3(0, 0, 0), Point3(2, 0, 0), Point3(0, 3, 0)};
    const std::vector<Point3> b{Point3(10, 0, 0), Point3(10, 5, 0), Point3(9, 0, 0)};
    // Weight 1 selects the first frame alone. Its axis points at distances 2 and 3 come back at
    // distance 1, because the axes are normalized.
    const std::vector<Point3> one = blendFrames(a, b, 1.0);
    ASSERT_EQ(one.size(), 3u);
    expectNear(one[0], Triplet(0, 0, 0));
    expectNear(one[1], Triplet(1, 0, 0));
    expectNear(one[2], Triplet(0, 1, 0));
    const std::vector<Point3> half = blendFrames(a, b, 0.5);
    expectNear(half[0], Triplet(5, 0, 0));
    // Halfway between the x axes (1, 0, 0) and (0, 1, 0) lies the 45 degree direction, again with
    // unit length.
    expectNear(half[1], Point3(5, 0, 0) + Vector3(std::sqrt(0.5), std::sqrt(0.5), 0));
    EXPECT_TRUE(blendFrames({Point3(), Point3()}, b, 0.5).empty());
}

TEST(PointTransforms, OrthogonalizeTurnsBothSymmetrically)
{
    const double r = M_PI / 180;
    Vector3 a(1, 0, 0), b(1, 1, 0);
    // The vectors are 45 degrees apart, 45 short of a right angle. Each takes half of that, so
    // they end at -22.5 and 67.5 degrees.
    orthogonalize(a, b);
    expectNear(a, Triplet(std::cos(-22.5 * r), std::sin(-22.5 * r), 0));
    expectNear(b, Triplet(std::cos(67.5 * r), std::sin(67.5 * r), 0));
    Vector3 c(3, 0, 0), d(0, 0, 2);
    orthogonalize(c, d);
    expectNear(c, Triplet(1, 0, 0));
    expectNear(d, Triplet(0, 0, 1));
    Vector3 e(2, 0, 0), f(4, 0, 0);
    // Parallel vectors span no plane to turn in; both are normalized but stay parallel, so the
    // result is not perpendicular for such input.
    orthogonalize(e, f);
    expectNear(e, Triplet(1, 0, 0));
    expectNear(f, Triplet(1, 0, 0));

    XYZ g{1, 0, 0}, h{1, 1, 0};
    orthogonalizeXYZ(g, h);
    expectNear(Triplet(g), Triplet(std::cos(-22.5 * r), std::sin(-22.5 * r), 0));
    expectNear(Triplet(h), Triplet(std::cos(67.5 * r), std::sin(67.5 * r), 0));
    // At 135 degrees the vectors must be turned towards each other instead of apart.
    XYZ obtuseA{1, 0, 0}, obtuseB{-1, 1, 0};
    orthogonalizeXYZ(obtuseA, obtuseB);
    EXPECT_NEAR(Vector3(obtuseA).dot(obtuseB), 0, 1e-12);
}
