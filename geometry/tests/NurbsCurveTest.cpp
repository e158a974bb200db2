/*
 * Checks rational curves against shapes whose answers are known, such as a quarter circle, a
 * Bezier cubic and straight lines, and against a second route to the same result. Operations that
 * rewrite a curve, such as knot insertion, degree elevation and reversal, are followed by
 * evaluation against the unchanged curve, so both the new knots and the new control points are
 * exercised. Joining builds on these, since pieces may have to be reversed, raised in degree or
 * bridged. The tests build their own curves and share no changing state.
 */
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/nurbs/NurbsArc.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsLine.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"

#include "LogCapture.h"
#include "TripletChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KTV;
using KTV::test::expectNear;

namespace
{
// The middle weight of a 90 degree arc is the cosine of half its angle, cos 45 = sqrt(0.5).
const double kHalfRoot2 = std::sqrt(0.5);
const double kPiJoin = std::acos(-1.0);

// Quarter of the unit circle in the XY plane from (1, 0, 0) to (0, 1, 0).
NurbsCurve quarterCircle()
{
    // Coordinates are stored plain, with the weight beside them and not multiplied in. At t = 0.5
    // the x value is (0.25 + 0.5 * 0.7071) / (0.5 + 0.5 * 0.7071) = 0.7071.
    return NurbsCurve(2, {0, 0, 0, 1, 1, 1},
                      {Point4(1, 0, 0, 1), Point4(1, 1, 0, kHalfRoot2), Point4(0, 1, 0, 1)});
}

// A rational cubic with a simple and a double interior knot.
NurbsCurve rationalCubic()
{
    // Eleven knots at degree 3 require 11 - 3 - 1 = 7 control points. The unequal weights make
    // mistakes in the rational terms visible.
    return NurbsCurve(3, {0, 0, 0, 0, 0.3, 0.6, 0.6, 1, 1, 1, 1},
                      {Point4(0, 0, 0, 1), Point4(1, 2, 0, 0.5), Point4(2, 2, 1, 2), Point4(3, 0, 1, 1),
                       Point4(4, -1, 0, 1.5), Point4(5, 1, -1, 0.8), Point4(6, 0, 0, 1)});
}

NurbsCurve bezierCubic()
{
    return NurbsCurve(3, {0, 0, 0, 0, 1, 1, 1, 1},
                      {Point4(0, 0, 0, 1), Point4(1, 2, 0, 1), Point4(3, 2, 0, 1), Point4(4, 0, 0, 1)});
}

// Compares points at equal parameters, so it demands the same parameterization and not just the
// same shape. Both curves must cover [0, 1], because evaluate gives the origin outside the domain.
// ASSERT stops at the first difference instead of reporting up to a thousand.
void expectSameCurve(const NurbsCurve& a, const NurbsCurve& b, double tolerance = 1e-9)
{
    for (int i = 0; i <= 1000; ++i)
    {
        const double t = i / 1000.0;
        const Point3 pa = a.evaluate(t), pb = b.evaluate(t);
        ASSERT_NEAR(0.0, pa.distance(pb), tolerance) << "t = " << t;
    }
}

} // namespace

TEST(NurbsCurve, QuarterCircleLiesOnTheCircleByEveryEvaluation)
{
    const NurbsCurve c = quarterCircle();
    for (int i = 0; i <= 50; ++i)
    {
        const double t = i / 50.0;
        Point3 a = c.evaluate(t);
        Point3 b = c.evaluateDeBoor(t);
        Point3 d;
        Vector3 d1, d2;
        // The result is false because t needs no clamping. A null pointer leaves out a derivative
        // that is not wanted, here the third.
        EXPECT_FALSE(c.evaluateWithDerivatives(t, d, &d1, &d2, nullptr, false, false));
        for (const Point3& p : {a, b, d})
        {
            EXPECT_NEAR(1.0, Vector3(p).length(), 1e-12) << t;
            EXPECT_NEAR(0.0, p.z, 1e-15);
        }
        // The tangent is perpendicular to the radius, the curvature vector is the unit z axis.
        EXPECT_NEAR(0.0, d1.dot(d), 1e-12);
        // The curvature vector stands perpendicular to the plane of the curve and does not point
        // to the centre. Its length is 1 / radius = 1, and +z matches the counter-clockwise
        // direction.
        expectNear(Vector3(0, 0, 1), c.getCurvatureVector(t), 1e-9);
    }
    expectNear(Point3(kHalfRoot2, kHalfRoot2, 0), c.evaluate(0.5), 1e-12);
}

