#include "data/production/MarginPointAngleBins.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KTV;

namespace
{

std::vector<Point3> circle(int count, double radius, double y, double cx = 0.0, double cz = 0.0)
{
    std::vector<Point3> points;
    for (int i = 0; i < count; ++i)
    {
        const double a = 2.0 * M_PI * i / count;
        points.emplace_back(cx + radius * std::cos(a), y, cz + radius * std::sin(a));
    }
    return points;
}

Point3 atDegrees(double degrees, double radius, const Point3& centre)
{
    const double a = degrees * M_PI / 180.0;
    return Point3(centre.x + radius * std::cos(a), 0.0, centre.z + radius * std::sin(a));
}

TEST(MarginPointAngleBins, BinsRoundToWholeDegrees)
{
    const MarginPointAngleBins bins(circle(36, 5.0, 2.0));
    const Point3 centre = bins.getCentre();
    EXPECT_NEAR(centre.y, 0.0, 0.0);
    const struct
    {
        double degrees;
        unsigned int bin;
    } cases[] = {{0.0, 0}, {359.6, 0}, {359.4, 359}, {90.0, 90},
                 {0.4, 0}, {0.6, 1},   {180.0, 180}, {270.49, 270}};
    for (const auto& c : cases)
        EXPECT_EQ(bins.getBinIndex(atDegrees(c.degrees, 3.0, centre)), c.bin) << c.degrees;
}

TEST(MarginPointAngleBins, EveryBinOfACircleHoldsAPointInItsDirection)
{
    // 36 points at heights rising around the loop: 324 bins are filled by interpolation.
    std::vector<Point3> points = circle(36, 5.0, 0.0, 1.0, -2.0);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i].y = double(i);
    const MarginPointAngleBins bins(points);
    for (unsigned int k = 0; k < 360; ++k)
    {
        const std::vector<Point3>& bin = bins.getBin(k);
        ASSERT_EQ(bin.size(), 1u) << "bin " << k;
        EXPECT_EQ(bins.getBinIndex(bin.front()), k);
        EXPECT_NEAR(std::hypot(bin.front().x - 1.0, bin.front().z + 2.0), 5.0, 0.02)
            << "on the chord, bin " << k;
    }
    // Bin 5 lies half-way between the loop points at 0 and 10 degrees: its height is interpolated.
    EXPECT_NEAR(bins.getBin(5).front().y, 0.5, 1e-3);
    EXPECT_EQ(bins.getBin(10).front().y, 1.0) << "an input point keeps its own height";
    // The nearest point of a query's direction, distance measured in 3D.
    const Point3 query(1.0 + 4.0, 0.9, -2.0);
    const Point3 nearest = bins.getClosestPoint(query);
    EXPECT_EQ(nearest.x, points[0].x);
    EXPECT_EQ(nearest.y, 0.0);
}

TEST(MarginPointAngleBins, DegenerateContoursLeaveBinsEmpty)
{
    // No points: every query answers the origin.
    const MarginPointAngleBins none(std::vector<Point3>{});
    for (unsigned int k = 0; k < 360; ++k)
        EXPECT_TRUE(none.getBin(k).empty());
    const Point3 origin = none.getClosestPoint(Point3(1.0, 2.0, 3.0));
    EXPECT_EQ(origin.x, 0.0);
    EXPECT_EQ(origin.y, 0.0);
    EXPECT_EQ(origin.z, 0.0);

    // All points on one spot: the centre coincides with them, bin 0 holds the five points and
    // every other bin the spot itself, where each ray starts; no coordinate becomes NaN.
    const MarginPointAngleBins spot(std::vector<Point3>(5, Point3(2.0, 1.0, 2.0)));
    EXPECT_EQ(spot.getBin(0).size(), 5u);
    for (unsigned int k = 1; k < 360; ++k)
    {
        const std::vector<Point3>& bin = spot.getBin(k);
        ASSERT_LE(bin.size(), 1u);
        for (const Point3& p : bin)
        {
            EXPECT_EQ(p.x, 2.0) << k;
            EXPECT_EQ(p.y, 1.0) << k;
            EXPECT_EQ(p.z, 2.0) << k;
        }
    }

    // A loop far outside the 100-unit rays: only the bins of its own points are filled.
    const MarginPointAngleBins far(circle(8, 150.0, 0.0));
    int farFilled = 0;
    for (unsigned int k = 0; k < 360; ++k)
        farFilled += far.getBin(k).empty() ? 0 : 1;
    EXPECT_EQ(farFilled, 8);
}

} // namespace
