#include "design/models/POITaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using KTV::Point3;
using KTV::Polygon;
using KTV::Vector3;

// A margin-like circle about y at y = -depth: facial (z < 0) first, then right (x > 0).
std::vector<Point3> ring(int n, double radius, double y)
{
    std::vector<Point3> points;
    for (int i = 0; i < n; ++i)
    {
        const double t = 2.0 * M_PI * i / n;
        points.emplace_back(radius * std::sin(t), y, -radius * std::cos(t));
    }
    return points;
}

TEST(POITaper, VerticalAxisInsetsByTheTaper)
{
    const std::vector<Point3> contour = ring(72, 4.0, -1.0);
    KTV::POITaper taper(Vector3(0, 1, 0), 10.0, 5.0, contour);
    EXPECT_DOUBLE_EQ(taper.topHeight, 4.0);
    Polygon result, unused, extra({Point3(1, 2, 3)}, false);
    double gap = -1.0;
    ASSERT_TRUE(taper.computeTaper(result, unused, extra, gap));
    EXPECT_DOUBLE_EQ(gap, -1.0);
    EXPECT_TRUE(result.isClosed());
    // Depth 4 below the result height: inset 4 tan 10 degrees.
    const double expected = 4.0 - 4.0 * std::tan(10.0 * M_PI / 180.0);
    ASSERT_GE(result.size(), 72);
    for (const Point3& p : result.getPoints())
    {
        EXPECT_NEAR(std::hypot(p.x, p.z), expected, 0.01);
        EXPECT_DOUBLE_EQ(p.y, -5.0);
    }
    // Closed by repeating the first point; the first point is facial (smallest z).
    const Point3 first = result.getFirstPoint(), last = result.getLastPoint();
    EXPECT_NEAR(first.distance(last), 0.0, 1e-9);
    EXPECT_NEAR(first.z, -expected, 0.01);
    EXPECT_DOUBLE_EQ(extra.getFirstPoint().y, -5.0);
}

TEST(POITaper, TiltedAxisStaysInsideTheBase)
{
    const std::vector<Point3> contour = ring(72, 4.0, -1.0);
    const double tilt = 10.0 * M_PI / 180.0;
    KTV::POITaper taper(Vector3(std::sin(tilt), std::cos(tilt), 0.0), 6.0, 5.0, contour);
    Polygon result, unused, extra;
    double gap = 0.0;
    ASSERT_TRUE(taper.computeTaper(result, unused, extra, gap));
    Polygon base(ring(72, 4.0, 0.0), true);
    int inside = 0;
    for (const Point3& p : result.getPoints())
        inside += base.containsXZ(Point3(p.x, 0.0, p.z)) ? 1 : 0;
    // The smoothing may round the overlap's corners slightly outwards.
    EXPECT_GE(inside, result.size() - 4);
    // The lean moves the top towards +x: its x range is off-centre.
    double minX = 1e9, maxX = -1e9;
    for (const Point3& p : result.getPoints())
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_GT(minX + maxX, 0.1);
}

TEST(POITaper, TaperThatEatsTheContourFails)
{
    const std::vector<Point3> contour = ring(72, 4.0, -1.0);
    for (const Vector3& axis : {Vector3(0, 1, 0), Vector3(0.2, 1, 0)})
    {
        KTV::POITaper taper(axis, 60.0, 5.0, contour);
        Polygon result, unused, extra;
        double gap = 0.0;
        EXPECT_FALSE(taper.computeTaper(result, unused, extra, gap));
        EXPECT_DOUBLE_EQ(gap, 10.0);
        EXPECT_EQ(result.size(), 0);
    }
}

TEST(POITaper, TurnSignChanges)
{
    KTV::POITaper taper(Vector3(0, 1, 0), 5.0, 1.0, ring(8, 1.0, 0.0));
    EXPECT_FALSE(taper.hasTurnSignChange(Polygon(ring(12, 2.0, 3.0), true)));
    EXPECT_FALSE(taper.hasTurnSignChange(Polygon(ring(3, 2.0, 0.0), true)));
    const std::vector<Point3> zigzag = {Point3(0, 0, 0), Point3(1, 0, 1), Point3(2, 0, 0), Point3(3, 0, 1),
                                        Point3(4, 0, 0)};
    EXPECT_TRUE(taper.hasTurnSignChange(Polygon(zigzag, true)));
    // The turn of a left bend and of a right bend have opposite signs; a straight run has none.
    const double left = taper.signedTurn(Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 1));
    const double right = taper.signedTurn(Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, -1));
    EXPECT_LT(left * right, 0.0);
    EXPECT_DOUBLE_EQ(taper.signedTurn(Point3(0, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0)), 0.0);
}

} // namespace
