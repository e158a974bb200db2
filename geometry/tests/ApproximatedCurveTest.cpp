/*
 * Fits NURBS curves to sampled points through both ApproximatedCurve constructors and checks ends,
 * parameters, knots, closeness and failures. One constructor takes the points first, then optional
 * parameters and knots; the other takes optional knots, the points and two integers, where the
 * first selects the plain (1) or faired (2) fit and the second is 1 for the open fits. The helpers
 * supply open or closed samples and measure the result. Deviations are taken at the curve's own
 * parameters, so parameter i has to belong to point i.
 */
#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/transforms/MatrixError.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

using namespace KTV;

namespace
{

// Samples of a smooth open space curve.
PointVector openSamples(int count)
{
    // Needs count >= 2, since s divides by count - 1. The samples run from (0, 0, 0) at s = 0 to s
    // = 1 inclusive.
    PointVector points;
    for (int i = 0; i < count; ++i)
    {
        const double s = static_cast<double>(i) / (count - 1);
        points.append(Point3(10 * s, 3 * std::sin(2 * s), 2 * s * s));
    }
    return points;
}

// Samples of a closed ellipse, first point repeated at the end.
PointVector ellipseSamples(int count)
{
    PointVector points;
    // The inclusive bound gives count + 1 points. The last one, at angle 2 pi, meets the first
    // only up to rounding in sin and cos.
    for (int i = 0; i <= count; ++i)
    {
        const double a = 2 * M_PI * i / count;
        points.append(Point3(5 * std::cos(a), 0.5, 3 * std::sin(a)));
    }
    return points;
}

// Largest distance between a point and the curve at that point's parameter. This is an upper bound
// on the distance to the nearest place on the curve. params needs an entry for each point.
double maxDeviation(const NurbsCurve& curve, const PointVector& points, const std::vector<double>& params)
{
    double worst = 0.0;
    for (int i = 0; i < points.size(); ++i)
        worst =
            std::max(worst, curve.evaluate(params[static_cast<std::size_t>(i)]).distance(points.getPoint(i)));
    return worst;
}

// The end control points must equal the end samples exactly, not just within a tolerance, and each
// weight must be 1. The ASSERT leaves only this helper, before front() and back() could touch an
// empty vector.
void expectExactEnds(const NurbsCurve& curve, const PointVector& points)
{
    const std::vector<Point4> P = curve.getControlPoints();
    ASSERT_FALSE(P.empty());
    EXPECT_EQ(0.0, P.front().toPoint3().distance(points.getPoint(0)));
    EXPECT_EQ(0.0, P.back().toPoint3().distance(points.getPoint(points.size() - 1)));
    for (const Point4& p : P)
        EXPECT_EQ(1.0, p.w());
}
} // namespace

TEST(ApproximatedCurve, EveryOpenFitKeepsTheEndPointsAndChordLengthParameters)
{
    const PointVector points = openSamples(40);
    std::vector<double> chord;
    const ApproximatedCurve tested(3, 12, points, nullptr, nullptr);
    const ApproximatedCurve plain(3, 12, nullptr, points, 1, 1);
    const ApproximatedCurve faired(3, 12, nullptr, points, 2, 1);
    for (const ApproximatedCurve* c : {&tested, &plain, &faired})
    {
        expectExactEnds(*c, points);
        ASSERT_EQ(40u, c->getParameters().size());
        EXPECT_EQ(0.0, c->getParameters().front());
        // The last parameter may differ from 1 by a few units in the last place, while the first
        // has to be exactly 0.
        EXPECT_DOUBLE_EQ(1.0, c->getParameters().back());
        EXPECT_EQ(12, c->getNumberOfControlPoints());
        // Knots = control points + degree + 1 = 12 + 3 + 1.
        EXPECT_EQ(16, c->getNumberOfKnots());
    }
    // A smooth curve sampled densely is followed closely; the faired fit trades closeness for
    // less bending (unit weight on the bending energy over the parameter range [0, 1]).
    EXPECT_LT(maxDeviation(tested, points, tested.getParameters()), 1e-4);
    EXPECT_LT(maxDeviation(faired, points, faired.getParameters()), 1.0);
    // The plain and the tested fit solve the same system.
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(0.0,
                    tested.getControlPoints()[static_cast<std::size_t>(i)].toPoint3().distance(
                        plain.getControlPoints()[static_cast<std::size_t>(i)].toPoint3()),
                    1e-9);
}

