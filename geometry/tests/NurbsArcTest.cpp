/*
 * Checks that circular and conic arcs turned into rational B-spline curves keep their shape, ends
 * and requested degree. Each test builds an arc, converts it and evaluates the curve over the
 * parameter range 0 to 1. Circles are tested by distance from the centre, while conics are
 * compared with the source arc or with known points.
 */
#include "geometry/nurbs/NurbsArc.h"
#include "geometry/nurbs/NurbsLine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KTV;

namespace
{

// Samples 201 parameters, both ends included. This proves only that the points lie on the circle,
// not how far the arc runs, so sweep and direction need their own checks of end points. The
// assertion stops at the first bad sample.
void expectOnCircle(const NurbsCurve& c, const Point3& centre, double radius)
{
    for (int i = 0; i <= 200; ++i)
    {
        const Point3 p = c.evaluate(i / 200.0);
        ASSERT_NEAR(radius, p.distance(centre), 1e-9) << i;
    }
}

// Control points are homogeneous, and the fourth coordinate is the weight.
std::vector<double> weights(const NurbsCurve& c)
{
    std::vector<double> w;
    for (const Point4& p : c.getControlPoints())
        w.push_back(p.w());
    return w;
}
} // namespace

TEST(NurbsArc, CircularArcsBySweep)
{
    const double r = 2.0;
    // The arc is split into equal segments of at most 90 degrees: 1.4 * pi is 2.8 quarters, so it
    // takes 3. Each segment adds two control points to the first one, giving 2 * 3 + 1 = 7. The
    // knots number points + degree + 1 = 10, with each inner joint doubled.
    const struct
    {
        double sweep;
        int points;
        std::vector<double> knots;
    } cases[] = {
        {M_PI / 2, 3, {0, 0, 0, 1, 1, 1}},
        {M_PI * 0.8, 5, {0, 0, 0, 0.5, 0.5, 1, 1, 1}},
        {M_PI, 5, {0, 0, 0, 0.5, 0.5, 1, 1, 1}},
        {M_PI * 1.4, 7, {0, 0, 0, 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1, 1, 1}},
        {2 * M_PI, 9, {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1}},
    };
    for (const auto& k : cases)
    {
        const CircularArc arc(Point3(0, 0, 0), r, 0.3, k.sweep, nullptr);
        const NurbsArc c(arc, 2);
        EXPECT_EQ(NurbsArc::Circular, c.getKind());
        ASSERT_EQ(k.points, c.getNumberOfControlPoints()) << k.sweep;
        const std::vector<double> U = c.getKnots();
        ASSERT_EQ(k.knots.size(), U.size());
        for (std::size_t i = 0; i < U.size(); ++i)
            EXPECT_NEAR(k.knots[i], U[i], 1e-12);
        expectOnCircle(c, Point3(0, 0, 0), r);
        EXPECT_NEAR(0.0, c.evaluate(0.0).distance(arc.getPointAt(0.0)), 1e-12);
        EXPECT_NEAR(0.0, c.evaluate(1.0).distance(arc.getPointAt(1.0)), 1e-12);
        // A rational quadratic does not run at constant angular speed, so curve and arc agree by
        // parameter only at special places. The middle is one of them by symmetry: it falls on a
        // joint for an even number of segments, or halfway through the central one for an odd
        // number.
        EXPECT_NEAR(0.0, c.evaluate(0.5).distance(arc.getPointAt(0.5)), 1e-9);
    }
    const NurbsArc quarter(CircularArc(Point3(0, 0, 0), 1, 0, M_PI / 2, nullptr), 2);
    const std::vector<double> w = weights(quarter);
    EXPECT_DOUBLE_EQ(1.0, w[0]);
    // The middle weight of a segment is the cosine of half its sweep: 90 degrees gives cos(45
    // degrees), about 0.707. The end weights stay 1.
    EXPECT_NEAR(std::cos(M_PI / 4), w[1], 1e-15);
    EXPECT_DOUBLE_EQ(1.0, w[2]);
}

