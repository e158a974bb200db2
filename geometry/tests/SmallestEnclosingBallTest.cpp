/*
 * Checks the smallest enclosing circle of points projected on two axes, and the ball class in two
 * and three dimensions, on known shapes, random sets, degenerate input and empty input. An
 * exhaustive search over pairs and triples gives an independent answer for the random sets and the
 * grid. computeEnclosingCircle takes points, two axis indices and a circle to fill, and reports
 * through its return code; SmallestEnclosingBall works on a range of pointers to coordinates and
 * reports a squared radius. Random generators have fixed seeds, so a failing set can be
 * reproduced.
 */
#include "geometry/vocabulary/SmallestEnclosingBall.h"

#include "geometry/curves/Circle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

using namespace KTV;

namespace
{
// The smallest circle through two or three of the points (x, y) that holds them all.
Circle bruteForceCircle(const std::vector<Point3>& p)
{
    // The huge radius lets the first circle that holds all points win. With fewer than two points
    // no candidate is tried and this start value is returned, so callers need at least two.
    Circle best(Point3(), 1e300);
    // Only x and y count. The slack of 1e-9 keeps rounding from rejecting a circle because of the
    // very points that define it.
    auto holdsAll = [&](const Point3& c, double r)
    {
        for (const Point3& q : p)
            if (std::hypot(q.x - c.x, q.y - c.y) > r + 1e-9)
                return false;
        return true;
    };
    auto consider = [&](const Point3& c, double r)
    {
        // The cheap radius test comes first and spares the scan of all points for most candidates;
        // a grid of 100 points alone has 161,700 triples.
        if (r < best.getRadius() && holdsAll(c, r))
            best = Circle(c, r);
    };
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
        {
            // The smallest circle through two points has them as its diameter.
            const Point3 c((p[i].x + p[j].x) / 2, (p[i].y + p[j].y) / 2, 0);
            consider(c, std::hypot(p[i].x - c.x, p[i].y - c.y));
            for (std::size_t k = j + 1; k < n; ++k)
            {
                const double ax = p[i].x, ay = p[i].y, bx = p[j].x, by = p[j].y, cx = p[k].x, cy = p[k].y;
                // d is four times the signed area of the triangle. Near zero the points are
                // collinear and have no circumcircle, and dividing by d would blow up; the pairs
                // cover that case. For (0, 0), (4, 0), (1, 3), d = 24 and the centre is (48 / 24,
                // 24 / 24) = (2, 1).
                const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
                if (std::fabs(d) < 1e-12)
                    continue;
                const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                                   (cx * cx + cy * cy) * (ay - by)) /
                                  d;
                const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) +
                                   (cx * cx + cy * cy) * (bx - ax)) /
                                  d;
                consider(Point3(ux, uy, 0), std::hypot(ax - ux, ay - uy));
            }
        }
    return best;
}

std::vector<Point3> onCircle(double cx, double cy, double r, int count)
{
    std::vector<Point3> out;
    for (int i = 0; i < count; ++i)
    {
        // z grows with each point although the circle is flat, so a result that let z count would
        // show.
        const double a = 0.3 + 2 * M_PI * i / count;
        out.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), 0.5 * i);
    }
    return out;
}
} // namespace

