#include "design/lsmcrown/DirectionRoutines.h"

#include "design/lsmcrown/TwoLineProfile.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::Vector3;

double rad(double degrees)
{
    return degrees * M_PI / 180.0;
}

TEST(DirectionRoutines, TiltedDirectionAddsTheAngleInTheYZPlane)
{
    struct Row
    {
        Vector3 v;
        double angle;
        Vector3 expected;
    };
    const std::vector<Row> rows = {
        {Vector3(0, 0, 1), 30.0, Vector3(0, std::sin(rad(30)), std::cos(rad(30)))},
        {Vector3(0, 1, 1), 0.0, Vector3(0, std::sin(rad(45)), std::cos(rad(45)))},
        {Vector3(0, -1, 1), 0.0, Vector3(0, std::sin(rad(45)), std::cos(rad(45)))},
        {Vector3(5, 1, 0), -10.0, Vector3(0, std::sin(rad(80)), std::cos(rad(80)))},
        {Vector3(0, 0, -2), 0.0, Vector3(0, 0, -1)},
    };
    for (const Row& row : rows)
    {
        const Vector3 d = KTV::tiltedDirection(row.v, row.angle);
        EXPECT_NEAR(d.x, row.expected.x, 1e-12);
        EXPECT_NEAR(d.y, row.expected.y, 1e-12);
        EXPECT_NEAR(d.z, row.expected.z, 1e-12);
    }
}

TEST(DirectionRoutines, MaxTiltedDirectionTakesTheSteeperOfTiltAndTransformAxis)
{
    // The neutral transform's y axis is at 90 degrees from +z.
    const Vector3 shallow = KTV::maxTiltedDirection(Vector3(0, 0, 1), 0.0, 0.0, 90.0, 90.0, 0.0, 20.0);
    EXPECT_NEAR(shallow.x, 0.0, 1e-12);
    EXPECT_NEAR(shallow.y, 1.0, 1e-12);
    EXPECT_NEAR(shallow.z, 0.0, 1e-12);

    // A facial-lingual tilt of 10 degrees brings the axis to 80 (or 100) degrees from +z.
    KTV::Transformer m;
    KTV::makePoiTransformRotated(1.0, 2.0, 100.0, 90.0, 0.0, m);
    m.invert();
    const Vector3 s(0.0, m.get(1, 1), m.get(2, 1));
    const double thetaS = std::atan2(std::fabs(s.y), s.z) * 180.0 / M_PI;
    const Vector3 low = KTV::maxTiltedDirection(Vector3(0, 0, 1), 1.0, 2.0, 100.0, 90.0, 0.0, thetaS - 5.0);
    EXPECT_DOUBLE_EQ(low.y, s.y);
    EXPECT_DOUBLE_EQ(low.z, s.z);
    const Vector3 high = KTV::maxTiltedDirection(Vector3(0, 0, 1), 1.0, 2.0, 100.0, 90.0, 0.0, thetaS + 5.0);
    EXPECT_NEAR(high.y, std::sin(rad(thetaS + 5.0)), 1e-12);
    EXPECT_NEAR(high.z, std::cos(rad(thetaS + 5.0)), 1e-12);
}

TEST(DirectionRoutines, RotateAndTest)
{
    double value = 0.0;
    // Angle 0 gives u . w; acute is true.
    EXPECT_TRUE(KTV::rotateAndTest(Vector3(1, 0, 0), Vector3(1, 1, 0), 0.0, value));
    EXPECT_DOUBLE_EQ(value, 1.0);
    EXPECT_FALSE(KTV::rotateAndTest(Vector3(1, 0, 0), Vector3(-1, 1, 0), 0.0, value));
    EXPECT_DOUBLE_EQ(value, -1.0);
    // u turned by -angle about u x w turns away from w: 90 degrees apart, turned 30 more.
    EXPECT_FALSE(KTV::rotateAndTest(Vector3(1, 0, 0), Vector3(0, 1, 0), 30.0, value));
    EXPECT_NEAR(value, -0.5, 1e-12);
    EXPECT_TRUE(KTV::rotateAndTest(Vector3(1, 0, 0), Vector3(0, 1, 0), -30.0, value));
    EXPECT_NEAR(value, 0.5, 1e-12);
    // Parallel directions are not turned.
    EXPECT_TRUE(KTV::rotateAndTest(Vector3(0, 0, 2), Vector3(0, 0, 1), 45.0, value));
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_FALSE(KTV::rotateAndTest(Vector3(0, 0, 2), Vector3(0, 0, -1), 45.0, value));
    EXPECT_DOUBLE_EQ(value, -2.0);
}

TEST(DirectionRoutines, ClearanceRampsFromTheStartHeight)
{
    KTV::TwoLineProfile profile;
    // Line 0 vertical through x = 2; line 1 vertical through x = -2.
    profile.lines[0] = KTV::Line(Point3(2, 0, 0), Point3(2, 1, 0));
    profile.lines[1] = KTV::Line(Point3(-2, 0, 0), Point3(-2, 1, 0));
    profile.allowance = 0.4;
    const double h0 = 1.0;
    const double top = h0 + 2.5 * 0.4;

    struct Row
    {
        int line;
        Point3 p;
        bool outside;
        double expected;
    };
    const std::vector<Row> rows = {
        // At the start height the ramp is 0: the distance outside, 0 inside.
        {0, Point3(1.5, h0, 0), true, 0.5},
        {1, Point3(-1.5, h0, 0), false, 0.0},
        // Above the ramp the full allowance, less the distance when inside.
        {1, Point3(-1.9, 5.0, 0), false, 0.4 - 0.1},
        {1, Point3(-1.0, 5.0, 0), false, 0.0},
        {0, Point3(1.0, 5.0, 0), true, 0.4 + 1.0},
        // On the ramp (p.y - h0) / H q.
        {1, Point3(-1.95, 1.5, 0), false, 0.5 / top * 0.4 - 0.05},
        // Below the start height nothing of the ramp.
        {0, Point3(1.8, 0.0, 0), true, 0.2},
    };
    for (const Row& row : rows)
    {
        bool outside = !row.outside;
        EXPECT_NEAR(KTV::clearanceAt(profile, row.line, row.p, h0, outside), row.expected, 1e-12);
        EXPECT_EQ(outside, row.outside);
    }
}

} // namespace