TEST(NurbsArc, NegativeSweepRunsClockwiseFromTheStartAngle)
{
    const NurbsArc c(CircularArc(Point3(0, 0, 0), 1, 0, -M_PI / 2, nullptr), 2);
    EXPECT_NEAR(0.0, c.evaluate(0.0).distance(Point3(1, 0, 0)), 1e-12);
    EXPECT_NEAR(0.0, c.evaluate(1.0).distance(Point3(0, -1, 0)), 1e-12);
    // The midpoint at -45 degrees tells the short clockwise quarter from the 270-degree arc that
    // shares both its ends.
    EXPECT_NEAR(0.0, c.evaluate(0.5).distance(Point3(std::sqrt(0.5), -std::sqrt(0.5), 0)), 1e-12);
    expectOnCircle(c, Point3(0, 0, 0), 1);
}

TEST(NurbsArc, ArcInAMovedFrameLiesAboutTheWorldCentre)
{
    const CoordinateFrame frame(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Point3(0, 0, 5));
    // The centre is given in the frame's coordinates: (1, 0, 0) moved by the origin (0, 0, 5) is
    // (1, 0, 5) in world coordinates.
    const NurbsArc c(CircularArc(Point3(1, 0, 0), 0.5, 0, M_PI, &frame), 2);
    expectOnCircle(c, Point3(1, 0, 5), 0.5);
}

TEST(NurbsArc, RaisedDegreeKeepsThePoints)
{
    const CircularArc arc(Point3(0, 0, 0), 3, 0.5, 1.7 * M_PI, nullptr);
    const NurbsArc quadratic(arc, 2);
    const NurbsArc cubic(arc, 3);
    // A degree below 2 cannot hold a circular arc, so a request for 1 yields a quadratic.
    const NurbsArc low(arc, 1);
    EXPECT_EQ(3, cubic.getDegree());
    EXPECT_EQ(2, low.getDegree());
    // Raising the degree changes neither shape nor parameter, so the two curves must agree at
    // equal parameters, not merely trace the same arc.
    for (int i = 0; i <= 100; ++i)
        EXPECT_NEAR(0.0, cubic.evaluate(i / 100.0).distance(quadratic.evaluate(i / 100.0)), 1e-9);
}

TEST(NurbsArc, ConicArcs)
{
    // Quarter circle as a conic: one segment with the middle weight.
    const double w = std::cos(M_PI / 4);
    // The conic is given by start, corner, end and the weight of the corner. With cos(45 degrees)
    // at this right-angled corner it is exactly the unit circle's quarter.
    const NurbsArc circle(ConicArc(Point3(1, 0, 0), Point3(1, 1, 0), Point3(0, 1, 0), w), 2);
    EXPECT_EQ(NurbsArc::Conic, circle.getKind());
    ASSERT_EQ(3, circle.getNumberOfControlPoints());
    EXPECT_NEAR(w, circle.getControlPoints()[1].w(), 1e-12);
    EXPECT_NEAR(0.0, circle.getControlPoints()[1].toPoint3().distance(Point3(1, 1, 0)), 1e-12);
    expectOnCircle(circle, Point3(0, 0, 0), 1);

    // Parabola: one segment, the curve equals the conic.
    const ConicArc parabola(Point3(0, 0, 0), Point3(1, 2, 0), Point3(2, 0, 0), 1.0);
    const NurbsArc p(parabola, 2);
    EXPECT_EQ(3, p.getNumberOfControlPoints());
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(0.0, p.evaluate(i / 10.0).distance(parabola.pointAt(i / 10.0)), 1e-9);

    // A flat ellipse arc with an obtuse corner is split in two halves; the shape is kept.
    const ConicArc flat(Point3(0, 0, 0), Point3(1, 0.3, 0), Point3(2, 0, 0), 0.4);
    const NurbsArc f(flat, 3);
    EXPECT_EQ(3, f.getDegree());
    EXPECT_NEAR(0.0, f.evaluate(0.5).distance(flat.pointAt(0.5)), 1e-9);
    EXPECT_NEAR(0.0, f.evaluate(0.0).distance(Point3(0, 0, 0)), 1e-12);
    EXPECT_NEAR(0.0, f.evaluate(1.0).distance(Point3(2, 0, 0)), 1e-12);

    // Zero weight: the chord, split in two halves and raised like any conic.
    const NurbsArc chord(ConicArc(Point3(0, 0, 0), Point3(1, 1, 0), Point3(2, 0, 0), 0.0), 4);
    EXPECT_EQ(4, chord.getDegree());
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(0.0, chord.evaluate(i / 10.0).y, 1e-12);
    EXPECT_NEAR(0.0, chord.evaluate(0.5).distance(Point3(1, 0, 0)), 1e-12);
}