TEST(SmallestEnclosingBall, KnownCircles)
{
    struct Case
    {
        const char* name;
        std::vector<Point3> points;
        int axisI, axisJ;
        Point3 centre;
        double radius;
    };
    const std::vector<Point3> triangle = {{0, 0, 0}, {4, 0, 0}, {1, 3, 0}};
    std::vector<Point3> repeated;
    for (int i = 0; i < 4; ++i)
        repeated.insert(repeated.end(), triangle.begin(), triangle.end());
    // The centre's coordinate on the axis left out is 0, as for the single point (3, 4, 5), whose
    // centre is (3, 4, 0). The XZ case projects to the acute triangle above, so its centre (2, 1)
    // lands in x and z. In the last case the first axis is y, which puts the centre at y = 2.
    const Case cases[] = {
        {"one point", {{3, 4, 5}}, 0, 1, {3, 4, 0}, 0},
        {"two points", {{0, 0, 0}, {2, 0, 7}}, 0, 1, {1, 0, 0}, 1},
        {"acute triangle gives its circumcircle", triangle, 0, 1, {2, 1, 0}, std::sqrt(5.0)},
        {"obtuse triangle gives the circle on its longest side",
         {{0, 0, 0}, {10, 0, 0}, {5, 1, 0}},
         0,
         1,
         {5, 0, 0},
         5},
        {"right triangle", {{0, 0, 0}, {6, 0, 0}, {0, 8, 0}}, 0, 1, {3, 4, 0}, 5},
        {"collinear on x", {{1, 0, 0}, {0, 0, 0}, {3, 0, 0}, {7, 0, 0}}, 0, 1, {3.5, 0, 0}, 3.5},
        {"collinear diagonal",
         {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {-1, -1, 0}},
         0,
         1,
         {0.5, 0.5, 0},
         1.5 * std::sqrt(2.0)},
        {"duplicates do not change the circle", repeated, 0, 1, {2, 1, 0}, std::sqrt(5.0)},
        {"one point repeated", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, 0, 1, {2, 2, 0}, 0},
        {"points on a common circle", onCircle(2, -1, 3, 8), 0, 1, {2, -1, 0}, 3},
        {"axes x and z use the XZ outline",
         {{0, 5, 0}, {4, -3, 0}, {1, 9, 3}},
         0,
         2,
         {2, 0, 1},
         std::sqrt(5.0)},
        {"axes y and x", {{0, 0, 1}, {0, 4, 1}}, 1, 0, {0, 2, 0}, 2},
    };
    for (const Case& c : cases)
    {
        // Neither the centre 9 nor the radius -1 is an expected value, so a coordinate left
        // unwritten fails, including the one on the unused axis.
        Circle out(Point3(9, 9, 9), -1);
        EXPECT_EQ(computeEnclosingCircle(c.points, c.axisI, c.axisJ, out), 0) << c.name;
        EXPECT_NEAR(out.getRadius(), c.radius, 1e-9) << c.name;
        EXPECT_NEAR(out.getCenter().x, c.centre.x, 1e-9) << c.name;
        EXPECT_NEAR(out.getCenter().y, c.centre.y, 1e-9) << c.name;
        EXPECT_NEAR(out.getCenter().z, c.centre.z, 1e-9) << c.name;
    }
}

TEST(SmallestEnclosingBall, EmptyListFailsAndLeavesTheCircle)
{
    Circle out(Point3(1, 2, 3), 4);
    EXPECT_EQ(computeEnclosingCircle({}, 0, 1, out), -1);
    EXPECT_EQ(out.getRadius(), 4);
    EXPECT_EQ(out.getCenter(), Point3(1, 2, 3));
}

TEST(SmallestEnclosingBall, AgreesWithBruteForceInAnyOrder)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    for (int set = 0; set < 20; ++set)
    {
        std::vector<Point3> points;
        const int count = 3 + set;
        for (int i = 0; i < count; ++i)
            points.emplace_back(coordinate(rng), coordinate(rng), coordinate(rng));
        // One search serves all orders, since it tries every pair and triple whatever their
        // sequence.
        const Circle expected = bruteForceCircle(points);
        for (int order = 0; order < 3; ++order)
        {
            Circle out;
            ASSERT_EQ(computeEnclosingCircle(points, 0, 1, out), 0);
            EXPECT_NEAR(out.getRadius(), expected.getRadius(), 1e-9) << "set " << set;
            EXPECT_NEAR(out.getCenter().x, expected.getCenter().x, 1e-9) << "set " << set;
            EXPECT_NEAR(out.getCenter().y, expected.getCenter().y, 1e-9) << "set " << set;
            // Shuffling after the checks means the first pass uses the order drawn and the next
            // two use shuffled ones.
            std::shuffle(points.begin(), points.end(), rng);
        }
    }
}