TEST(NurbsCurve, ClampedCubicEndsAndEndTangents)
{
    const NurbsCurve c = bezierCubic();
    expectNear(Point3(0, 0, 0), c.evaluate(0.0), 1e-15);
    expectNear(Point3(4, 0, 0), c.evaluate(1.0), 1e-15);
    // Tangents are not normalized: at the start the value is 3 * (P1 - P0) = 3 * (1, 2, 0), and at
    // the end 3 * (P3 - P2) = 3 * (1, -2, 0).
    expectNear(Vector3(3, 6, 0), c.getTangent(0.0), 1e-12);
    expectNear(Vector3(3, -6, 0), c.getTangent(1.0), 1e-12);
    EXPECT_EQ(0.0, c.getStartParameter());
    EXPECT_EQ(1.0, c.getEndParameter());
    EXPECT_EQ(4, c.getNumberOfControlPoints());
    EXPECT_EQ(8, c.getNumberOfKnots());
}

TEST(NurbsCurve, OutsideTheDomainTheByValueFormGivesTheOriginAndTheOtherLeavesItsArgument)
{
    const NurbsCurve c = bezierCubic();
    // The capture has to exist before the evaluations, or their messages would be missed.
    test::LogCapture capture("morvane.nurbs.nurbscurve");
    // Even 1e-7 beyond an end counts as outside; evaluate does not snap to the domain.
    for (double t : {-1e-7, 1.0 + 1e-7, -3.0, 2.0})
    {
        expectNear(Point3(0, 0, 0), c.evaluate(t), 0.0);
        // A point unlike the origin, so that an untouched argument can be told from one set to
        // zero.
        Point3 kept(7, 8, 9);
        c.evaluate(t, kept);
        expectNear(Point3(7, 8, 9), kept, 0.0);
    }
    // Curves report nothing through their logger.
    EXPECT_TRUE(capture.lines().empty());
}

TEST(NurbsCurve, EvaluationWithDerivativesClampsUnlessToldToExtrapolate)
{
    const NurbsCurve c = bezierCubic();
    Point3 p;
    Vector3 d1;
    // True reports that the parameter was clamped, and the point is then that of the nearer end.
    EXPECT_TRUE(c.evaluateWithDerivatives(1.5, p, &d1, nullptr, nullptr, false, false));
    expectNear(Point3(4, 0, 0), p, 1e-12);
    EXPECT_TRUE(c.evaluateWithDerivatives(-0.5, p, nullptr, nullptr, nullptr, false, false));
    expectNear(Point3(0, 0, 0), p, 1e-12);
    // Extrapolating continues the cubic polynomial: x(t) = 3t + 3t^2 - 2t^3 for this curve.
    EXPECT_FALSE(c.evaluateWithDerivatives(1.5, p, nullptr, nullptr, nullptr, false, true));
    EXPECT_NEAR(3 * 1.5 + 3 * 2.25 - 2 * 3.375, p.x, 1e-9);
    // The last two flags act separately: the first allows extrapolation before the start, the
    // second past the end. Here x = -1.5 + 0.75 + 0.25 = -0.5, and the first derivative is 3 - 3 -
    // 1.5 = -1.5.
    EXPECT_FALSE(c.evaluateWithDerivatives(-0.5, p, &d1, nullptr, nullptr, true, false));
    EXPECT_NEAR(3 * -0.5 + 3 * 0.25 - 2 * -0.125, p.x, 1e-9);
    EXPECT_NEAR(3 + 6 * -0.5 - 6 * 0.25, d1.x, 1e-9);
}