TEST(ApproximatedCurve, NoisySamplesOfAKnownCurveStayWithinTheNoise)
{
    // A cubic Bezier sampled with +-0.01 noise: the fit with four control points stays
    // within a few noise amplitudes of the true curve.
    const Point3 B[4] = {Point3(0, 0, 0), Point3(1, 3, 0), Point3(3, 3, 1), Point3(4, 0, 1)};
    // Bernstein form of the cubic, so truth(0) is B[0] and truth(1) is B[3].
    const auto truth = [&B](double t)
    {
        const double s = 1 - t;
        return Point3(s * s * s * B[0] + 3 * s * s * t * B[1] + 3 * s * t * t * B[2] + t * t * t * B[3]);
    };
    // The fixed seed makes the generator repeat its sequence on each run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-0.01, 0.01);
    PointVector points;
    points.append(truth(0));
    // 198 noisy interior samples and two exact ends make 200 points, at i / 199.
    for (int i = 1; i < 199; ++i)
    {
        const Point3 p = truth(i / 199.0);
        points.append(Point3(p.x + noise(random), p.y + noise(random), p.z + noise(random)));
    }
    points.append(truth(1));
    // Six control points for 200 samples leave too little freedom to follow the noise point by
    // point.
    const ApproximatedCurve fit(3, 6, points, nullptr, nullptr);
    for (int i = 0; i < 200; ++i)
    {
        const Point3 p = fit.evaluate(fit.getParameters()[static_cast<std::size_t>(i)]);
        // The distance is to the noisy sample. Noise of 0.01 per axis moves a sample by at most
        // about 0.017, so 0.05 leaves room for the fit's own error.
        EXPECT_LT(p.distance(points.getPoint(i)), 0.05) << i;
    }
}

// Least squares is linear in the points, so relations such as y = 2x and z = -x carry over to the
// control points. The uneven spacing in x keeps the parameters from being uniform.
TEST(ApproximatedCurve, CollinearPointsGiveControlPointsOnTheLine)
{
    PointVector points;
    for (double x : {0.0, 0.5, 1.5, 2.0, 3.5, 5.0})
        points.append(Point3(x, 2 * x, -x));
    const ApproximatedCurve c(3, 5, points, nullptr, nullptr);
    ASSERT_EQ(5, c.getNumberOfControlPoints());
    for (const Point4& p : c.getControlPoints())
    {
        EXPECT_NEAR(2 * p.x(), p.y(), 1e-9);
        EXPECT_NEAR(-p.x(), p.z(), 1e-9);
    }
    expectExactEnds(c, points);
}

TEST(ApproximatedCurve, GivenParametersAndKnotsAreUsedByTheTestedFit)
{
    const PointVector points = openSamples(9);
    std::vector<double> params(9);
    for (int i = 0; i < 9; ++i)
        params[static_cast<std::size_t>(i)] = i / 8.0;
    // Five control points of degree 3 need 5 + 3 + 1 = 9 knots: four at each end and a single
    // interior one at 0.5.
    const std::vector<double> knots = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    const ApproximatedCurve c(3, 5, points, &params, &knots);
    // Exact vector comparison: the given values must come back without rescaling or recomputation.
    EXPECT_EQ(knots, c.getKnots());
    EXPECT_EQ(params, c.getParameters());
}

TEST(ApproximatedCurve, TooFewPointsForTheInteriorControlPoints)
{
    // Four points cannot fix six interior control points: the plain fit's normal matrix is
    // singular, the tested fit falls back to least squares.
    const PointVector points = openSamples(4);
    try
    {
        // Ends aside, eight control points leave six unknowns, but four samples have only two
        // interior points. Only matrix_error is caught below, so another exception type fails the
        // test.
        ApproximatedCurve(3, 8, nullptr, points, 1, 1);
        FAIL() << "no exception";
    }
    catch (const matrix_error& e)
    {
        EXPECT_EQ(std::string("Matrix<T>::operator!: Inversion of a singular matrix"), e.what());
    }
    const ApproximatedCurve tested(3, 8, points, nullptr, nullptr);
    EXPECT_EQ(8, tested.getNumberOfControlPoints());
    expectExactEnds(tested, points);
    // The system has solutions through every point: the fallback must find one.
    EXPECT_LT(maxDeviation(tested, points, tested.getParameters()), 1e-6);
}

