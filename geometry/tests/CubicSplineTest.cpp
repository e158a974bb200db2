/*
 * Checks a cubic spline whose slopes are chosen locally from neighbouring samples. The
 * coefficients have to be computed before the spline can be evaluated, and both steps report a
 * status with 0 for success. The tests cover accuracy on known functions, flat stretches without
 * overshoot, the status codes, and periodic splines that repeat outside their range.
 */
#include "geometry/curves/CubicSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace KTV;

namespace
{
struct Sampled
{
    std::vector<double> x;
    std::vector<double> y;
};

Sampled sample(const std::function<double(double)>& f, double a, double b, int count)
{
    Sampled s;
    for (int i = 0; i < count; ++i)
    {
        // Both ends are included, so count must be at least 2 or the division is by zero.
        const double x = a + (b - a) * i / (count - 1);
        s.x.push_back(x);
        s.y.push_back(f(x));
    }
    return s;
}

double cubic(double x)
{
    return x * x * x - 2 * x * x + x - 1;
}

// Largest difference between the spline and f over a fine grid of [a, b].
double maxError(CubicSpline& spline, const std::function<double(double)>& f, double a, double b)
{
    double worst = 0;
    for (int i = 0; i <= 1000; ++i)
    {
        const double x = a + (b - a) * i / 1000;
        double value = 0, derivative = 0;
        // A failed evaluation is reported here but does not stop the scan.
        EXPECT_EQ(spline.evaluate(x, value, derivative), 0);
        worst = std::max(worst, std::fabs(value - f(x)));
    }
    return worst;
}
} // namespace

TEST(CubicSpline, StraightSamplesGiveTheLineExactly)
{
    // The spacing is deliberately uneven, so a slope rule that assumes equal steps would show up.
    const std::vector<double> x = {0, 0.5, 1.5, 2, 3.7, 5};
    std::vector<double> y;
    for (double v : x)
        y.push_back(2 * v + 1);
    CubicSpline spline(x, y, 0);
    ASSERT_EQ(spline.computeCoefficients(), 0);
    for (int i = 0; i <= 100; ++i)
    {
        const double t = 5.0 * i / 100;
        double value = 0, derivative = 0;
        ASSERT_EQ(spline.evaluate(t, value, derivative), 0);
        EXPECT_NEAR(value, 2 * t + 1, 1e-12);
        EXPECT_NEAR(derivative, 2, 1e-12);
    }
}

TEST(CubicSpline, StepDoesNotOvershoot)
{
    // The data jump from 0 to 1 between x = 2 and x = 3. The flat parts must stay exactly flat and
    // the rise must never turn back, which a spline with continuous second derivative would not
    // manage.
    CubicSpline spline(std::vector<double>{0, 1, 2, 3, 4, 5}, std::vector<double>{0, 0, 0, 1, 1, 1}, 0);
    ASSERT_EQ(spline.computeCoefficients(), 0);
    // Starts below the lowest value so that the first comparison passes.
    double previous = -1;
    for (int i = 0; i <= 500; ++i)
    {
        const double t = 5.0 * i / 500;
        const double v = spline.getValue(t);
        if (t <= 2)
        {
            EXPECT_NEAR(v, 0, 1e-12) << t;
        }
        else if (t >= 3)
        {
            EXPECT_NEAR(v, 1, 1e-12) << t;
        }
        EXPECT_GE(v, previous - 1e-12) << t;
        previous = v;
    }
}

TEST(CubicSpline, SamplesOfACubicAreReproducedAndConverge)
{
    // The slopes are chosen locally, so a cubic is met exactly at the samples and approached
    // between them as the sampling gets denser.
    double previousError = 0;
    // Each count halves the spacing: 0.3, 0.15, 0.075, 0.0375.
    for (int count : {11, 21, 41, 81})
    {
        const Sampled s = sample(cubic, -1, 2, count);
        CubicSpline spline(s.x, s.y, 0);
        ASSERT_EQ(spline.computeCoefficients(), 0);
        for (std::size_t i = 0; i < s.x.size(); ++i)
            EXPECT_NEAR(spline.getValue(s.x[i]), s.y[i], 1e-12);
        const double error = maxError(spline, cubic, -1, 2);
        if (count == 81)
        {
            EXPECT_LT(error, 1e-4);
        }
        // The first round has nothing to compare with. After that, halving the spacing must cut
        // the error to less than a third.
        if (previousError > 0)
        {
            EXPECT_LT(error, previousError / 3) << count;
        }
        previousError = error;
    }
}

TEST(CubicSpline, SampleGivesItsValueAndLeavingSlope)
{
    const Sampled s = sample([](double x) { return std::sin(x); }, 0, 3, 7);
    CubicSpline spline(s.x, s.y, 0);
    ASSERT_EQ(spline.computeCoefficients(), 0);
    // Stops before the last sample, since the slope compared is that of the piece starting at the
    // sample.
    for (std::size_t i = 0; i + 1 < s.x.size(); ++i)
    {
        double value = 0, derivative = 0;
        ASSERT_EQ(spline.evaluate(s.x[i], value, derivative), 0);
        EXPECT_DOUBLE_EQ(value, s.y[i]);
        // B holds the linear coefficient of each piece, which is its slope at the left end.
        EXPECT_DOUBLE_EQ(derivative, spline.getB()[i]);
    }
}

