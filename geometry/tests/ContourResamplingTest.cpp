/*
 * Checks the resampling of a closed contour round the y axis. Points are first thinned by their
 * angle, and a curve through the remaining ones is then sampled evenly; the vector passed in is
 * replaced by the result.
 */
#include "geometry/curves/ContourResampling.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KTV;

namespace
{

Point3 atAngle(double degrees, double radius = 5.0, double y = 0.0)
{
    const double a = degrees * M_PI / 180.0;
    // Angles grow from x towards z, as the contour code measures them.
    return Point3(radius * std::cos(a), y, radius * std::sin(a));
}
} // namespace

TEST(ContourResampling, ThinningKeepsPointsMoreThanFiveDegreesApart)
{
    // The gap is measured from the last point kept, not from the previous one: after 10, the point
    // at 14 is dropped, but 16 is 6 degrees on and stays.
    const struct
    {
        std::vector<double> angles;
        std::vector<double> kept;
    } cases[] = {
        {{0, 10, 20, 30}, {0, 10, 20, 30}},
        {{0, 10, 14, 16, 30}, {0, 10, 16, 30}},
        // Never wraps: once near 360 later small angles are dropped.
        {{0, 100, 200, 358, 3, 8}, {0, 100, 200, 358}},
    };
    for (const auto& c : cases)
    {
        std::vector<Point3> points;
        for (double a : c.angles)
            points.push_back(atAngle(a, 5.0, a / 100.0));
        // The height of each point grows with its angle, so the comparison also shows which input
        // point survived.
        const std::vector<Point3> thinned = detail::thinContourByAngle(points);
        ASSERT_EQ(c.kept.size(), thinned.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_NEAR(0.0, thinned[i].distance(atAngle(c.kept[i], 5.0, c.kept[i] / 100.0)), 1e-12);
    }
}

TEST(ContourResampling, CountBelowOneTakesTheThinnedPointsPlusOne)
{
    std::vector<Point3> points;
    for (double a : {0.0, 60.0, 130.0, 200.0, 280.0})
        points.push_back(atAngle(a));
    resampleContourByAngle(points, 0);
    // Five points, all far apart, plus one make six.
    ASSERT_EQ(6u, points.size());
    EXPECT_NEAR(0.0, points.front().distance(atAngle(0)), 1e-9);
}

TEST(ContourResampling, ResamplesACircleEvenlyWithoutRepeatingTheStart)
{
    std::vector<Point3> points;
    // Points about 2 degrees apart, slightly uneven. Thinning keeps roughly every third, so the
    // result has to be rebuilt from about 60 points.
    for (int i = 0; i < 360; i += 2)
        points.push_back(atAngle(i + 0.5 * std::sin(i * 0.3), 6.0, 1.0));
    resampleContourByAngle(points, 100);
    ASSERT_EQ(100u, points.size());
    for (const Point3& p : points)
    {
        EXPECT_NEAR(6.0, std::hypot(p.x, p.z), 0.05);
        EXPECT_NEAR(1.0, p.y, 1e-9);
    }
    // The closing gap should be a normal step of about 0.38; a repeated start point would make it
    // zero.
    EXPECT_GT(points.back().distance(points.front()), 0.1);
    // Neighbours are about equally far apart.
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(2 * M_PI * 6.0 / 100, points[i].distance(points[i - 1]), 0.1);
}

TEST(ContourResampling, TooFewThinnedPointsAreLeftThinned)
{
    std::vector<Point3> points = {atAngle(0), atAngle(2), atAngle(4)};
    resampleContourByAngle(points, 100);
    // All three lie within 5 degrees, so one remains. No curve can be laid through it, and the
    // requested 100 is ignored.
    ASSERT_EQ(1u, points.size());
    std::vector<Point3> empty;
    resampleContourByAngle(empty, 10);
    EXPECT_TRUE(empty.empty());
}
