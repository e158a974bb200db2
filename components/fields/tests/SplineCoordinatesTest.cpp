#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "components/fields/InterpolatingSpline.h"
#include "components/fields/SliceScalarField.h"
#include "components/fields/SplineCoordinatesVectorField.h"
#include "components/fields/tests/AnalyticFields.h"

namespace
{

using V3 = Eigen::Vector3d;

// Tooth centres of a lower arch, in mm.
std::vector<V3> ArchPoints()
{
    std::vector<V3> points;
    for (int i = 0; i < 6; ++i)
    {
        const double angle = -1.1 + 0.44 * i;
        points.emplace_back(22.0 * std::sin(angle), 1.0 + 0.3 * i, 18.0 * std::cos(angle));
    }
    return points;
}

std::string SplineThrownText(const std::function<void()>& i_make)
{
    try
    {
        i_make();
    }
    catch (const std::invalid_argument& error)
    {
        return error.what();
    }
    return "nothing thrown";
}

TEST(InterpolatingSpline, PassesThroughItsPointsAtChordLengthParameters)
{
    const std::vector<V3> points = ArchPoints();
    const kvt::InterpolatingSpline spline(points);
    ASSERT_EQ(spline.GetControlPoints().size(), points.size());
    ASSERT_EQ(spline.GetKnots().size(), points.size() + 3);
    std::vector<double> chord(points.size(), 0.0);
    for (std::size_t k = 1; k < points.size(); ++k)
    {
        chord[k] = chord[k - 1] + (points[k] - points[k - 1]).norm();
    }
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        EXPECT_TRUE(spline.Evaluate(chord[k] / chord.back()).isApprox(points[k], 1e-12)) << k;
    }
    // Knots by averaging: three zeros, the means of consecutive inner parameters, three ones.
    const std::vector<double>& knots = spline.GetKnots();
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(knots[k], 0.0);
        EXPECT_EQ(knots[knots.size() - 1 - k], 1.0);
    }
    for (std::size_t j = 1; j + 2 < points.size(); ++j)
    {
        EXPECT_NEAR(knots[j + 2], (chord[j] + chord[j + 1]) / (2.0 * chord.back()), 1e-15);
    }
}

TEST(InterpolatingSpline, DerivativesAgreeWithDifferences)
{
    const kvt::InterpolatingSpline spline(ArchPoints());
    for (double a : {0.0, 0.07, 0.31, 0.5, 0.66, 0.77, 0.98, 1.0})
    {
        const std::vector<V3> d = spline.EvaluateDerivatives(a, 3);
        ASSERT_EQ(d.size(), 3u);
        EXPECT_TRUE(d[0].isApprox(spline.Evaluate(a)));
        // One-sided at the ends, where the span changes with the side.
        const double h = 1e-6;
        const double lo = std::max(0.0, a - h), hi = std::min(1.0, a + h);
        EXPECT_TRUE(d[1].isApprox((spline.Evaluate(hi) - spline.Evaluate(lo)) / (hi - lo), 1e-5)) << a;
        const double mid = std::clamp(a, 1e-3, 1.0 - 1e-3);
        const std::vector<V3> near = spline.EvaluateDerivatives(mid, 2);
        const V3 second =
            (spline.EvaluateDerivatives(mid + 1e-5, 2)[1] - spline.EvaluateDerivatives(mid - 1e-5, 2)[1]) /
            2e-5;
        const bool away_from_knots =
            std::all_of(spline.GetKnots().begin(), spline.GetKnots().end(),
                        [mid](double i_knot) { return std::abs(i_knot - mid) > 1e-3; });
        // The second derivative is constant per span and jumps at the knots.
        if (std::abs(mid - a) < 1e-12 && away_from_knots)
        {
            EXPECT_TRUE(d[2].isApprox(second, 1e-4)) << a;
        }
        EXPECT_EQ(spline.EvaluateDerivatives(a, 1).size(), 1u);
        EXPECT_TRUE(near[0].allFinite());
    }
}

