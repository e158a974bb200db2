/*
 * Builds a piecewise cubic through samples in two steps: computeCoefficients turns secant slopes
 * into an arriving and a leaving slope per sample and those into cubic coefficients per interval,
 * then evaluate picks the interval and sums its cubic. The slopes are Akima-style weighted means
 * of neighbouring secants, so one sample influences just the intervals near it. The sizes of the
 * coefficient vectors tell evaluate whether the computation has run.
 */
#include "geometry/curves/CubicSpline.h"

#include "geometry/vocabulary/NumericRoutines.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
const double tolerance = 1e-6;

bool endsMatch(const std::vector<double>& y)
{
    return !y.empty() && std::fabs(y.front() - y.back()) <= tolerance;
}
} // namespace

CubicSpline::CubicSpline(const std::vector<double>& x, const std::vector<double>& y, int periodic)
    : m_periodic(periodic != 0), m_x(x), m_y(y)
{
}

CubicSpline::CubicSpline(const double* x, const double* y, int count, int periodic)
    : m_periodic(periodic != 0)
{
    if (count > 0)
    {
        m_x.assign(x, x + count);
        m_y.assign(y, y + count);
    }
}

int CubicSpline::computeCoefficients()
{
    const int n = static_cast<int>(m_y.size());
    if (n < 5)
        return 1;
    if (static_cast<int>(m_x.size()) != n)
    {
        m_x.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            m_x[static_cast<std::size_t>(i)] = i;
    }
    if (!endsMatch(m_y))
        m_periodic = false;

    // Secant slopes m_-2 .. m_n (offset 2) and interval widths h_-1 .. h_n-1 (offset 1).
    std::vector<double> slope(static_cast<std::size_t>(n + 3), 0.0);
    std::vector<double> width(static_cast<std::size_t>(n + 1), 0.0);
    // The accessors shift the index so that the formulas can use the virtual intervals before the
    // first sample: m(-2) and h(-1) are slot 0.
    auto m = [&](int i) -> double& { return slope[static_cast<std::size_t>(i + 2)]; };
    auto h = [&](int i) -> double& { return width[static_cast<std::size_t>(i + 1)]; };
    for (int i = 0; i + 1 < n; ++i)
    {
        const std::size_t k = static_cast<std::size_t>(i);
        h(i) = m_x[k + 1] - m_x[k];
        m(i) = h(i) < tolerance ? 0.0 : (m_y[k + 1] - m_y[k]) / h(i);
    }
    if (m_periodic)
    {
        // The last sample is the first one a period later, so the secant before sample 0 is that
        // of interval n - 2.
        m(-2) = m(n - 3);
        m(-1) = m(n - 2);
        m(n - 1) = m(0);
        m(n) = m(1);
        h(-1) = h(n - 2);
        h(n - 1) = h(0);
    }
    else
    {
        // Continues the secants as an arithmetic series: if the first two are 1 and 3, the ones
        // before them become -1 and -3.
        m(-1) = 2.0 * m(0) - m(1);
        m(-2) = 3.0 * m(0) - 2.0 * m(1);
        m(n - 1) = 2.0 * m(n - 2) - m(n - 3);
        m(n) = 3.0 * m(n - 2) - 2.0 * m(n - 3);
        h(-1) = h(1);
        h(n - 1) = h(n - 3);
    }

    // Leaving slope of each sample (b) and arriving slope (e).
    std::vector<double> leaving(static_cast<std::size_t>(n), 0.0);
    std::vector<double> arriving(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i)
    {
        const double wl = h(i) * std::fabs(m(i + 1) - m(i));
        const double wr = h(i - 1) * std::fabs(m(i - 1) - m(i - 2));
        const std::size_t k = static_cast<std::size_t>(i);
        if (std::fabs(wl + wr) > tolerance)
        {
            // The side whose secants agree wins: with unit widths and secants 0, 0, 1, 3 around a
            // sample, wl is 2, wr is 0 and the slope is 0.
            leaving[k] = arriving[k] = (wl * m(i - 1) + wr * m(i)) / (wl + wr);
        }
        else
        {
            // Secants agree on both sides, so the weights cannot decide; two separate slopes keep
            // both runs straight and leave a corner here.
            arriving[k] = m(i - 1);
            leaving[k] = m(i);
        }
    }

    m_b.assign(static_cast<std::size_t>(n - 1), 0.0);
    m_c.assign(static_cast<std::size_t>(n - 1), 0.0);
    m_d.assign(static_cast<std::size_t>(n - 1), 0.0);
    for (int i = 0; i + 1 < n; ++i)
    {
        const std::size_t k = static_cast<std::size_t>(i);
        const double r = std::fabs(h(i)) < tolerance ? 1e6 : 1.0 / h(i);
        const double b = leaving[k];
        const double e = arriving[k + 1];
        m_b[k] = b;
        // Makes the cubic meet the next sample with slope e: for width 1, secant 1 and b = e = 0,
        // c is 3 and d is -2, giving value 1 and slope 0 at s = 1.
        m_c[k] = (3.0 * m(i) - 2.0 * b - e) * r;
        m_d[k] = (b + e - 2.0 * m(i)) * r * r;
    }
    return 0;
}

int CubicSpline::evaluate(const double& x, double& value, double& derivative) const
{
    const std::size_t n = m_x.size();
    if (m_y.size() != n || n == 0 || m_b.size() != n - 1 || m_c.size() != n - 1 || m_d.size() != n - 1)
        return 2;
    if (n < 4)
        return 1;
    const bool periodic = m_periodic && endsMatch(m_y);
    const double first = m_x.front();
    const double last = m_x.back();
    double t = x;
    if (t < first || t > last)
    {
        const double period = last - first;
        if (!periodic || !(period > 0.0))
            return 4;
        // floor also handles x below the range: over 0 to 360, -30 becomes 330 and 750 becomes 30.
        t -= std::floor((t - first) / period) * period;
    }
    // Rounding in the wrap (or a NaN) may leave t just outside; stay on the end intervals.
    const int i = std::max(0, std::min(findInterval(t, m_x), static_cast<int>(n) - 2));
    const std::size_t k = static_cast<std::size_t>(i);
    const double s = t - m_x[k];
    value = m_y[k] + s * (m_b[k] + s * (m_c[k] + s * m_d[k]));
    derivative = m_b[k] + s * (2.0 * m_c[k] + 3.0 * s * m_d[k]);
    return 0;
}

double CubicSpline::getValue(const double& x) const
{
    double value = 0.0;
    double derivative = 0.0;
    // A failure looks like a true 0 here; callers that must tell them apart need evaluate.
    if (evaluate(x, value, derivative) != 0)
        return 0.0;
    return value;
}

} // namespace KTV