TEST(NurbsCurve, DoublingEveryWeightChangesNoPoint)
{
    const NurbsCurve c = rationalCubic();
    std::vector<Point4> doubled = c.getControlPoints();
    // A common factor in the weights cancels between numerator and denominator, so points and
    // derivatives must stay the same. This holds only because the coordinates are not
    // premultiplied by the weight.
    for (Point4& p : doubled)
        p.w() *= 2.0;
    const NurbsCurve d(3, c.getKnots(), doubled);
    for (int i = 0; i <= 40; ++i)
    {
        const double t = i / 40.0;
        expectNear(c.evaluate(t), d.evaluate(t), 1e-12);
        expectNear(c.evaluateDeBoor(t), d.evaluateDeBoor(t), 1e-12);
        Point3 a, b;
        Vector3 a1, b1;
        c.evaluateWithDerivatives(t, a, &a1, nullptr, nullptr, false, false);
        d.evaluateWithDerivatives(t, b, &b1, nullptr, nullptr, false, false);
        expectNear(a, b, 1e-12);
        expectNear(a1, b1, 1e-9);
    }
}

TEST(NurbsCurve, DerivativesAgreeWithFiniteDifferencesAndWithEachOther)
{
    const NurbsCurve c = rationalCubic();
    const double h = 1e-5;
    // The samples keep 0.01 or more away from the knots 0.3 and 0.6, so t - h and t + h stay on
    // one polynomial piece. Across a knot the higher derivatives may jump. The distance from 0 and
    // 1 also prevents clamping.
    for (double t : {0.05, 0.2, 0.31, 0.45, 0.59, 0.7, 0.95})
    {
        Point3 p, pm, pp;
        Vector3 d1, d2, d3, d1m, d1p, d2m, d2p;
        c.evaluateWithDerivatives(t, p, &d1, &d2, &d3, false, false);
        c.evaluateWithDerivatives(t - h, pm, &d1m, &d2m, nullptr, false, false);
        c.evaluateWithDerivatives(t + h, pp, &d1p, &d2p, nullptr, false, false);
        expectNear(c.evaluate(t), p, 1e-12);
        // Vector3(pm, pp) runs from pm to pp, which makes this a central difference. The higher
        // orders difference the computed derivative one order below, and their tolerances widen
        // with the order.
        expectNear(Vector3(pm, pp) * (1.0 / (2 * h)), d1, 1e-5 * (1 + d1.length()));
        expectNear(Vector3(d1m, d1p) * (1.0 / (2 * h)), d2, 1e-4 * (1 + d2.length()));
        expectNear(Vector3(d2m, d2p) * (1.0 / (2 * h)), d3, 1e-3 * (1 + d3.length()));

        std::vector<Vector3> ders;
        c.getDerivatives(3, t, ders);
        // Entry 0 is the point itself, so order 3 yields four entries. The size is asserted before
        // they are indexed.
        ASSERT_EQ(4u, ders.size());
        expectNear(p, ders[0], 1e-12);
        expectNear(d1, ders[1], 1e-8 * (1 + d1.length()));
        expectNear(d2, ders[2], 1e-7 * (1 + d2.length()));
        expectNear(d3, ders[3], 1e-6 * (1 + d3.length()));
        expectNear(d1, c.getTangent(t), 1e-8 * (1 + d1.length()));
    }
}

TEST(NurbsCurve, TinyWeightsAreReplacedInTheDerivativeEvaluation)
{
    // With both weights zero the quotient would be 0 / 0. Equal replacement weights cancel, which
    // leaves the plain line x = t with slope 1.
    const NurbsCurve c(1, {0, 0, 1, 1}, {Point4(0, 0, 0, 0.0), Point4(1, 0, 0, 0.0)});
    Point3 p;
    Vector3 d1;
    c.evaluateWithDerivatives(0.5, p, &d1, nullptr, nullptr, false, false);
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_NEAR(0.5, p.x, 1e-12);
    EXPECT_NEAR(1.0, d1.x, 1e-9);
}