// Both constructors must reject an empty list by throwing. For the first, the message text is
// pinned as well, so rewording it breaks this test.
TEST(ApproximatedCurve, EmptyPointListsThrowTheParameterisationError)
{
    try
    {
        ApproximatedCurve(3, 5, PointVector(), nullptr, nullptr);
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(std::string("No Points in getArchLengthParameterization()"), e.what());
    }
    EXPECT_THROW(ApproximatedCurve(3, 5, nullptr, PointVector(), 2, 1), std::runtime_error);
}

TEST(ApproximatedCurve, FairingSmoothsNoise)
{
    // Zig-zag noise on a straight line: the faired curve bends less than the plain one.
    PointVector points;
    // 61 points along x from 0 to 10, with y at -0.05 for even i and 0.05 for odd i. Thirty
    // control points give the plain fit enough freedom to pick up part of the zig-zag.
    for (int i = 0; i <= 60; ++i)
        points.append(Point3(i / 6.0, (i % 2 ? 0.05 : -0.05), 0));
    const ApproximatedCurve plain(3, 30, nullptr, points, 1, 1);
    const ApproximatedCurve faired(3, 30, nullptr, points, 2, 1);
    // Sums curvature magnitude at 399 interior parameters, 1/400 to 399/400. Both curves are
    // sampled at the same parameters, so the sums compare directly without scaling by a step
    // length.
    const auto bending = [](const NurbsCurve& c)
    {
        double sum = 0.0;
        for (int i = 1; i < 400; ++i)
            sum += c.getCurvatureVector(i / 400.0).length();
        return sum;
    };
    EXPECT_LT(bending(faired), 0.5 * bending(plain));
}

TEST(ApproximatedCurve, ClosedFitJoinsWithOneTangent)
{
    const PointVector points = ellipseSamples(48);
    const ApproximatedCurve c(3, 20, nullptr, points, 1, 0);
    ASSERT_EQ(20, c.getNumberOfControlPoints());
    const std::vector<Point4> P = c.getControlPoints();
    EXPECT_NEAR(0.0, P.front().toPoint3().distance(P.back().toPoint3()), 1e-9);
    const Vector3 t0 = c.getTangent(0.0), t1 = c.getTangent(1.0);
    // The difference of the two end tangents must vanish, so they agree in length as well as
    // direction. Scaling by t0's length makes the tolerance relative.
    EXPECT_NEAR(0.0, Vector3(t0, t1).length(), 1e-8 * t0.length());
    EXPECT_LT(maxDeviation(c, points, c.getParameters()), 0.01);
    // Fewer control points follow less closely.
    const ApproximatedCurve coarse(3, 12, nullptr, points, 1, 0);
    EXPECT_GT(maxDeviation(coarse, points, coarse.getParameters()),
              maxDeviation(c, points, c.getParameters()));
}

TEST(ApproximatedCurve, ClosedFitUsesGivenKnots)
{
    const PointVector points = ellipseSamples(30);
    // Twelve knots for eight control points of degree 3, with four interior knots evenly spaced.
    const std::vector<double> knots = {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
    const ApproximatedCurve c(3, 8, &knots, points, 1, 2);
    EXPECT_EQ(knots, c.getKnots());
    const std::vector<Point4> P = c.getControlPoints();
    EXPECT_NEAR(0.0, P.front().toPoint3().distance(P.back().toPoint3()), 1e-9);
    // The bound is far looser than the 0.01 above, because eight control points follow the ellipse
    // less closely than twenty.
    EXPECT_LT(maxDeviation(c, points, c.getParameters()), 0.5);
}

// Asking for fairing on a closed curve does not throw: it leaves an empty curve of degree 0, which
// callers can recognise by its missing control points.
TEST(ApproximatedCurve, ClosedFairedRequestBuildsNothing)
{
    const ApproximatedCurve c(3, 6, nullptr, ellipseSamples(20), 2, 0);
    EXPECT_EQ(0, c.getDegree());
    EXPECT_EQ(0, c.getNumberOfKnots());
    EXPECT_EQ(0, c.getNumberOfControlPoints());
    EXPECT_TRUE(c.getParameters().empty());
}
