#include "design/lsmcrown/EmergenceLimit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using KTV::Point3;

// A margin of radius 3 around the y axis, at height 0 (y = 0) facially and lingually and raised by
// rise (y = -rise) mesially and distally, as a scalloped margin between the teeth.
std::vector<Point3> scallopedMargin(double rise)
{
    std::vector<Point3> margin;
    for (int k = 0; k < 72; ++k)
    {
        const double a = 2.0 * M_PI * k / 72.0;
        margin.emplace_back(3.0 * std::cos(a), -rise * std::cos(a) * std::cos(a), 3.0 * std::sin(a));
    }
    return margin;
}

double radius(const Point3& p)
{
    return std::hypot(p.x, p.z);
}

// A crown wall standing straight up from its margin at 3.6 mm, as the snap leaves the wall where the
// margin rose: every point is pulled in to the 30-degree cone from the margin, at the margin's own
// height on each side, and a point the cone already holds stays where it is.
TEST(EmergenceLimit, TheWallComesInToTheConeFromTheMarginAndWhatItHoldsStays)
{
    const std::vector<Point3> margin = scallopedMargin(2.0);
    struct Case
    {
        const char* name;
        double angle;    // degrees around the axis, 0 mesial
        double height;   // above the platform (-y)
        double expected; // radius after the limit
    };
    const double t = KTV::kEmergenceTangent;
    const Case cases[] = {
        {"mesial, 0.3 mm over the raised margin", 0.0, 2.3, 3.0 + 0.3 * t},
        {"distal, 0.5 mm over the raised margin", 180.0, 2.5, 3.0 + 0.5 * t},
        {"facial, 0.3 mm over its margin", 90.0, 0.3, 3.0 + 0.3 * t},
        {"mesial, below the raised margin: to the margin", 0.0, 1.0, 3.0},
        {"facial, high enough for the wall", 90.0, 2.0, 3.6},
    };
    std::vector<Point3> points;
    for (const Case& c : cases)
    {
        const double a = c.angle * M_PI / 180.0;
        points.emplace_back(3.6 * std::cos(a), -c.height, 3.6 * std::sin(a));
    }
    KTV::limitEmergence(points, margin, t);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(radius(points[i]), cases[i].expected, 1e-9);
        EXPECT_EQ(points[i].y, -cases[i].height) << "the limit moves points radially only";
        const double a = cases[i].angle * M_PI / 180.0;
        EXPECT_NEAR(std::atan2(points[i].z, points[i].x), std::atan2(std::sin(a), std::cos(a)), 1e-12);
    }
}

// Between two margin points the margin is read at the point's angle, across the seam of the angles
// too; with fewer than three margin points nothing moves.
TEST(EmergenceLimit, TheMarginIsReadBetweenItsPointsAndTooFewLeaveThePoints)
{
    const std::vector<Point3> square = {Point3(3.0, 0.0, 0.0), Point3(0.0, 0.0, 3.0), Point3(-3.0, 0.0, 0.0),
                                        Point3(0.0, 0.0, -3.0)};
    std::vector<Point3> points = {Point3(4.0 * std::cos(-M_PI / 4.0), -1.0, 4.0 * std::sin(-M_PI / 4.0))};
    KTV::limitEmergence(points, square, 0.5);
    EXPECT_NEAR(radius(points[0]), 3.0 + 0.5, 1e-9) << "halfway between the last point and the first";

    std::vector<Point3> untouched = {Point3(9.0, -1.0, 0.0)};
    KTV::limitEmergence(untouched, {Point3(3.0, 0.0, 0.0), Point3(-3.0, 0.0, 0.0)}, 0.5);
    EXPECT_EQ(untouched[0].x, 9.0);
}

} // namespace