TEST(NurbsCurve, SamplingSelectsItsRangeFromTheArguments)
{
    // A straight degree-1 curve x = t makes the sampled parameters visible.
    const NurbsCurve c(1, {0, 0, 1, 1}, {Point4(0, 0, 0, 1), Point4(1, 0, 0, 1)});
    // A bound of -1 selects that end of the domain, and bounds beyond the domain are cut back to
    // it. Five points make four steps, so from 0.2 to 1 the step is 0.8 / 4 = 0.2.
    const struct
    {
        double a, b;
        std::vector<double> expected;
    } cases[] = {
        {-1, -1, {0, 0.25, 0.5, 0.75, 1}},
        {0.2, -1, {0.2, 0.4, 0.6, 0.8, 1}},
        {0.0, 0.6, {0, 0.15, 0.3, 0.45, 0.6}},
        {-3.0, 7.0, {0, 0.25, 0.5, 0.75, 1}},
    };
    for (const auto& k : cases)
    {
        PointVector out;
        c.samplePoints(5, out, k.a, k.b);
        // The count must hold before getPoint is called with fixed indices.
        ASSERT_EQ(5, out.size());
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(k.expected[static_cast<std::size_t>(i)], out.getPoint(i).x, 1e-12)
                << k.a << " " << k.b;
    }
}

TEST(NurbsCurve, ClosestParameterOfAPointOnTheCurveIsItsParameter)
{
    const NurbsCurve c = rationalCubic();
    // Both ends are included, where the search has the curve on one side only.
    for (double t : {0.0, 0.13, 0.5, 0.77, 1.0})
    {
        Point3 closest;
        double found = -1.0;
        EXPECT_FALSE(c.findClosestParameter(c.evaluate(t), closest, found));
        EXPECT_NEAR(t, found, 1e-6);
        EXPECT_NEAR(0.0, closest.distance(c.evaluate(t)), 1e-6);
    }
    // Points off a circle project radially, also from beyond the radius of curvature where
    // steps without the curvature term would run past the foot to the end of the curve.
    for (double radius : {0.5, 1.5, 3.0, 10.0})
        for (double angle : {0.1, 0.7, 1.3})
        {
            Point3 closest;
            double found = -1.0;
            // The height 0.2 does not move the foot, since the circle lies in the plane z = 0.
            // Only the point is compared, because the parameter of a rational circle is not
            // proportional to the angle.
            quarterCircle().findClosestParameter(
                Point3(radius * std::cos(angle), radius * std::sin(angle), 0.2), closest, found);
            expectNear(Point3(std::cos(angle), std::sin(angle), 0), closest, 1e-5);
        }
}

TEST(NurbsCurve, PlaneCrossingsAreFoundPerChord)
{
    const NurbsCurve line(1, {0, 0, 1, 1}, {Point4(0, 0, 0, 1), Point4(1, 0, 0, 1)});
    std::vector<double> params;
    // The plane reads x - 0.123 = 0. The crossing lies between two samples, and interpolation
    // along a chord is exact here because the curve is straight and evenly parameterized.
    EXPECT_TRUE(line.intersectPlane(Plane4(1, 0, 0, -0.123), params));
    ASSERT_EQ(1u, params.size());
    EXPECT_NEAR(0.123, params[0], 1e-12);

    // Through the sample point of t = 0.5: reported by both chords that meet there.
    params.clear();
    EXPECT_TRUE(line.intersectPlane(Plane4(1, 0, 0, -0.5), params));
    ASSERT_EQ(2u, params.size());
    EXPECT_NEAR(0.5, params[0], 1e-12);
    EXPECT_NEAR(0.5, params[1], 1e-12);

    // No crossing: params kept, the result says whether it already held something.
    params = {42.0};
    // The plane x = 5 misses the line, yet the result is true because of the 42 already stored.
    // Callers who want to know about this call alone must pass an empty vector.
    EXPECT_TRUE(line.intersectPlane(Plane4(1, 0, 0, -5), params));
    EXPECT_EQ(1u, params.size());
    params.clear();
    // The whole line lies in the plane y = 0; that does not count as a crossing.
    EXPECT_FALSE(line.intersectPlane(Plane4(0, 1, 0, 0), params));

    // On the domain [0, 0.9] a hundred rounded steps end just past the end, where evaluate
    // gives the origin: the last chord must still end on the curve, not reach the plane x = 3
    // between the origin and the curve.
    const NurbsCurve shortDomain(1, {0, 0, 0.9, 0.9}, {Point4(5, 1, 0, 1), Point4(6, 1, 0, 1)});
    params.clear();
    EXPECT_FALSE(shortDomain.intersectPlane(Plane4(1, 0, 0, -3), params));
    // Here x = 5 + t / 0.9, so x = 5.553 is reached at t = 0.9 * 0.553.
    EXPECT_TRUE(shortDomain.intersectPlane(Plane4(1, 0, 0, -5.553), params));
    ASSERT_EQ(1u, params.size());
    EXPECT_NEAR(0.9 * 0.553, params[0], 1e-12);

    // The circle crosses the plane x = y at its middle, the sample point of t = 0.5.
    params.clear();
    quarterCircle().intersectPlane(Plane4(1, -1, 0, 0), params);
    ASSERT_EQ(2u, params.size());
    EXPECT_NEAR(0.5, params[0], 1e-12);
    EXPECT_NEAR(0.5, params[1], 1e-12);
}