TEST(CubicSpline, StatusCodes)
{
    struct Case
    {
        const char* name;
        std::vector<double> x, y;
        // Nonzero asks for a periodic spline; one case passes 7 to show that it need not be 1.
        int periodic;
        bool compute;
        int computeResult;
        double at;
        int evaluateResult;
    };
    const std::vector<double> five = {0, 1, 2, 3, 4};
    // Computing needs more than four samples and otherwise returns 1. Evaluating returns 2 without
    // coefficients and 4 outside a non-periodic range. The periodic case at 4.5 wraps round to
    // 0.5.
    const Case cases[] = {
        {"four samples cannot be computed", {0, 1, 2, 3}, {1, 2, 0, 1}, 0, true, 1, 1.5, 2},
        {"not computed", five, {0, 1, 0, 1, 0}, 0, false, 0, 1.5, 2},
        {"inside the range", five, {0, 1, 0, 1, 0}, 0, true, 0, 1.5, 0},
        {"at the last abscissa", five, {0, 1, 0, 1, 0}, 0, true, 0, 4, 0},
        {"beyond a non-periodic range", five, {0, 1, 0, 1, 0}, 0, true, 0, 4.5, 4},
        {"before a non-periodic range", five, {0, 1, 0, 1, 0}, 0, true, 0, -0.1, 4},
        {"periodic with open ends acts non-periodic", five, {0, 1, 0, 1, 0.5}, 1, true, 0, 4.5, 4},
        {"periodic wraps", five, {0, 1, 0, 1, 0}, 7, true, 0, 4.5, 0},
    };
    for (const Case& c : cases)
    {
        CubicSpline spline(c.x, c.y, c.periodic);
        if (c.compute)
        {
            EXPECT_EQ(spline.computeCoefficients(), c.computeResult) << c.name;
        }
        // Marker values: a failed evaluation must leave both alone, while getValue, which has no
        // status, answers 0.
        double value = 42, derivative = 43;
        EXPECT_EQ(spline.evaluate(c.at, value, derivative), c.evaluateResult) << c.name;
        if (c.evaluateResult != 0)
        {
            EXPECT_EQ(value, 42) << c.name;
            EXPECT_EQ(derivative, 43) << c.name;
            EXPECT_EQ(spline.getValue(c.at), 0) << c.name;
        }
    }
}

TEST(CubicSpline, ShortAbscissaeBecomeTheSampleNumbers)
{
    // Two abscissae cannot serve six values, so they are replaced by 0 to 5. The data then follow
    // y = 2x, giving 5 at 2.5.
    CubicSpline spline(std::vector<double>{5, 6}, std::vector<double>{0, 2, 4, 6, 8, 10}, 0);
    ASSERT_EQ(spline.computeCoefficients(), 0);
    EXPECT_EQ(spline.getX(), (std::vector<double>{0, 1, 2, 3, 4, 5}));
    EXPECT_NEAR(spline.getValue(2.5), 5, 1e-12);
}

TEST(CubicSpline, ArrayConstructorCopiesCountValues)
{
    // The sixth entries lie beyond the count of 5 and must not be read into the spline.
    const double x[] = {0, 1, 2, 3, 4, 99};
    const double y[] = {0, 1, 4, 9, 16, 99};
    CubicSpline spline(x, y, 5, 0);
    ASSERT_EQ(spline.computeCoefficients(), 0);
    EXPECT_EQ(spline.getX().size(), 5u);
    EXPECT_NEAR(spline.getValue(4), 16, 1e-12);
}

TEST(CubicSpline, PeriodicSplineRepeatsItselfAndJoinsSmoothly)
{
    // Nine samples span one full period, so the last value equals the first apart from rounding,
    // as a periodic spline requires.
    const Sampled s =
        sample([](double a) { return 1 + 0.5 * std::cos(a) + 0.2 * std::sin(2 * a); }, -1, -1 + 2 * M_PI, 9);
    CubicSpline spline(s.x, s.y, 1);
    ASSERT_EQ(spline.computeCoefficients(), 0);
    EXPECT_TRUE(spline.isPeriodic());
    const double period = 2 * M_PI;
    for (double t : {0.0, 0.3, 1.7, 4.0, 6.2})
    {
        double v0 = 0, d0 = 0;
        ASSERT_EQ(spline.evaluate(-1 + t, v0, d0), 0);
        // Shifts by several periods in both directions must give the same value and slope.
        for (int k : {-3, -1, 1, 2, 5})
        {
            double v = 0, d = 0;
            ASSERT_EQ(spline.evaluate(-1 + k * period + t, v, d), 0) << k;
            EXPECT_NEAR(v, v0, 1e-9) << k << " " << t;
            EXPECT_NEAR(d, d0, 1e-9) << k << " " << t;
        }
    }
    double vStart = 0, dStart = 0, vEnd = 0, dEnd = 0;
    spline.evaluate(s.x.front(), vStart, dStart);
    spline.evaluate(s.x.back(), vEnd, dEnd);
    EXPECT_NEAR(vStart, vEnd, 1e-12);
    // Equal slopes at both ends mean that the curve has no kink where one period meets the next.
    EXPECT_NEAR(dStart, dEnd, 1e-9);
}

TEST(CubicSpline, PeriodicFlagIsDroppedWhenTheEndsDiffer)
{
    // The ends differ by 1e-5, far more than rounding. Computing still succeeds, but the spline
    // goes on as a non-periodic one.
    CubicSpline spline(std::vector<double>{0, 1, 2, 3, 4}, std::vector<double>{0, 1, 0, 1, 1e-5}, 1);
    ASSERT_EQ(spline.computeCoefficients(), 0);
    EXPECT_FALSE(spline.isPeriodic());
}
