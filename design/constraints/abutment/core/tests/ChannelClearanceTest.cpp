/*
 * Checks how close points may come to a counterbored channel before two distance tests reject them
 * or charge a penalty. One shared channel outline feeds both, and points are given by radius,
 * height and azimuth, so a case can be repeated around the axis. One test measures against the
 * outline's segments and either validates or accumulates penalties; the other guards the space
 * above the counterbore floor by radius alone. Both return a flag and write the offending point
 * through a reference, so the cases check the flag first and the point only when a violation is
 * expected.
 */
#include "design/constraints/abutment/core/ChannelClearance.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/abutment/core/CounterboreBaseValidator.h"
#include "design/constraints/abutment/core/CounterboreCoreValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using KTV::Point3;
namespace detail = KTV::detail;

namespace
{

// Counterbore 4 mm wide and 1 mm high over a 2 mm through bore, flat seat, lead-in 3 mm: at any
// azimuth A = (2, -1), B = (2, -1.5) with a 0.5 mm first segment, F = (1, -1), G = (1, -3).
detail::ChannelOutline channel()
{
    // The radii are half the diameters, so r1 = 4 / 2 = 2 and r2 = 2 / 2 = 1. Changing any value
    // here moves the segments on which the distances in the cases below rest.
    KTV::InterfaceParameters interface;
    interface.cboreDia = 4.0;
    interface.cboreHeight = 1.0;
    interface.thruBoreDia = 2.0;
    interface.interfaceAngle = 0.0;
    interface.leadinHeight = 3.0;
    KTV::TransformParameters transform;
    transform.setAngleFl(90.0);
    transform.setAngleMd(90.0);
    return detail::channelOutline(interface, transform, 0.5);
}

Point3 atAzimuth(double radius, double height, double degrees)
{
    // The channel axis is y, so the azimuth turns in the x-z plane and leaves the distance to the
    // outline unchanged.
    const double a = degrees * M_PI / 180.0;
    return Point3(radius * std::cos(a), height, radius * std::sin(a));
}

TEST(ChannelClearance, OutlineFromTheInterfaceRecord)
{
    const detail::ChannelOutline outline = channel();
    EXPECT_EQ(outline.r1, 2.0);
    EXPECT_EQ(outline.hc, 1.0);
    EXPECT_EQ(outline.r2, 1.0);
    EXPECT_EQ(outline.hs, 0.0);
    EXPECT_EQ(outline.hl, 3.0);

    // The seat depth follows from the radial step and the interface angle: (2 - 1) * tan 45 = 1.
    // With an angle of 0 the same step gives hs = 0, as checked above.
    KTV::InterfaceParameters angled;
    angled.cboreDia = 4.0;
    angled.thruBoreDia = 2.0;
    angled.interfaceAngle = 45.0;
    KTV::TransformParameters transform;
    transform.setAngleFl(90.0);
    transform.setAngleMd(90.0);
    EXPECT_NEAR(detail::channelOutline(angled, transform, 0.5).hs, 1.0, 1e-12);
}

struct ClearanceCase
{
    const char* what;
    Point3 point;
    bool violates;
};

TEST(ChannelClearance, ValidationAcceptsExactlyTheWallAndTolerance)
{
    // minWall 0.25 + tolerance 0.25: a point 0.5 mm beside segment A-B is accepted.
    const std::vector<ClearanceCase> cases = {
        {"exactly at the limit", atAzimuth(2.5, -1.25, 0.0), false},
        {"just inside the limit", atAzimuth(2.4999, -1.25, 0.0), true},
        {"at the limit on another azimuth", atAzimuth(2.5, -1.25, 90.0), false},
        {"inside on another azimuth", atAzimuth(2.4, -1.25, 250.0), true},
        {"near the through bore", atAzimuth(1.3, -2.0, 60.0), true},
        {"far outside", atAzimuth(4.0, -2.0, 10.0), false},
    };
    // The limit is 0.25 + 0.25 = 0.5 and the comparison is strict: radius 2.5 is exactly 0.5 from
    // A-B at radius 2 and passes, while 2.4999 fails. The bore case at radius 1.3 is 0.3 from F-G.
    for (const ClearanceCase& c : cases)
    {
        double accumulated = 0.0;
        // No case uses this start value, so a match with the case's point shows that the call
        // wrote it.
        Point3 violation(-9.0, -9.0, -9.0);
        EXPECT_EQ(detail::channelTooClose(channel(), {c.point}, 0.25, 0.25, false, accumulated, violation),
                  c.violates)
            << c.what;
        // Validation must leave the accumulator alone, even for a point that violates.
        EXPECT_EQ(accumulated, 0.0) << c.what;
        if (c.violates)
        {
            EXPECT_EQ(violation, c.point) << c.what;
        }
    }
}

TEST(ChannelClearance, FirstViolatingPointEndsTheList)
{
    // The limit is 0.28. The second and third points are both 0.1 from a segment, so only stopping
    // at the first violation yields points[1].
    const std::vector<Point3> points = {atAzimuth(4.0, -2.0, 0.0), atAzimuth(2.1, -1.2, 90.0),
                                        atAzimuth(1.1, -2.0, 180.0)};
    double accumulated = 0.0;
    Point3 violation;
    ASSERT_TRUE(detail::channelTooClose(channel(), points, 0.25, 0.03, false, accumulated, violation));
    EXPECT_EQ(violation, points[1]);
}

TEST(ChannelClearance, OptimisationAccumulatesEverySegmentWithinTheWall)
{
    // 0.3 from A-B only (B-F is 0.39 away): adds 0.25 + 0.075 - 0.3.
    double accumulated = 0.0;
    Point3 violation;
    // The point is inside the limit of 0.325, yet the call returns false: with the optimisation
    // flag set, closeness is charged to the accumulator instead of being reported.
    EXPECT_FALSE(detail::channelTooClose(channel(), {atAzimuth(2.3, -1.25, 30.0)}, 0.25, 0.075, true,
                                         accumulated, violation));
    EXPECT_NEAR(accumulated, 0.025, 1e-12);

    // Two points accumulate; a far one adds nothing.
    accumulated = 0.0;
    // The function adds to the total it is handed, so the caller has to zero it before each
    // independent sum.
    detail::channelTooClose(channel(),
                            {atAzimuth(2.3, -1.25, 30.0), atAzimuth(2.3, -1.25, 200.0), {9.0, 0.0, 0.0}},
                            0.25, 0.075, true, accumulated, violation);
    EXPECT_NEAR(accumulated, 0.05, 1e-12);

    // (1.2, -1.1) lies on the seat B-F and 0.2 from the through bore F-G: both count.
    accumulated = 0.0;
    detail::channelTooClose(channel(), {atAzimuth(1.2, -1.1, 0.0)}, 0.25, 0.075, true, accumulated,
                            violation);
    EXPECT_NEAR(accumulated, 0.325 + (0.325 - 0.2), 1e-12);
}

TEST(ChannelClearance, WallAboveTheFloorKeepsTheCounterboreAndItsWallClear)
{
    // minWall 0.25 beside the 2 mm counterbore, as the cut's clip measures it: radius 2.25 above the
    // floor y = -1, however high; a distance from the outline alone would pass a point high up or
    // deep inside.
    const std::vector<ClearanceCase> cases = {
        {"at the limit high above the outline", atAzimuth(2.25, -6.0, 0.0), false},
        {"just inside it high above", atAzimuth(2.2499, -6.0, 40.0), true},
        {"inside the counterbore itself", atAzimuth(0.8, -4.0, 200.0), true},
        {"just above the floor", atAzimuth(2.2, -1.0001, 300.0), true},
        {"at the floor's height", atAzimuth(2.2, -1.0, 300.0), false},
        {"below the floor, left to the outline", atAzimuth(1.0, -0.5, 90.0), false},
        {"far outside", atAzimuth(4.0, -3.0, 10.0), false},
    };
    // Height grows towards negative y, so "above the floor" means y below -1. Both bounds are
    // strict: radius 2.25 passes at any height, and a point at y = -1 exactly is left to the
    // outline test whatever its radius.
    for (const ClearanceCase& c : cases)
    {
        Point3 violation(-9.0, -9.0, -9.0);
        EXPECT_EQ(detail::wallInsideCounterbore(channel(), {c.point}, 0.25, violation), c.violates) << c.what;
        if (c.violates)
        {
            EXPECT_EQ(violation, c.point) << c.what;
        }
    }
    // The first point is beyond radius 2.25, and the other two are both inside it above the floor,
    // so the result also depends on the list order.
    const std::vector<Point3> points = {atAzimuth(3.0, -2.0, 0.0), atAzimuth(2.0, -3.0, 90.0),
                                        atAzimuth(1.0, -3.0, 180.0)};
    Point3 violation;
    ASSERT_TRUE(detail::wallInsideCounterbore(channel(), points, 0.25, violation));
    EXPECT_EQ(violation, points[1]);
}

TEST(ChannelClearance, RuleNamesAndSharedLogger)
{
    // Names and flags are set by the default constructors alone; neither rule is initialised or
    // solved here.
    KTV::CounterboreCoreValidator core;
    KTV::CounterboreBaseValidator base;
    EXPECT_EQ(core.name, "CounterboreCoreValidator");
    EXPECT_EQ(base.name, "CounterboreBaseValidator");
    EXPECT_TRUE(core.allowDuplicate());
    EXPECT_TRUE(base.allowDuplicate());
    EXPECT_FALSE(core.parallelSafe);
}

} // namespace