TEST(NurbsCurve, ReversalTraversesBackwardsAndTwiceRestores)
{
    const NurbsCurve c = rationalCubic();
    const NurbsCurve r = c.getReversed();
    // Reversal keeps the domain [0, 1], so the point at t reappears at 1 - t.
    for (int i = 0; i <= 20; ++i)
        expectNear(c.evaluate(i / 20.0), r.evaluate(1.0 - i / 20.0), 1e-12);
    const NurbsCurve rr = r.getReversed();
    ASSERT_EQ(c.getNumberOfKnots(), rr.getNumberOfKnots());
    // Knots are mirrored by subtraction, so two reversals may leave a rounding error. Control
    // points only change places and must come back exactly equal.
    for (int i = 0; i < c.getNumberOfKnots(); ++i)
        EXPECT_NEAR(c.getKnots()[static_cast<std::size_t>(i)], rr.getKnots()[static_cast<std::size_t>(i)],
                    1e-15);
    for (int i = 0; i < c.getNumberOfControlPoints(); ++i)
        EXPECT_TRUE(c.getControlPoints()[static_cast<std::size_t>(i)] ==
                    rr.getControlPoints()[static_cast<std::size_t>(i)]);
}

TEST(NurbsCurve, KnotInsertionKeepsTheShape)
{
    NurbsCurve c = bezierCubic();
    const NurbsCurve original = c;
    // An insertion adds one knot and one control point, here going from 8 and 4 to 9 and 5.
    c.insertKnot(0.5);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}), c.getKnots());
    EXPECT_EQ(5, c.getNumberOfControlPoints());
    expectSameCurve(original, c);
    c.insertKnot(0.5);
    c.insertKnot(0.5);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}), c.getKnots());
    expectSameCurve(original, c);
    // A further copy would exceed the degree, so the call changes neither knots nor points.
    c.insertKnot(0.5); // multiplicity already equals the degree
    EXPECT_EQ(11, c.getNumberOfKnots());
    EXPECT_EQ(7, c.getNumberOfControlPoints());

    NurbsCurve snapped = bezierCubic();
    snapped.insertKnot(0.5);
    // A parameter this close to an existing knot takes that knot's value. The exact comparison
    // below would fail if 0.5 + 5e-7 were stored, and a tiny span would remain.
    snapped.insertKnot(0.5 + 5e-7);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}), snapped.getKnots());
    expectSameCurve(original, snapped);

    NurbsCurve rational = rationalCubic();
    // Mixes two new values with two existing knots: 0.3 becomes double and 0.6 triple, the highest
    // multiplicity allowed at degree 3. The total is 11 + 4 = 15.
    rational.insertKnots({0.1, 0.3, 0.6, 0.85});
    EXPECT_EQ(15, rational.getNumberOfKnots());
    expectSameCurve(rationalCubic(), rational);
}

