/*
 * Fits a quadratic B-spline through given points and finds the point of the curve closest to a
 * query. The constructor derives knots from the chord lengths and solves a linear system for the
 * control points. Evaluation then locates the knot span of a parameter and sums the few basis
 * functions that are non-zero there. The closest-point search projects onto a sampled polyline for
 * a starting parameter, refines it by Newton steps on the spline and keeps the better of the two.
 */
#include "components/fields/InterpolatingSpline.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <Eigen/LU>

#include "kvtmath3d/Range.h"

namespace kvt
{

namespace
{

constexpr unsigned kDegree = InterpolatingSpline::mg_degree;

/// The derivatives 0 .. i_order of the degree + 1 basis functions non-zero in span i_span (the standard
/// derivative algorithm for B-spline basis functions).
std::array<std::array<double, kDegree + 1>, kDegree + 1>
BasisDerivatives(const std::vector<double>& i_knots, std::size_t i_span, double i_parameter, unsigned i_order)
{
    constexpr unsigned p = kDegree;
    double ndu[p + 1][p + 1];
    double left[p + 1];
    double right[p + 1];
    ndu[0][0] = 1.0;
    // Builds the basis degree by degree. Entries on and above the diagonal hold function values,
    // with column j for degree j; entries below it hold the knot differences that the derivative
    // pass divides by. The span must have positive length: each difference covers it, so none is
    // then zero.
    for (unsigned j = 1; j <= p; ++j)
    {
        left[j] = i_parameter - i_knots[i_span + 1 - j];
        right[j] = i_knots[i_span + j] - i_parameter;
        double saved = 0.0;
        for (unsigned r = 0; r < j; ++r)
        {
            ndu[j][r] = right[r + 1] + left[j - r];
            const double temp = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    std::array<std::array<double, p + 1>, p + 1> ders{};
    for (unsigned j = 0; j <= p; ++j)
    {
        ders[0][j] = ndu[j][p];
    }
    for (int r = 0; r <= static_cast<int>(p); ++r)
    {
        // Two rows of coefficients, for orders k - 1 and k, swap roles after each order, because
        // each order needs only the one before it.
        double a[2][p + 1] = {};
        int s1 = 0;
        int s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= static_cast<int>(i_order); ++k)
        {
            double d = 0.0;
            const int rk = r - k;
            const int pk = static_cast<int>(p) - k;
            if (r >= k)
            {
                a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
                d = a[s2][0] * ndu[rk][pk];
            }
            // The limits keep rk + j within 0 .. pk, the functions that exist at the lower degree.
            // For degree 2, r = 0 and k = 2 they give j1 = 2 and j2 = 1, so the loop is empty and
            // only the last branch contributes.
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? k - 1 : static_cast<int>(p) - r;
            for (int j = j1; j <= j2; ++j)
            {
                a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk)
            {
                a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    // The loop above leaves out the factor p (p - 1) ... of the k-th derivative. For degree 2 it
    // is 2 for the first and 2 for the second.
    double factor = p;
    for (unsigned k = 1; k <= i_order; ++k)
    {
        for (unsigned j = 0; j <= p; ++j)
        {
            ders[k][j] *= factor;
        }
        factor *= p - k;
    }
    return ders;
}

} // namespace

namespace detail
{

// Finds the span whose start is <= the parameter and whose end is > it. With knots 0 0 0 0.5 1 1 1
// and four control points, 0.25 gives 2, while 0.5 and 1 give 3. Parameters outside the knots get
// the first or last span, so evaluation there extends the end polynomial.
std::size_t FindKnotSpan(const std::vector<double>& i_knots, std::size_t i_control_count, double i_parameter)
{
    if (i_parameter <= i_knots.front())
    {
        return kDegree;
    }
    // Knots 1 .. m - 3 of the m = n + 3 knots.
    for (std::size_t k = 1; k <= i_control_count; ++k)
    {
        if (i_knots[k] > i_parameter)
        {
            return std::max<std::size_t>(k - 1, kDegree);
        }
    }
    return i_control_count - 1;
}

PolylineIndex ClosestPolylineIndex(const std::vector<Eigen::Vector3d>& i_polyline,
                                   const Eigen::Vector3d& i_point)
{
    unsigned best_segment = 0;
    double best_position = 0.0;
    double best_distance = std::numeric_limits<double>::infinity();
    for (std::size_t s = 0; s + 1 < i_polyline.size(); ++s)
    {
        const Eigen::Vector3d direction = i_polyline[s + 1] - i_polyline[s];
        const double length2 = direction.squaredNorm();
        // Repeated points make a segment of length zero; position 0 avoids dividing by it.
        double position = length2 > 0.0 ? direction.dot(i_point - i_polyline[s]) / length2 : 0.0;
        position = std::clamp(position, 0.0, 1.0);
        const double distance = (i_polyline[s] + position * direction - i_point).squaredNorm();
        // The strict comparison keeps the earlier segment on a tie, so a vertex shared by two
        // segments is normally reported as position 1 of the first.
        if (distance < best_distance)
        {
            best_distance = distance;
            best_segment = static_cast<unsigned>(s);
            best_position = position;
        }
    }
    return PolylineIndex(best_segment, best_position);
}

} // namespace detail

InterpolatingSpline::InterpolatingSpline(const std::vector<Eigen::Vector3d>& i_polyline)
{
    constexpr unsigned p = kDegree;
    const std::size_t n = i_polyline.size();
    if (n <= p)
    {
        throw std::invalid_argument("i_polyline should have at least " + std::to_string(p + 1) +
                                    " points (degree + 1).");
    }
    // Parameters follow the accumulated chord length: chords of 1 and 3 give 0, 0.25 and 1.
    std::vector<double> parameters(n, 0.0);
    for (std::size_t k = 1; k < n; ++k)
    {
        parameters[k] = parameters[k - 1] + (i_polyline[k] - i_polyline[k - 1]).norm();
    }
    const double total = parameters.back();
    for (double& parameter : parameters)
    {
        parameter /= total;
    }
    parameters.back() = 1.0;

    // The degree + 1 equal knots at each end make the curve start at the first control point and
    // end at the last.
    m_knots.assign(n + p + 1, 0.0);
    for (std::size_t k = n; k < n + p + 1; ++k)
    {
        m_knots[k] = 1.0;
    }
    // Each inner knot averages p consecutive parameters, which spreads the knots like the data and
    // keeps the system below solvable. Parameters 0, 0.25, 0.5, 1 give the single inner knot
    // 0.375.
    for (std::size_t j = 1; j + p < n; ++j)
    {
        double sum = 0.0;
        for (std::size_t i = j; i < j + p; ++i)
        {
            sum += parameters[i];
        }
        m_knots[j + p] = sum / p;
    }

    Eigen::MatrixXd collocation =
        Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
    // The end points are control points themselves, so their rows need no basis evaluation.
    collocation(0, 0) = 1.0;
    collocation(static_cast<Eigen::Index>(n - 1), static_cast<Eigen::Index>(n - 1)) = 1.0;
    for (std::size_t k = 1; k + 1 < n; ++k)
    {
        const std::size_t span = detail::FindKnotSpan(m_knots, n, parameters[k]);
        const auto basis = BasisDerivatives(m_knots, span, parameters[k], 0);
        for (unsigned j = 0; j <= p; ++j)
        {
            collocation(static_cast<Eigen::Index>(k), static_cast<Eigen::Index>(span - p + j)) = basis[0][j];
        }
    }
    Eigen::MatrixXd points(static_cast<Eigen::Index>(n), 3);
    for (std::size_t k = 0; k < n; ++k)
    {
        points.row(static_cast<Eigen::Index>(k)) = i_polyline[k].transpose();
    }
    // One factorisation serves all three coordinates, which are the columns of the right-hand
    // side.
    const Eigen::MatrixXd control = collocation.partialPivLu().solve(points);
    m_control_points.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
    {
        m_control_points.emplace_back(control.row(static_cast<Eigen::Index>(k)).transpose());
    }
}

Eigen::Vector3d InterpolatingSpline::Evaluate(double i_parameter) const
{
    return EvaluateDerivatives(i_parameter, 1).front();
}

// Entry k is the k-th derivative with respect to the spline parameter, not to arc length.
std::vector<Eigen::Vector3d> InterpolatingSpline::EvaluateDerivatives(double i_parameter,
                                                                      unsigned i_count) const
{
    // Checked before i_count - 1, which would wrap for 0; the upper limit matches the rows of the
    // derivative table.
    if (i_count < 1 || i_count > kDegree + 1)
    {
        throw std::invalid_argument("i_count should be between 1 and 3.");
    }
    const std::size_t span = detail::FindKnotSpan(m_knots, m_control_points.size(), i_parameter);
    const auto basis = BasisDerivatives(m_knots, span, i_parameter, i_count - 1);
    std::vector<Eigen::Vector3d> result(i_count, Eigen::Vector3d::Zero());
    for (unsigned k = 0; k < i_count; ++k)
    {
        for (unsigned j = 0; j <= kDegree; ++j)
        {
            result[k] += basis[k][j] * m_control_points[span - kDegree + j];
        }
    }
    return result;
}

InterpolatingSplineApproximation::InterpolatingSplineApproximation(const InterpolatingSpline& i_spline,
                                                                   unsigned i_samples, unsigned i_iterations)
    : m_spline(i_spline), m_iterations(i_iterations)
{
    if (i_samples < 2)
    {
        throw std::invalid_argument(
            "At least two samples are necessary to create the polyline approximation.");
    }
    const double step = 1.0 / (i_samples - 1);
    for (unsigned i = 0; i + 1 < i_samples; ++i)
    {
        m_polyline.push_back(m_spline.Evaluate(i * step));
    }
    // Evaluated at exactly 1.0, since a multiple of the rounded step could miss the end.
    m_polyline.push_back(m_spline.Evaluate(1.0));
}

SplineClosestPoint InterpolatingSplineApproximation::ClosestPoint(const Eigen::Vector3d& i_point) const
{
    const std::size_t samples = m_polyline.size();
    const double step = 1.0 / static_cast<double>(samples - 1);
    const PolylineIndex index = detail::ClosestPolylineIndex(m_polyline, i_point);
    const double position = index.GetPositionInsideSegment();
    // A position of 1 moves on to the next sample. With five samples, segment 2 at 0.4 starts from
    // 0.5 + 0.1 = 0.6, and segment 3 at 1 starts from exactly 1.
    const unsigned whole = position >= 1.0 ? 1u : 0u;
    const std::size_t j = index.GetSegmentIndex() + whole;
    double start = j + 1 < samples ? static_cast<double>(j) * step : 1.0;
    start += step * (position - whole);
    const Eigen::Vector3d start_point = m_spline.Evaluate(start);
    const double start_distance = (start_point - i_point).squaredNorm();

    double parameter = start;
    // Newton's method on (C(u) - P) . C'(u) = 0, the condition for the offset to be perpendicular
    // to the curve. The number of steps is fixed, with no convergence test. Steps may leave 0 .. 1
    // in between, which the span search tolerates; the parameter is clamped only at the end.
    for (unsigned iteration = 0; iteration < m_iterations; ++iteration)
    {
        const std::vector<Eigen::Vector3d> d = m_spline.EvaluateDerivatives(parameter, 3);
        const Eigen::Vector3d offset = d[0] - i_point;
        parameter -= offset.dot(d[1]) / (d[1].dot(d[1]) + offset.dot(d[2]));
    }
    parameter = Range<double>(0.0, 1.0).Clamp(parameter);
    const Eigen::Vector3d point = m_spline.Evaluate(parameter);
    const double distance = (point - i_point).squaredNorm();
    // Newton may settle on a farther stationary point, so the starting point wins when it is
    // closer. The distance returned is squared in both cases.
    if (start_distance < distance)
    {
        return {start, start_point, start_distance};
    }
    return {parameter, point, distance};
}

} // namespace kvt