TEST(InterpolatingSpline, StraightSplineAndItsFrame)
{
    const kvt::InterpolatingSpline spline({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0)});
    EXPECT_TRUE(spline.Evaluate(0.5).isApprox(V3(1, 0, 0)));
    const auto [a1, a2] = kvt::detail::SplineFrameAxes(spline.EvaluateDerivatives(0.5, 2)[1], V3(0, 1, 0));
    EXPECT_TRUE(a1.isApprox(V3(0, 0, -1)));
    EXPECT_TRUE(a2.isApprox(V3(0, 1, 0)));

    const kvt::CartesianToSplineCoordinatesVectorField<2> to_spline(spline, V3(0, 1, 0), 30, 20);
    const kvt::SplineToCartesianCoordinatesVectorField<2> to_cartesian(spline, V3(0, 1, 0));
    EXPECT_TRUE(to_spline.Evaluate(V3(1, 0, 0)).isApprox(V3(0, 0, 10), 1e-12));
    EXPECT_TRUE(to_cartesian.Evaluate(V3(1, 2, 10)).isApprox(V3(1, 2, -1), 1e-12));
    // Beyond the end: parameter 1, offsets in the end frame.
    const V3 beyond = to_spline.Evaluate(V3(3, 0.5, 0.25));
    EXPECT_NEAR(beyond.z(), 20.0, 1e-12);
    EXPECT_NEAR(beyond.x(), -0.25, 1e-12);
    EXPECT_NEAR(beyond.y(), 0.5, 1e-12);
}

TEST(InterpolatingSpline, ConstructionTexts)
{
    EXPECT_EQ(SplineThrownText(
                  [] {
                      kvt::InterpolatingSpline({V3(0, 0, 0), V3(1, 0, 0)});
                  }),
              "i_polyline should have at least 3 points (degree + 1).");
    EXPECT_EQ(SplineThrownText([] { kvt::InterpolatingSpline({}); }),
              "i_polyline should have at least 3 points (degree + 1).");
    const kvt::InterpolatingSpline spline(ArchPoints());
    EXPECT_EQ(SplineThrownText([&] { kvt::InterpolatingSplineApproximation(spline, 1, 20); }),
              "At least two samples are necessary to create the polyline approximation.");
    EXPECT_EQ(SplineThrownText(
                  [&] { kvt::CartesianToSplineCoordinatesVectorField<2>(spline, V3(0, 1, 0), 0, 20); }),
              "At least two samples are necessary to create the polyline approximation.");
    EXPECT_EQ(SplineThrownText([&] { kvt::InterpolatingSplineApproximation(spline, 2, 0); }),
              "nothing thrown");
}

TEST(SplineClosestPoint, NewtonStepsReachTheDenseSamplingsNearestPoint)
{
    const kvt::InterpolatingSpline spline(ArchPoints());
    const kvt::InterpolatingSplineApproximation approximation(spline, 30, 20);
    const kvt::InterpolatingSplineApproximation seed_only(spline, 30, 0);
    for (int i = 0; i < 40; ++i)
    {
        const double a = 0.02 + 0.024 * i;
        const std::vector<V3> d = spline.EvaluateDerivatives(a, 2);
        const auto [a1, a2] = kvt::detail::SplineFrameAxes(d[1], V3(0, 1, 0));
        const V3 p = d[0] + 1.5 * std::sin(i) * a1 + 1.0 * std::cos(i) * a2;
        double best = std::numeric_limits<double>::infinity();
        for (int s = 0; s <= 20000; ++s)
        {
            best = std::min(best, (spline.Evaluate(s / 20000.0) - p).squaredNorm());
        }
        const kvt::SplineClosestPoint closest = approximation.ClosestPoint(p);
        EXPECT_NEAR(closest.squared_distance, best, 1e-6) << a;
        EXPECT_NEAR(closest.parameter, a, 1e-6);
        EXPECT_TRUE(closest.point.isApprox(spline.Evaluate(closest.parameter)));
        // Without Newton steps the seed from the polyline comes back, never better than the steps.
        const kvt::SplineClosestPoint seed = seed_only.ClosestPoint(p);
        EXPECT_GE(seed.squared_distance, closest.squared_distance - 1e-12);
        EXPECT_NEAR(seed.squared_distance, (spline.Evaluate(seed.parameter) - p).squaredNorm(), 1e-12);
    }
}