TEST(NurbsCurve, DegreeElevationKeepsTheShape)
{
    NurbsCurve q(2, {0, 0, 0, 1, 1, 1}, {Point4(0, 0, 0, 1), Point4(3, 3, 0, 1), Point4(6, 0, 0, 1)});
    // The argument is the target degree, not the amount to raise by. The new inner points are P0 /
    // 3 + 2 * P1 / 3 = (2, 2) and 2 * P1 / 3 + P2 / 3 = (4, 2).
    q.elevateDegree(3);
    EXPECT_EQ(3, q.getDegree());
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}), q.getKnots());
    const std::vector<Point4> P = q.getControlPoints();
    ASSERT_EQ(4u, P.size());
    expectNear(Point3(0, 0, 0), P[0].toPoint3(), 1e-12);
    expectNear(Point3(2, 2, 0), P[1].toPoint3(), 1e-12);
    expectNear(Point3(4, 2, 0), P[2].toPoint3(), 1e-12);
    expectNear(Point3(6, 0, 0), P[3].toPoint3(), 1e-12);

    NurbsCurve withKnot(2, {0, 0, 0, 0.5, 1, 1, 1},
                        {Point4(0, 0, 0, 1), Point4(1, 2, 0, 1), Point4(3, 2, 0, 1), Point4(4, 0, 0, 1)});
    const NurbsCurve before = withKnot;
    withKnot.elevateDegree(3);
    EXPECT_EQ(6, withKnot.getNumberOfControlPoints());
    // The interior knot becomes double, because the raised curve must keep the same smoothness at
    // 0.5. Ten knots at degree 3 then leave six control points.
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}), withKnot.getKnots());
    expectSameCurve(before, withKnot);

    // Rational, several interior knots (one double), raised by two.
    NurbsCurve rational = rationalCubic();
    rational.elevateDegree(5);
    EXPECT_EQ(5, rational.getDegree());
    EXPECT_EQ(rational.getNumberOfKnots(), rational.getNumberOfControlPoints() + 6);
    // Two interior values and two ends gain two copies each: 11 + 8 = 19 knots, and 19 - 6 = 13
    // control points.
    EXPECT_EQ(11 + 2 * (2 + 2), rational.getNumberOfKnots());
    expectSameCurve(rationalCubic(), rational);

    NurbsCurve circle = quarterCircle();
    circle.elevateDegree(4);
    expectSameCurve(quarterCircle(), circle);
    circle.elevateDegree(2); // lower: nothing happens
    EXPECT_EQ(4, circle.getDegree());
}

TEST(NurbsCurve, DegreeElevationKeepsTheShapeAtJointsOfFullMultiplicity)
{
    // In each of these curves some interior knot has a multiplicity equal to the degree, so the
    // pieces meet there in position only. For the polyline a simple knot is enough.
    const NurbsCurve curves[] = {
        // Quadratic with a C0 joint (double knot), rational.
        NurbsCurve(2, {0, 0, 0, 0.5, 0.5, 1, 1, 1},
                   {Point4(0, 0, 0, 1), Point4(1, 2, 0, 0.5), Point4(2, 0, 0, 1), Point4(3, 1, 1, 2),
                    Point4(4, 0, 0, 1)}),
        // Cubic with a triple knot and a simple one.
        NurbsCurve(3, {0, 0, 0, 0, 0.3, 0.3, 0.3, 0.7, 1, 1, 1, 1},
                   {Point4(0, 0, 0, 1), Point4(1, 2, 0, 1), Point4(2, 2, 1, 0.7), Point4(3, 0, 1, 1),
                    Point4(4, -1, 0, 1.3), Point4(5, 1, -1, 1), Point4(6, 0, 0, 1), Point4(7, 1, 0, 1)}),
        // Polyline.
        NurbsCurve(1, {0, 0, 0.2, 0.5, 1, 1},
                   {Point4(0, 0, 0, 1), Point4(1, 0, 0, 1), Point4(1, 1, 0, 1), Point4(0, 1, 0, 1)}),
    };
    for (const NurbsCurve& c : curves)
        for (int raise : {1, 2, 6})
        {
            NurbsCurve e = c;
            e.elevateDegree(c.getDegree() + raise);
            // Distinct interior values are counted on the curve before elevation. The cubic has
            // two, so raising by 6 adds 6 * (2 + 2) = 24 knots to its 12.
            const int interior = countInteriorKnots(c.getDegree(), c.getKnots());
            EXPECT_EQ(c.getNumberOfKnots() + raise * (interior + 2), e.getNumberOfKnots());
            EXPECT_EQ(e.getNumberOfKnots() - e.getDegree() - 1, e.getNumberOfControlPoints());
            expectSameCurve(c, e);
        }
}

