/*
 * Compares the incremental point filter with a brute-force scan on random clouds, then pins down
 * the edge of its distance rule. Earlier points win, so both must see the input in the same order.
 */
#include "design/optim/SpacedPoints.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

using KTV::Point3;
using KTV::SpacedPoints;

namespace
{

// The plain scan over every kept point.
std::vector<Point3> scan(const std::vector<Point3>& input, double spacing)
{
    std::vector<Point3> kept;
    for (const Point3& p : input)
    {
        bool near = false;
        // Strictly less: a point exactly one spacing away is not near and is kept.
        for (const Point3& k : kept)
            near = near || k.distance(p) < spacing;
        if (!near)
            kept.push_back(p);
    }
    return kept;
}

} // namespace

TEST(SpacedPoints, KeepsTheSamePointsAsTheScanOverAllKeptPoints)
{
    // The fixed seed repeats the same clouds on each run.
    std::mt19937 random(17);
    struct Case
    {
        double extent;
        double spacing;
        int count;
    };
    // Dense clouds (most points dropped), sparse ones, negative coordinates across cell borders.
    for (const Case& c :
         {Case{10.0, 1.5, 3000}, Case{60.0, 1.5, 800}, Case{4.0, 0.25, 2000}, Case{3.0, 5.0, 200}})
    {
        std::uniform_real_distribution<double> coordinate(-c.extent, c.extent);
        std::vector<Point3> input;
        for (int i = 0; i < c.count; ++i)
            input.emplace_back(coordinate(random), coordinate(random), coordinate(random) * 0.1);
        SpacedPoints spaced(c.spacing);
        for (const Point3& p : input)
            spaced.add(p);
        EXPECT_EQ(spaced.points(), scan(input, c.spacing)) << c.extent << " " << c.spacing;
    }
}

// At 1.5 the first two points are exactly far enough apart, while 1.4999999 and a repeated point
// are dropped. The point at -1.5 checks the same edge on the negative side, and a spacing of 0 is
// refused.
TEST(SpacedPoints, ExactlyTheSpacingApartIsKept)
{
    SpacedPoints spaced(1.5);
    EXPECT_TRUE(spaced.add(Point3(0.0, 0.0, 0.0)));
    EXPECT_TRUE(spaced.add(Point3(1.5, 0.0, 0.0)));
    EXPECT_FALSE(spaced.add(Point3(0.0, 1.4999999, 0.0)));
    EXPECT_FALSE(spaced.add(Point3(0.0, 0.0, 0.0)));
    EXPECT_TRUE(spaced.add(Point3(-1.5, 0.0, 0.0)));
    EXPECT_EQ(spaced.points().size(), 3u);
    EXPECT_THROW(SpacedPoints(0.0), std::invalid_argument);
}
