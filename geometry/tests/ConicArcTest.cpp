/*
 * Checks a conic arc given by three control points and the weight of the middle one. Exact end
 * points, tangents, clamping of parameter, weight and index, and a quarter circle with known shape
 * together fix the rational quadratic formula.
 */
#include "geometry/curves/ConicArc.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KTV;

TEST(ConicArc, EndsAreTheEndPointsForEveryWeightAndParametersAreClamped)
{
    const Point3 P0(1, 0, 0), P1(2, 3, 0), P2(4, 0, 1);
    for (double w : {0.0, 0.3, 1.0, 2.5})
    {
        const ConicArc arc(P0, P1, P2, w);
        EXPECT_EQ(0.0, arc.pointAt(0.0).distance(P0));
        EXPECT_EQ(0.0, arc.pointAt(1.0).distance(P2));
        EXPECT_EQ(0.0, arc.pointAt(-2.0).distance(P0));
        EXPECT_EQ(0.0, arc.pointAt(3.0).distance(P2));
        // End tangents run along the control polygon.
        EXPECT_NEAR(0.0, Vector3(arc.tangentAt(0.0), Vector3(P0, P1) * (2 * w)).length(), 1e-12);
        // At an end the derivative is 2w times the adjoining leg of the control polygon, so it
        // vanishes for weight 0.
        EXPECT_NEAR(0.0, Vector3(arc.tangentAt(1.0), Vector3(P1, P2) * (2 * w)).length(), 1e-12);
    }
}

TEST(ConicArc, ZeroWeightIsTheChord)
{
    const ConicArc arc(Point3(0, 0, 0), Point3(5, 5, 5), Point3(2, 0, 0), 0.0);
    // The middle point drops out, leaving (P0 / 4 + P2 / 4) / (1 / 2) = (1, 0, 0).
    EXPECT_NEAR(0.0, arc.pointAt(0.5).distance(Point3(1, 0, 0)), 1e-15);
}

TEST(ConicArc, QuarterCircleStaysOnTheCircleAndTangentsMatchDifferences)
{
    // With a right angle between the end tangents, the weight cos(45 degrees) makes the conic an
    // exact circle.
    const ConicArc arc(Point3(1, 0, 0), Point3(1, 1, 0), Point3(0, 1, 0), std::cos(std::acos(-1.0) / 4));
    const double h = 1e-6;
    for (int i = 0; i <= 20; ++i)
    {
        const double t = i / 20.0;
        EXPECT_NEAR(1.0, Vector3(arc.pointAt(t)).length(), 1e-12);
        // The ends are left out because t - h or t + h would be clamped there and the difference
        // quotient would come out too small.
        if (t > h && t < 1 - h)
        {
            const Vector3 fd = Vector3(arc.pointAt(t - h), arc.pointAt(t + h)) * (1 / (2 * h));
            EXPECT_NEAR(0.0, Vector3(fd, arc.tangentAt(t)).length(), 1e-7);
        }
    }
}

TEST(ConicArc, ControlPointsAndDefaults)
{
    // A negative weight is raised to 0, and indices outside 0 to 2 give the nearest end control
    // point.
    const ConicArc arc(Point3(1, 0, 0), Point3(2, 0, 0), Point3(3, 0, 0), -4.0);
    EXPECT_EQ(0.0, arc.getWeight());
    EXPECT_EQ(3.0, arc.getControlPoint(5).x);
    EXPECT_EQ(1.0, arc.getControlPoint(-1).x);
    EXPECT_EQ(2.0, arc.getControlPoint(1).x);

    const ConicArc unit;
    EXPECT_EQ(1.0, unit.getWeight());
    EXPECT_TRUE(unit.getControlPoint(0) == Point3(1, 0, 0));
    EXPECT_TRUE(unit.getControlPoint(1) == Point3(0, 0, 0));
    EXPECT_TRUE(unit.getControlPoint(2) == Point3(0, 1, 0));
    EXPECT_TRUE(unit.getFrame().origin == Point3(0, 0, 0));
    EXPECT_TRUE(unit.getFrame().zAxis == Vector3(0, 0, 1));
}