TEST(NurbsCurve, LengthOfAStraightCurveIsTheDistanceOfItsEnds)
{
    const NurbsCurve c(1, {0, 0, 1, 1}, {Point4(1, 2, 3, 1), Point4(4, 6, 3, 1)});
    // The ends differ by (3, 4, 0), so the length is 5 however coarse the argument. The circle
    // below is only approximated, hence the large count and the wider tolerance.
    for (int n : {1, 2, 7, 100})
        EXPECT_NEAR(5.0, c.getLength(n), 1e-12);
    EXPECT_NEAR(std::acos(-1.0) / 2.0, quarterCircle().getLength(2000), 1e-6);
}

TEST(NurbsCurve, ParameterForACoordinate)
{
    const NurbsCurve c = bezierCubic(); // x rises monotonically from 0 to 4
    double t = -1.0;
    // The second argument picks the axis, 0 for x and 1 for y. By symmetry x = 2 is reached at t =
    // 0.5.
    ASSERT_TRUE(c.findParameterForCoordinate(2.0, 0, 0.0, 1.0, 1e-10, t));
    EXPECT_NEAR(2.0, c.evaluate(t).x, 1e-8);
    EXPECT_NEAR(0.5, t, 1e-8);
    // y = 1 is reached twice; the search in halves finds one of them.
    ASSERT_TRUE(c.findParameterForCoordinate(1.0, 1, 0.0, 1.0, 1e-10, t));
    EXPECT_NEAR(1.0, c.evaluate(t).y, 1e-6);
    // Narrow interval without a sign change: false, t untouched.
    t = 42.0;
    EXPECT_FALSE(c.findParameterForCoordinate(10.0, 0, 0.3, 0.3005, 1e-10, t));
    EXPECT_EQ(42.0, t);
    // The curve's x never exceeds 4, so the full interval must also end in false rather than
    // divide without end.
    EXPECT_FALSE(c.findParameterForCoordinate(10.0, 0, 0.0, 1.0, 1e-10, t));
}

TEST(NurbsCurve, TooFewControlPointsForTheKnotsEvaluateNothing)
{
    // Nine knots at degree 3 call for five control points, but only three are given. At t = 0.9
    // span 4 would need points 1 to 4.
    const NurbsCurve c(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
                       {Point4(0, 0, 0, 1), Point4(1, 1, 0, 1), Point4(2, 0, 0, 1)});
    Point3 kept(7, 8, 9);
    c.evaluate(0.9, kept);
    expectNear(Point3(7, 8, 9), kept, 0.0);
    // False is also the result of a normal evaluation inside the domain, so only the untouched
    // point shows that nothing was computed.
    EXPECT_FALSE(c.evaluateWithDerivatives(0.9, kept, nullptr, nullptr, nullptr, false, false));
    expectNear(Point3(7, 8, 9), kept, 0.0);
}

TEST(NurbsCurve, CopiesAndAssignmentCarryTheCurve)
{
    NurbsCurve a;
    // A default curve has degree 0 and no knots, and assignment must replace both.
    EXPECT_EQ(0, a.getDegree());
    EXPECT_EQ(0, a.getNumberOfKnots());
    a = rationalCubic();
    const NurbsCurve b(a);
    expectSameCurve(rationalCubic(), b);
}

