/*
 * Checks that a line is the degree 1 curve on the knots 0, 0, 1, 1, and that raising its degree
 * leaves its points unchanged.
 */
#include "geometry/nurbs/NurbsLine.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

using namespace KTV;

TEST(NurbsLine, TwoPointsAndStraightBezier)
{
    const Point3 A(1, 2, 3), B(4, 8, 3);
    const NurbsLine line(A, B);
    EXPECT_EQ(1, line.getDegree());
    EXPECT_EQ((std::vector<double>{0, 0, 1, 1}), line.getKnots());
    EXPECT_NEAR(0.0, line.evaluate(0.5).distance(Point3(2.5, 5, 3)), 1e-15);

    // The middle point is ignored: the control points lie at thirds from A to B, P[1] being (2, 4,
    // 3).
    const NurbsLine cubic(3, PointVector({A, Point3(100, 100, 100), B}));
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}), cubic.getKnots());
    const std::vector<Point4> P = cubic.getControlPoints();
    ASSERT_EQ(4u, P.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(0.0, P[static_cast<std::size_t>(i)].toPoint3().distance(A.interpolate(i / 3.0, B)),
                    1e-12);
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(0.0, cubic.evaluate(i / 10.0).distance(line.evaluate(i / 10.0)), 1e-12);
}
