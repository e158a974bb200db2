// The Willemin outlines: the six ring points and the web's profile, checked point by point.
#include "export/machining/WilleminOutlines.h"
#include "geometry/curves/Polyline.h"

#include <gtest/gtest.h>

#include <vector>

namespace KTV::test
{
namespace
{

std::vector<Point3> numbered(int n)
{
    std::vector<Point3> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(i, 0.0, 0.0);
    return points;
}

TEST(WilleminOutlines, SixRingPointsAreEvenlySpacedFromHalfAStep)
{
    const struct
    {
        int count;
        std::vector<double> picked; // x of the picked points = their indices
    } rows[] = {{30, {3, 8, 13, 18, 23, 28}}, {36, {3, 9, 15, 21, 27, 33}}, {47, {4, 11, 18, 25, 32, 39}}};
    for (const auto& row : rows)
    {
        std::vector<Point3> out;
        ASSERT_EQ(pickSixRingPoints(numbered(row.count), out), 0) << row.count;
        ASSERT_EQ(out.size(), 6u);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(out[i].x, row.picked[i]) << row.count;
    }
    std::vector<Point3> kept = {{7, 7, 7}};
    EXPECT_EQ(pickSixRingPoints(numbered(29), kept), -1);
    ASSERT_EQ(kept.size(), 1u) << "left unchanged below 30 points";
    EXPECT_EQ(kept.front().x, 7.0);
}

void expectPoints(const Polyline& line, const std::vector<Point3>& expected)
{
    const std::vector<Point3> points = line.getPoints();
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(points[i].distance(expected[i]), 1e-12) << i;
}

TEST(WilleminOutlines, WebProfileAndItsThickness)
{
    // Centre along +x: u = (1, 0, 0), w = (0, 0, -1), d = 2; levels -1 to -5 (L = 4).
    Polyline first, second;
    buildWebOutlines(-1.0, -5.0, 0.1, Point3(2.0, 7.0, 0.0), 1.5, 0.2, first, second);
    expectPoints(
        first,
        {{0, -1, 0.05}, {0, -5, 0.05}, {2, -5, 0.05}, {2, -4.2, 0.05}, {1.5, -1, 0.05}, {0, -1, 0.05}});
    expectPoints(
        second,
        {{0, -1, -0.05}, {0, -5, -0.05}, {2, -5, -0.05}, {2, -4.2, -0.05}, {1.5, -1, -0.05}, {0, -1, -0.05}});

    // L = 0: the points that coincide with their predecessor drop out of both outlines.
    buildWebOutlines(-3.0, -3.0, 0.1, Point3(2.0, 0.0, 0.0), 1.5, 0.2, first, second);
    expectPoints(first, {{0, -3, 0.05}, {2, -3, 0.05}, {1.5, -3, 0.05}, {0, -3, 0.05}});
    EXPECT_EQ(second.getPoints().size(), 4u);
}

} // namespace
} // namespace KTV::test