TEST(NurbsCurve, JoiningCurvesThatShareAnEndPointNeedsNoBridge)
{
    const NurbsLine a(Point3(0, 0, 0), Point3(1, 0, 0));
    const NurbsLine b(Point3(1, 0, 0), Point3(1, 3, 0));
    std::vector<double> joins;
    // The lines have lengths 1 and 3, so the joint falls at 1 / (1 + 3) = 0.25. joins receives the
    // end parameter of each piece, with 1 as the last. The shared end point is stored once, giving
    // three control points.
    const NurbsCurve c({a, b}, &joins);
    EXPECT_EQ(1, c.getDegree());
    EXPECT_EQ(3, c.getNumberOfControlPoints());
    EXPECT_EQ((std::vector<double>{0, 0, 0.25, 1, 1}), c.getKnots());
    EXPECT_EQ((std::vector<double>{0.25, 1}), joins);
    EXPECT_NEAR(0.0, c.evaluate(0.25).distance(Point3(1, 0, 0)), 1e-12);
}

TEST(NurbsCurve, JoiningReversesAPieceThatEndsAtTheJoint)
{
    const NurbsLine a(Point3(0, 0, 0), Point3(1, 0, 0));
    const NurbsLine b(Point3(1, 1, 0), Point3(1, 0, 0));
    // The second line ends at the joint, so it is traversed backwards and the result ends at its
    // start, (1, 1, 0). A null pointer is accepted when the joints are not wanted.
    const NurbsCurve c({a, b}, nullptr);
    EXPECT_EQ(3, c.getNumberOfControlPoints());
    EXPECT_NEAR(0.0, c.evaluate(1.0).distance(Point3(1, 1, 0)), 1e-12);
}

TEST(NurbsCurve, JoiningBridgesAGapAndRaisesDegrees)
{
    const NurbsArc arc(CircularArc(Point3(0, 0, 0), 1, 0, kPiJoin / 2, nullptr), 2); // (1,0,0) to (0,1,0)
    const NurbsCurve cubic(
        3, {0, 0, 0, 0, 1, 1, 1, 1},
        {Point4(0, 2, 0, 1), Point4(-1, 3, 0, 1), Point4(-2, 3, 0, 1), Point4(-3, 2, 0, 1)});
    std::vector<double> joins;
    const NurbsCurve c({arc, cubic}, &joins);
    EXPECT_EQ(3, c.getDegree());
    // The gap from (0, 1, 0) to (0, 2, 0) gets a piece of its own, so two curves yield three end
    // parameters.
    ASSERT_EQ(3u, joins.size());
    EXPECT_DOUBLE_EQ(1.0, joins.back());
    // Pieces: arc raised to 3 (4 points), bridge (4 points), cubic (4 points).
    EXPECT_EQ(3 + 3 + 3 + 1, c.getNumberOfControlPoints());
    EXPECT_EQ(c.getNumberOfControlPoints() + 4, c.getNumberOfKnots());
    EXPECT_NEAR(0.0, c.evaluate(0.0).distance(Point3(1, 0, 0)), 1e-12);
    EXPECT_NEAR(0.0, c.evaluate(joins[0]).distance(Point3(0, 1, 0)), 1e-12);
    EXPECT_NEAR(0.0, c.evaluate(joins[1]).distance(Point3(0, 2, 0)), 1e-12);
    EXPECT_NEAR(0.0, c.evaluate(1.0).distance(Point3(-3, 2, 0)), 1e-12);
    // Inside the first piece the joined curve is the arc itself.
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(1.0, Vector3(c.evaluate(joins[0] * i / 10.0)).length(), 1e-9);
}

TEST(NurbsCurve, JoiningSkipsDegeneratePieces)
{
    const NurbsCurve empty(std::vector<NurbsCurve>{}, nullptr);
    EXPECT_EQ(0, empty.getNumberOfKnots());
    // An empty curve in first place leaves the whole result empty, although a valid line follows.
    // In a later place, as below, it is passed over and the line keeps its knots.
    const NurbsCurve flatFirst({NurbsCurve(), NurbsLine(Point3(0, 0, 0), Point3(1, 0, 0))}, nullptr);
    EXPECT_EQ(0, flatFirst.getNumberOfControlPoints());
    const NurbsCurve skipped({NurbsLine(Point3(0, 0, 0), Point3(1, 0, 0)), NurbsCurve()}, nullptr);
    EXPECT_EQ(2, skipped.getNumberOfControlPoints());
    EXPECT_EQ((std::vector<double>{0, 0, 1, 1}), skipped.getKnots());
}