TEST(SmallestEnclosingBall, BallsInThreeDimensions)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<double>> points;
        std::vector<double> centre;
        double squaredRadius;
    };
    // Radii are squared: a cube corner is sqrt(3) from the centre, giving 3. In the last case the
    // points at z = -3 and z = 3 fix the ball, and the other two lie inside at squared distances 2
    // and 5.
    const Case cases[] = {
        {"cube corners",
         {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}, {0, 0, 2}, {2, 0, 2}, {0, 2, 2}, {2, 2, 2}},
         {1, 1, 1},
         3},
        {"regular tetrahedron", {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}}, {0, 0, 0}, 3},
        {"points inside do not matter", {{0, 0, -3}, {0, 0, 3}, {1, 1, 0}, {0, -2, 1}}, {0, 0, 0}, 9},
    };
    for (const Case& c : cases)
    {
        // The constructor takes the dimension and a range of pointers, each to that many doubles.
        std::vector<const double*> pointers;
        for (const auto& p : c.points)
            pointers.push_back(p.data());
        const SmallestEnclosingBall ball(3, pointers.data(), pointers.data() + pointers.size());
        EXPECT_NEAR(ball.getSquaredRadius(), c.squaredRadius, 1e-9) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(ball.getCenter()[k], c.centre[static_cast<std::size_t>(k)], 1e-9) << c.name;
        // A ball in d dimensions is fixed by at most d + 1 points, so four suffice although all
        // eight cube corners lie on the sphere.
        EXPECT_LE(ball.getSupportPoints().size(), 4u) << c.name;
    }
}

TEST(SmallestEnclosingBall, EmptyRangeKeepsTheInitialBall)
{
    const SmallestEnclosingBall ball(2, nullptr, nullptr);
    // -1 tells an empty ball from the ball of a single point, whose squared radius is 0.
    EXPECT_EQ(ball.getSquaredRadius(), -1);
    EXPECT_EQ(ball.getCenter()[0], 0);
    EXPECT_EQ(ball.getCenter()[1], 0);
}

TEST(SmallestEnclosingBall, DimensionBelowOneThrows)
{
    // An empty range is accepted in the test above, so the exception here comes from the
    // dimension.
    EXPECT_THROW(SmallestEnclosingBall(0, nullptr, nullptr), std::invalid_argument);
}

TEST(SmallestEnclosingBall, DegenerateGridAgreesWithBruteForce)
{
    // Many collinear and cocircular subsets.
    std::vector<Point3> grid;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            grid.emplace_back(i, j, 0);
    const Circle expected = bruteForceCircle(grid);
    Circle out;
    ASSERT_EQ(computeEnclosingCircle(grid, 0, 1, out), 0);
    EXPECT_NEAR(out.getRadius(), expected.getRadius(), 1e-9);
    // By symmetry the circle passes through the four grid corners and is centred midway between 0
    // and 9.
    EXPECT_NEAR(out.getCenter().x, 4.5, 1e-9);
    EXPECT_NEAR(out.getCenter().y, 4.5, 1e-9);
}

TEST(SmallestEnclosingBall, ManyNearlyCocircularPointsStayInside)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> jitter(-1e-12, 1e-12);
    std::vector<Point3> points;
    for (int i = 0; i < 5000; ++i)
    {
        // The points lie on a circle of radius 3 about (10, -7), moved by at most 1e-12 per
        // coordinate, so thousands are almost equally far from the centre and rounding could
        // easily leave one outside.
        const double a = 2 * M_PI * i / 5000;
        points.emplace_back(10 + 3 * std::cos(a) + jitter(rng), -7 + 3 * std::sin(a) + jitter(rng), 0);
    }
    std::shuffle(points.begin(), points.end(), rng);
    Circle out;
    ASSERT_EQ(computeEnclosingCircle(points, 0, 1, out), 0);
    EXPECT_NEAR(out.getRadius(), 3, 1e-9);
    for (const Point3& p : points)
        EXPECT_LE(std::hypot(p.x - out.getCenter().x, p.y - out.getCenter().y), out.getRadius() + 1e-9);

    // x and y are stored in turn, so point i starts at flat[2 * i]. The pointers are taken only
    // once flat is full, because a growing vector may move its storage and leave them dangling.
    std::vector<double> flat;
    for (const Point3& p : points)
    {
        flat.push_back(p.x);
        flat.push_back(p.y);
    }
    std::vector<const double*> pointers;
    for (std::size_t i = 0; i < points.size(); ++i)
        pointers.push_back(&flat[2 * i]);
    const SmallestEnclosingBall ball(2, pointers.data(), pointers.data() + pointers.size());
    const auto support = ball.getSupportPoints();
    // In the plane the circle rests on two points at the ends of a diameter or on three around it.
    ASSERT_GE(support.size(), 2u);
    ASSERT_LE(support.size(), 3u);
    for (const double* s : support)
        EXPECT_NEAR(std::hypot(s[0] - ball.getCenter()[0], s[1] - ball.getCenter()[1]), 3, 1e-9);
}
