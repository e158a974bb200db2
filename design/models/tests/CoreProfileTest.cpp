/*
 * Checks CoreProfile, a path in a plane that runs from a start toward a corner, rounds it with an
 * arc and goes on to an end. The constructor takes the three points and the radius; sample takes
 * the chamfer flag, spreads points evenly by arc length and reports whether the profile is valid.
 * The tests therefore sample first and then read the lengths, the arc centre and the tangent
 * points. The basic shape has legs of 3 and 4 at a right angle, so the expected values can be
 * worked out by hand.
 */
#include "design/models/CoreProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using KTV::CoreProfile;
using KTV::Point3;

// A tolerance of 0 is allowed and asks for exact equality.
void expectNear(const Point3& a, const Point3& b, double tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CoreProfile, RoundsTheCornerWithTheRadius)
{
    // At a right angle the tangent points lie one radius from the corner, so the pieces are 3 - 1
    // = 2, a quarter circle of pi / 2, and 4 - 1 = 3.
    CoreProfile profile(Point3(3, 0, 0), Point3(0, 0, 0), Point3(0, 4, 0), 1.0, false);
    std::vector<Point3> points;
    ASSERT_TRUE(profile.sample(21, points, false));
    EXPECT_TRUE(profile.valid);
    EXPECT_FALSE(profile.arcFromStart);
    EXPECT_NEAR(profile.firstLength, 2.0, 1e-12);
    EXPECT_NEAR(profile.arcEndLength, 2.0 + M_PI / 2.0, 1e-12);
    EXPECT_NEAR(profile.totalLength, 5.0 + M_PI / 2.0, 1e-12);
    expectNear(profile.getTransitionPoint(), Point3(0, 1, 0), 1e-12);

    ASSERT_EQ(points.size(), 21u);
    expectNear(points.front(), Point3(3, 0, 0), 1e-12);
    expectNear(points.back(), Point3(0, 4, 0), 1e-12);
    // Every sample lies on a run or on the arc about (1, 1).
    for (const Point3& p : points)
    {
        const bool onFirst = std::fabs(p.y) < 1e-12 && p.x >= 1.0 - 1e-12;
        const bool onSecond = std::fabs(p.x) < 1e-12 && p.y >= 1.0 - 1e-12;
        // The limits on x and y keep just the quarter facing the corner; distance alone would also
        // accept the far side of the circle.
        const bool onArc =
            std::fabs(std::hypot(p.x - 1.0, p.y - 1.0) - 1.0) < 1e-12 && p.x <= 1.0 && p.y <= 1.0;
        EXPECT_TRUE(onFirst || onSecond || onArc) << p.x << " " << p.y;
    }
    // Equal arc-length steps: on the straight runs the chords equal the step.
    const double step = profile.totalLength / 20.0;
    EXPECT_NEAR(points[0].distance(points[1]), step, 1e-12);
    EXPECT_NEAR(points[19].distance(points[20]), step, 1e-12);
}

TEST(CoreProfile, CountTwoAndOneGiveStartAndEnd)
{
    CoreProfile profile(Point3(3, 0, 0), Point3(0, 0, 0), Point3(0, 4, 0), 1.0, false);
    std::vector<Point3> two;
    ASSERT_TRUE(profile.sample(2, two, false));
    ASSERT_EQ(two.size(), 2u);
    expectNear(two[0], Point3(3, 0, 0), 1e-12);
    expectNear(two[1], Point3(0, 4, 0), 1e-12);
    std::vector<Point3> one;
    ASSERT_TRUE(profile.sample(1, one, false));
    ASSERT_EQ(one.size(), 1u);
    expectNear(one[0], Point3(3, 0, 0), 1e-12);
    std::vector<Point3> none;
    // A count of zero succeeds with no points, whereas an invalid profile returns false.
    ASSERT_TRUE(profile.sample(0, none, false));
    EXPECT_TRUE(none.empty());
}

