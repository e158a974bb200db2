// The occlusal plane of a tooth site from an upper and a lower cast: hit weighting, the plane fit
// from points, the blend with the tip frame, the opposing cast's orientation and the whole
// estimate on tilted fixture casts.
#include "design/occlusion/OcclusalPlane.h"
#include "data/material/RemoteScanType.h"
#include "data/tests/support/LogCapture.h"
#include "design/features/CObj3D.h"
#include "design/occlusion/tests/OcclusionCasts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace KTV
{
namespace
{

using test::angleBetweenDegrees;
using test::Cusp;

TEST(OcclusalHits, WeightByDistanceAndFacing)
{
    struct Case
    {
        double distance, facing;
        int weight;
    };
    const Case cases[] = {
        {0.5, -1, 0}, {0.508, -1, 3}, {0.9, -1, 3}, {1.5, -1, 2},  {3, -1, 1},
        {7.6, -1, 1}, {7.7, -1, 0},   {3, -0.5, 1}, {3, -0.49, 0}, {3, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::occlusalHitWeight(c.distance, c.facing), c.weight) << c.distance << " " << c.facing;
}

ToothSite flatSite(int tooth)
{
    return test::siteAt(tooth, test::tiltedFrame(0.0), Point3(0, 0, 0), true);
}

TEST(OccPlaneFromPoints, TooFewPointsOrShortSpanGiveZeroAxes)
{
    struct Case
    {
        int count;
        double step;
        bool valid;
    };
    // Points along x at height 1 with a little y spread; span from the site (0, 0, 0) along x.
    const Case cases[] = {{9, 3.0, false}, {10, 3.0, true}, {12, 0.4, false}, {40, 0.2, true}};
    for (const Case& c : cases)
    {
        std::vector<Point3> points;
        for (int k = 0; k < c.count; ++k)
            points.emplace_back(k * c.step, (k % 2) * 0.5, 1.0);
        double low = 0, high = 0;
        const CoordinateFrame frame =
            getOccPlaneFromPoints(points, flatSite(19), Vector3(1, 0, 0), low, high);
        EXPECT_EQ(frame.isValid(), c.valid) << c.count << " " << c.step;
        EXPECT_DOUBLE_EQ(low, 0.0);
        EXPECT_DOUBLE_EQ(high, (c.count - 1) * c.step);
        if (c.valid)
        {
            // z turned towards the site direction (0, 0, 1).
            EXPECT_NEAR(frame.zAxis.z, 1.0, 1e-9);
            EXPECT_NEAR(frame.xAxis.cross(frame.yAxis).dot(frame.zAxis), 1.0, 1e-9);
        }
        EXPECT_NEAR(frame.origin.z, 1.0, 1e-12);
    }
    // A downward site turns the normal down with it.
    std::vector<Point3> points;
    for (int k = 0; k < 20; ++k)
        points.emplace_back(k, (k % 3) * 0.5, 0.0);
    double low = 0, high = 0;
    const ToothSite down = test::siteAt(3, test::tiltedFrame(0.0), Point3(0, 0, 0), false);
    const CoordinateFrame frame = getOccPlaneFromPoints(points, down, Vector3(1, 0, 0), low, high);
    EXPECT_NEAR(frame.zAxis.z, -1.0, 1e-9);
    EXPECT_NEAR(frame.xAxis.cross(frame.yAxis).dot(frame.zAxis), 1.0, 1e-9);
}

CoordinateFrame frameWithZ(const Vector3& z, const Vector3& x, const Point3& origin)
{
    return CoordinateFrame(x, z.cross(x), z, origin);
}

TEST(OcclusalBlend, WeightsBetweenTheTwoSpans)
{
    const CoordinateFrame occ = frameWithZ(Vector3(0, 0, 1), Vector3(1, 0, 0), Point3(1, 2, 3));
    const CoordinateFrame tip = frameWithZ(Vector3(0, 1, 0), Vector3(1, 0, 0), Point3(9, 9, 9));
    const CoordinateFrame blended = blendOcclusalFrames(occ, tip, 40.0);
    // w_tip = 0.5950, w_occ = 0.4050 to four places.
    const double wTip = (46.99 - 40.0) / 11.747500000000002, wOcc = (40.0 - 35.2425) / 11.747500000000002;
    EXPECT_NEAR(wTip, 0.5950, 5e-5);
    EXPECT_NEAR(wOcc, 0.4050, 5e-5);
    EXPECT_NEAR(blended.zAxis.dot(Vector3(0, wTip, wOcc).getNormalized()), 1.0, 1e-12);
    EXPECT_NEAR(Vector3(blended.xAxis - Vector3(1, 0, 0)).length(), 0.0, 1e-12);
    EXPECT_NEAR(blended.xAxis.cross(blended.yAxis).dot(blended.zAxis), 1.0, 1e-12);
    EXPECT_EQ(blended.origin, Point3(1, 2, 3));
    EXPECT_EQ(blendOcclusalFrames(occ, tip, 35.0).origin, tip.origin);
    EXPECT_EQ(blendOcclusalFrames(occ, tip, 47.0).origin, occ.origin);
}

TEST(OcclusalChoice, ShortSpansPickTipOccOrNothing)
{
    const CoordinateFrame occ = frameWithZ(Vector3(0, 0, 1), Vector3(1, 0, 0), Point3(1, 0, 0));
    const CoordinateFrame tip = frameWithZ(Vector3(0, 0, 1), Vector3(1, 0, 0), Point3(2, 0, 0));
    struct Case
    {
        double span, tipSpan;
        double originX; // 0: the zero frame
    };
    const Case cases[] = {
        {30, 20, 1}, {20, 30, 2}, {30, 47, 2}, {0, 20, 0}, {30, 0, 0}, {40, 0, 1},
    };
    for (const Case& c : cases)
    {
        const CoordinateFrame chosen = detail::chooseOcclusalFrame(occ, c.span, tip, c.tipSpan);
        EXPECT_EQ(chosen.origin.x, c.originX) << c.span << " " << c.tipSpan;
        EXPECT_EQ(chosen.isValid(), c.originX != 0.0);
    }
}

// Lower jaw: a narrow strip along the frame's x with equal cusps every 8 mm (every base vertex lies
// within the contact search's cylinder of one of them); upper jaw: a flat strip gap mm above, faces
// down (standard) unless reversed.
struct JawPair
{
    CObj3D upper, lower;
};

JawPair jaws(const CoordinateFrame& frame, double halfLength, double gap, bool reversedUpper)
{
    std::vector<Cusp> cusps;
    for (double x = -halfLength + 4; x < halfLength; x += 8)
        cusps.push_back({x, cusps.size() % 2 ? 1.0 : -1.0, 3, 1.5});
    JawPair pair;
    pair.lower = test::heightField(
        frame, halfLength, 3, 0.5, [&](double x, double y) { return test::fieldHeight(0, cusps, x, y); },
        false);
    pair.upper = test::heightField(
        frame, halfLength, 3, 0.5, [gap](double, double) { return gap; }, !reversedUpper);
    return pair;
}

TEST(OpposingNormals, StandardReversedAndUndecided)
{
    const CoordinateFrame frame = test::tiltedFrame(5.0, Point3(3, 4, 5));
    const ToothSite site = test::siteAt(19, frame, Point3(0, 0, 0), true);
    struct Case
    {
        bool reversed;
        bool standard;
        const char* text;
        const char* level;
    };
    const Case cases[] = {
        {false, true, "Found standard normals on opposing cast", "INFO"},
        {true, false, "Found reversed normals on opposing cast", "WARN"},
    };
    for (const Case& c : cases)
    {
        JawPair pair = jaws(frame, 30, 3.0, c.reversed);
        test::LogCapture log;
        EXPECT_EQ(checkOpposingNormals(pair.upper, pair.lower, site), c.standard);
        EXPECT_TRUE(log.contains(c.text, c.level));
        EXPECT_TRUE(log.contains("poscount = ", "DEBUG"));
    }
    // Nothing above the site: no hit either way.
    JawPair pair = jaws(frame, 30, 3.0, false);
    CObj3D empty;
    test::LogCapture log;
    EXPECT_TRUE(checkOpposingNormals(empty, pair.lower, site));
    EXPECT_TRUE(log.contains("Cannot check standard orientation...assuming all is well", "WARN"));
}

TEST(OcclusalPlane, RecoversTheFixturePlane)
{
    struct Case
    {
        double tilt;
        double halfLength;
        bool reversedUpper;
        int tooth;
        const char* path; // a log text of the path taken
    };
    const Case cases[] = {
        {0.0, 30, false, 19, "occ span="},
        {5.0, 30, false, 19, "occ span="},
        {12.0, 30, false, 19, "occ span="},
        {5.0, 30, true, 19, "Found reversed normals on opposing cast"},
        // A short cast: the occlusal span is under 46.99 and the tooth tips take part.
        {12.0, 16, false, 19, "Limited occlusal data....calc occlusion using tooth tips"},
        {0.0, 16, false, 21, "UseOpposed="},
    };
    const RemoteScanType standardScan(0);
    for (const Case& c : cases)
    {
        const CoordinateFrame frame = test::tiltedFrame(c.tilt, Point3(3, 4, 5));
        JawPair pair = jaws(frame, c.halfLength, 3.0, c.reversedUpper);
        const ToothSite site = test::siteAt(c.tooth, frame, Point3(1, 0, 0), true);
        test::LogCapture log;
        const CoordinateFrame plane = getOcclusalPlane(pair.upper, pair.lower, site, standardScan);
        ASSERT_TRUE(plane.isValid()) << c.tilt << " " << c.halfLength;
        EXPECT_LT(angleBetweenDegrees(plane.zAxis, frame.zAxis), 1.0) << c.tilt << " " << c.halfLength;
        EXPECT_TRUE(log.contains(c.path)) << c.path;
        EXPECT_TRUE(log.contains("done getOcclusalPlane()", "INFO"));
    }
}

TEST(TipOcclusalPlane, ContactSearchOfTheSiteToothAndAnEmptyOpposingCast)
{
    // Three cusps far off and a low point 10 mm beside the site's axis: the first exclusion, 0.5 inch
    // up the site axis for tooth 8 and 0.35 inch for tooth 3, clears it only for the anterior tooth.
    // The empty opposing cast spans nothing, so the search runs on the tooth's own cast.
    struct Case
    {
        int tooth;
        double high;
    };
    const Case cases[] = {{8, std::sqrt(800.0) / 2}, {3, std::sqrt(70.0 * 70.0 + 19.0 * 19.0) / 2}};
    for (const Case& c : cases)
    {
        CObj3D jaw;
        for (const Point3& p : {Point3(60, 0, 20), Point3(80, 0, 20), Point3(60, 20, 20), Point3(10, 0, 1)})
            jaw.addPoint(p);
        CObj3D opposing;
        ToothSite site;
        site.toothNumber = c.tooth;
        site.sitePoint = Point3(0, 0, 0);
        site.directionPoint = Point3(0, 0, 1);
        test::LogCapture log;
        double low = 0, high = 0;
        const CoordinateFrame frame =
            getTipOcclusalPlane(jaw, opposing, site, Vector3(1, 0, 0), Point3(5, 5, 5), low, high);
        ASSERT_TRUE(frame.isValid()) << c.tooth;
        EXPECT_NEAR(high, c.high, 1e-12) << c.tooth;
        EXPECT_NEAR(low, -c.high, 1e-12) << c.tooth;
        EXPECT_EQ(frame.origin, Point3(5, 5, 5));
        EXPECT_GT(frame.zAxis.z, 0.0);
        EXPECT_TRUE(log.contains("UseOpposed=false", "INFO"));
    }
}

TEST(OcclusalPlane, NoFacingCastGivesTheZeroFrame)
{
    // The upper cast lies 10 mm away, beyond the 7.62 mm window.
    const CoordinateFrame frame = test::tiltedFrame(0.0);
    JawPair pair = jaws(frame, 30, 10.0, false);
    const ToothSite site = test::siteAt(19, frame, Point3(0, 0, 0), true);
    const CoordinateFrame plane = getSTDOcclusalPlane(pair.upper, pair.lower, site, Vector3(1, 0, 0));
    EXPECT_FALSE(plane.isValid());
}

TEST(OcclusalPlane, LavaEstimateUsesTheOpposingCastAlone)
{
    const CoordinateFrame frame = test::tiltedFrame(5.0);
    JawPair pair = jaws(frame, 30, 3.0, false);
    const ToothSite site = test::siteAt(19, frame, Point3(0, 0, 0), true);
    const CoordinateFrame plane = getLAVAOcclusalPlane(pair.upper, pair.lower, site, frame.xAxis);
    ASSERT_TRUE(plane.isValid());
    EXPECT_LT(angleBetweenDegrees(plane.zAxis, frame.zAxis), 1e-6);
    // An opposing cast entirely below the site leaves nothing.
    const ToothSite above = test::siteAt(19, frame, Point3(0, 0, 5), true);
    EXPECT_FALSE(getLAVAOcclusalPlane(pair.upper, pair.lower, above, frame.xAxis).isValid());
    // So does one touching the jaw cast everywhere (flat jaws 0.3 mm apart).
    const CObj3D flatLower = test::heightField(
        frame, 30, 3, 0.5, [](double, double) { return 0.0; }, false);
    CObj3D lower = flatLower;
    CObj3D touching = test::heightField(
        frame, 30, 3, 0.5, [](double, double) { return 0.3; }, true);
    const ToothSite low = test::siteAt(19, frame, Point3(0, 0, -1), true);
    EXPECT_FALSE(getLAVAOcclusalPlane(touching, lower, low, frame.xAxis).isValid());
}

} // namespace
} // namespace KTV