TEST(SplineCoordinates, MapsInvertEachOtherNearTheSpline)
{
    const kvt::InterpolatingSpline spline(ArchPoints());
    const kvt::CartesianToSplineCoordinatesVectorField<2> to_spline(spline, V3(0, 1, 0), 30, 20);
    const kvt::SplineToCartesianCoordinatesVectorField<2> to_cartesian(spline, V3(0, 1, 0));
    const std::unique_ptr<kvt::IVectorField<3>> clone =
        static_cast<const kvt::IVectorField<3>&>(to_spline).Clone();
    for (int i = 0; i < 25; ++i)
    {
        const V3 coordinates(1.2 * std::sin(1.7 * i), 0.9 * std::cos(2.3 * i), 1.0 + 0.75 * i);
        const V3 point = to_cartesian.Evaluate(coordinates);
        EXPECT_TRUE(to_spline.Evaluate(point).isApprox(coordinates, 1e-8)) << coordinates.transpose();
        EXPECT_EQ(clone->Evaluate(point), to_spline.Evaluate(point));
        EXPECT_TRUE(to_cartesian.Evaluate(to_spline.Evaluate(point)).isApprox(point, 1e-8));
        // Jacobians of inverse maps are inverse matrices.
        const kvt::EvaluationAndJacobian<3> forward = to_cartesian.EvaluateWithJacobian(coordinates);
        const kvt::EvaluationAndJacobian<3> backward = to_spline.EvaluateWithJacobian(point);
        EXPECT_EQ(forward.evaluation, point);
        EXPECT_TRUE((backward.jacobian * forward.jacobian).isApprox(Eigen::Matrix3d::Identity(), 1e-5));
    }
}

TEST(SliceAndInterpolation, BlendSlicesLinearlyInZ)
{
    // Slices of a linear 3D field f = x + 2y + 3z at z = 2 and 6.
    const kvt::test::LinearField<3> linear(V3(1, 2, 3), 0.5);
    const kvt::SliceScalarField<2> low(linear, 2.0), high(linear, 6.0);
    const Eigen::Vector2d at(0.25, -1.0);
    EXPECT_DOUBLE_EQ(low.Evaluate(at), 0.25 - 2.0 + 6.0 + 0.5);
    EXPECT_EQ(low.EvaluateWithGradient(at).gradient, Eigen::Vector2d(1, 2));

    kvt::InterpolationScalarField<3> blend;
    blend.Add(high, 6.0);
    blend.Add(low, 2.0);
    blend.Add(kvt::SliceScalarField<2>(linear, 100.0), 2.0);
    EXPECT_EQ(blend.GetNumberOfSlices(), 2u);
    const std::unique_ptr<kvt::IScalarField<3>> clone =
        static_cast<const kvt::IScalarField<3>&>(blend).Clone();

    struct Case
    {
        double z;
        double value;
        V3 gradient;
    };
    const double base = 0.25 - 2.0 + 0.5;
    const Case cases[] = {
        {3.0, 0.75 * (base + 6.0) + 0.25 * (base + 18.0), V3(1, 2, 3)},
        {2.0, base + 6.0, V3(1, 2, 3)},
        {7.0, base + 18.0, V3(1, 2, 0)},
        {6.0, base + 18.0, V3(1, 2, 0)},
        {-4.0, base + 6.0, V3(1, 2, 0)},
    };
    for (const Case& c : cases)
    {
        const V3 p(at.x(), at.y(), c.z);
        const kvt::EvaluationAndGradient<3> result = blend.EvaluateWithGradient(p);
        EXPECT_DOUBLE_EQ(result.evaluation, c.value) << c.z;
        EXPECT_DOUBLE_EQ(blend.Evaluate(p), c.value);
        EXPECT_TRUE(result.gradient.isApprox(c.gradient)) << c.z << ": " << result.gradient.transpose();
        EXPECT_EQ(clone->Evaluate(p), result.evaluation);
    }
}

} // namespace