TEST(CoreProfile, LargeRadiusOrChamferStartsTheArcAtTheStart)
{
    struct Row
    {
        double radius;
        bool chamfer;
        Point3 end;
    };
    // Radius 5 does not fit on the leg of 3, so the arc passes through the start and touches the
    // second run at sqrt(25 - 4), about 4.58; that needs an end at 8 rather than 4. Radius 2.5
    // would fit, but the chamfer flag forces the same construction, touching at sqrt(6.25 - 0.25),
    // about 2.45.
    for (const Row& row : {Row{5.0, false, Point3(0, 8, 0)}, Row{2.5, true, Point3(0, 4, 0)}})
    {
        CoreProfile profile(Point3(3, 0, 0), Point3(0, 0, 0), row.end, row.radius, false);
        std::vector<Point3> points;
        ASSERT_TRUE(profile.sample(30, points, row.chamfer)) << row.radius;
        EXPECT_TRUE(profile.arcFromStart);
        EXPECT_DOUBLE_EQ(profile.firstLength, 0.0);
        expectNear(points.front(), Point3(3, 0, 0), 1e-12);
        // The arc has the radius and ends on the second run.
        const Point3 t = profile.getTransitionPoint();
        EXPECT_NEAR(t.x, 0.0, 1e-12);
        EXPECT_NEAR(profile.arcCenter.distance(profile.localStart), row.radius, 1e-12);
        EXPECT_NEAR(profile.arcCenter.distance(profile.secondTangentPoint), row.radius, 1e-12);
        expectNear(points.back(), row.end, 1e-12);
    }
    // Through the start the tangent point falls beyond a short end: invalid.
    CoreProfile tooShort(Point3(3, 0, 0), Point3(0, 0, 0), Point3(0, 4, 0), 5.0, false);
    std::vector<Point3> points;
    EXPECT_FALSE(tooShort.sample(10, points, false));
    EXPECT_TRUE(points.empty());
}

TEST(CoreProfile, DegenerateInputIsInvalid)
{
    struct Row
    {
        Point3 start, corner, end;
        bool allowZero;
    };
    const std::vector<Row> rows = {
        {Point3(0, 0, 0), Point3(0, 0, 0), Point3(0, 4, 0), false},  // zero shoulder
        {Point3(0, 0, 0), Point3(0, 0, 0), Point3(0, 4, 0), true},   // allowed, but u x w vanishes
        {Point3(3, 0, 0), Point3(0, 0, 0), Point3(0, 0, 0), false},  // end on the corner
        {Point3(3, 0, 0), Point3(0, 0, 0), Point3(-2, 0, 0), false}, // collinear
    };
    for (const Row& row : rows)
    {
        CoreProfile profile(row.start, row.corner, row.end, 1.0, row.allowZero);
        std::vector<Point3> points;
        EXPECT_FALSE(profile.sample(5, points, false));
        EXPECT_TRUE(points.empty());
        // Preset to a value other than the origin, to show that a failing pointAt resets its
        // output to zero.
        Point3 p(1, 1, 1);
        EXPECT_FALSE(profile.pointAt(0.5, p));
        expectNear(p, Point3(0, 0, 0), 0.0);
    }
}

TEST(CoreProfile, WorksInAnyPlane)
{
    // The L of the first test turned into a tilted plane and moved.
    const Point3 corner(1, 2, 3);
    // u and v are perpendicular unit vectors, so the lengths of the first test carry over
    // unchanged.
    const KTV::Vector3 u = KTV::Vector3(1, 1, 0).getNormalized();
    const KTV::Vector3 v = KTV::Vector3(0, 0, 1);
    CoreProfile profile(corner + u * 3.0, corner, corner + v * 4.0, 1.0, false);
    std::vector<Point3> points;
    ASSERT_TRUE(profile.sample(11, points, false));
    expectNear(profile.getTransitionPoint(), corner + v * 1.0, 1e-12);
    EXPECT_NEAR(profile.totalLength, 5.0 + M_PI / 2.0, 1e-12);
    Point3 mid;
    // Arc length 2 + pi / 4 is the first run plus half the quarter circle, the middle of the
    // rounding.
    ASSERT_TRUE(profile.pointAt(2.0 + M_PI / 4.0, mid));
    const Point3 centre = corner + u * 1.0 + v * 1.0;
    EXPECT_NEAR(mid.distance(centre), 1.0, 1e-12);
}

} // namespace
