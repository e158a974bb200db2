/*
 * Builds a NURBS curve through the points of a list. The constructor drops near-coincident
 * neighbours, then chooses a degree 1 polyline, a closed curve with prescribed end differences, or
 * a plain global interpolation. Both interpolations take the same path: parameters, knots, one row
 * per condition in SystemRows, an in-place solve that turns the right-hand side points into
 * control points, and setData. If fewer than two points are left after the dropping, the curve
 * gets no data.
 */
#include "geometry/nurbs/InterpolatedCurve.h"

#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsBasisKernels.h"
#include "geometry/transforms/BandMatrix.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointVector.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace KTV
{

namespace
{
// Distance limit for taking two points as one, both when thinning the list and when testing
// whether a closed list ends where it starts.
constexpr double kSamePoint = 1e-6;

std::vector<Point4> withUnitWeights(const PointVector& positions)
{
    std::vector<Point4> out;
    out.reserve(static_cast<std::size_t>(positions.size()));
    for (const Point3& p : positions.getPoints())
        out.emplace_back(p);
    return out;
}

// The rows of an interpolation system: row i holds count[i] values from column first[i] on
// (a row set again replaces the earlier one). Rows never set are zero.
class SystemRows
{
public:
    // n rows of at most width values each.
    SystemRows(unsigned n, int width)
        : m_width(static_cast<unsigned>(width)), m_first(n, 0u), m_count(n, 0u),
          m_values(std::size_t(n) * m_width, 0.0)
    {
    }

    // Row `row` from column `first` on: the values given.
    void setRow(unsigned row, unsigned first, std::initializer_list<double> values)
    {
        // The number of values must not exceed the width given to the constructor, or they would
        // run into the next row's storage.
        double* out = rowValues(row, first, static_cast<unsigned>(values.size()));
        for (double v : values)
            *out++ = v;
    }

    // The basis values at u in row `row`, columns span - p .. span; nothing when u has no span.
    void putBasisRow(unsigned row, int p, const std::vector<double>& U, double u)
    {
        const int m = static_cast<int>(U.size()) - 1;
        if (p < 0 || m < 0 || u < U[0] || u > U[static_cast<std::size_t>(m)])
            return;
        // Rows come at increasing parameters: the search starts from the last row's span.
        const int span = detail::snappedSpanNear(p, U.data(), m, u, m_lastSpan);
        m_lastSpan = span;
        detail::basisAtSpan(span, u, p, U.data(),
                            rowValues(row, static_cast<unsigned>(span - p), static_cast<unsigned>(p) + 1));
    }

    // Solves the n x n system for the points in place: in the band of the rows, or densely
    // (the minimum-norm answer of a rank-deficient system) when a pivot is 1e-6 or less.
    void solve(unsigned n, PointVector& points) const
    {
        // Measures how far the rows reach left and right of the diagonal. Row 5 holding columns 3
        // to 6 gives lower 2 and upper 1. Unset rows are skipped, since their first column of 0
        // would widen the band for nothing.
        unsigned lower = 0, upper = 0, maxIndex = 0;
        bool any = false;
        for (unsigned i = 0; i < m_count.size(); ++i)
        {
            const unsigned count = m_count[i];
            if (count == 0)
                continue;
            any = true;
            const unsigned first = m_first[i], last = first + count - 1;
            lower = std::max(lower, i > first ? i - first : 0u);
            upper = std::max(upper, last > i ? last - i : 0u);
            maxIndex = std::max(maxIndex, std::max(i, last));
        }
        // Band elimination with row exchanges needs 2 * lower + upper + 1 diagonals, because the
        // exchanges can fill up to lower more above the band. The band path is taken when that is
        // less than n: with lower = upper = 2 the width is 7, so from n = 8 on.
        const bool inside = !any || maxIndex < n;
        // A row outside the matrix throws from the dense one.
        if (inside && 2 * lower + upper + 1 < n)
        {
            BandMatrix A(n, lower, upper);
            for (unsigned i = 0; i < m_count.size(); ++i)
            {
                const double* v = m_values.data() + std::size_t(i) * m_width;
                for (unsigned c = 0; c < m_count[i]; ++c)
                    A.at(i, m_first[i] + c) = v[c];
            }
            // The right-hand side is copied out, so points is still unchanged when the band solve
            // gives up and the dense path below starts from the original values.
            Matrix<double> x(n, 3);
            for (unsigned i = 0; i < n; ++i)
            {
                const Point3& q = points.getPoint(static_cast<int>(i));
                x.at(i, 0) = q.x;
                x.at(i, 1) = q.y;
                x.at(i, 2) = q.z;
            }
            if (A.solve(3, x))
            {
                for (unsigned i = 0; i < n; ++i)
                    points.getPoint(static_cast<int>(i)) = Point3(x.at(i, 0), x.at(i, 1), x.at(i, 2));
                return;
            }
        }
        Matrix<double> A(n, n);
        for (unsigned i = 0; i < m_count.size(); ++i)
        {
            const double* v = m_values.data() + std::size_t(i) * m_width;
            for (unsigned c = 0; c < m_count[i]; ++c)
                A(i, m_first[i] + c) = v[c];
        }
        points.solve(A);
    }

private:
    double* rowValues(unsigned row, unsigned first, unsigned count)
    {
        // solve reads count values per row, so leftovers of a longer earlier row are ignored.
        m_first[row] = first;
        m_count[row] = count;
        return m_values.data() + std::size_t(row) * m_width;
    }

    // Stride of m_values: row i starts at i * m_width, however few values it holds.
    unsigned m_width;
    std::vector<unsigned> m_first;
    std::vector<unsigned> m_count;
    std::vector<double> m_values;
    // Span of the latest basis row, passed on as the starting hint for the next search; -1 before
    // the first.
    int m_lastSpan = -1;
};

} // namespace

InterpolatedCurve::InterpolatedCurve(int degree, const PointVector& points, bool closed,
                                     const std::vector<double>* parameters, const std::vector<double>* knots)
{
    if (points.size() == 0)
        return;
    // Points are compared with the last one kept, not with their input neighbour, so small steps
    // add up: at x = 0, 6e-7 and 1.2e-6 the second is dropped and the third stays. Coincident
    // neighbours would get equal chord-length parameters and so equal rows in the system. A
    // closing point equal to the first survives as long as another point was kept between them.
    std::vector<Point3> distinct;
    distinct.reserve(static_cast<std::size_t>(points.size()));
    distinct.push_back(points.getPoint(0));
    for (int i = 1; i < points.size(); ++i)
        if (points.getPoint(i).distance(distinct.back()) > kSamePoint)
            distinct.push_back(points.getPoint(i));
    const PointVector kept(std::move(distinct));
    const int m = kept.size();

    // A single point makes no curve, not even a polyline.
    if ((degree == 1 && m >= 2) || m == 2)
    {
        // Degree 1 with m control points takes m + 2 knots. Two points give a straight segment
        // whatever degree was asked for, and the parameters and knots passed in are not used here.
        std::vector<double> U(static_cast<std::size_t>(m) + 2);
        makeClampedUniformKnots(1, U);
        setData(1, std::move(U), withUnitWeights(kept));
        return;
    }
    if (m < 3)
        return;
    const Point3 first = kept.getPoint(0);
    if (closed && first.distance(kept.getPoint(m - 1)) < kSamePoint)
    {
        // The line runs through the seam point, parallel to the chord between its two neighbours,
        // so both end differences share one direction. With the seam at the origin and neighbours
        // (4, 2, 0) after and (-4, 2, 0) before it, the projections are (4, 0, 0) and (-4, 0, 0),
        // and D0 and D1 are both (1, 0, 0).
        const Line L(Vector3(kept.getPoint(m - 2), kept.getPoint(1)), first);
        const Triplet D0 = 0.25 * (L.project(kept.getPoint(1)) - first);
        const Triplet D1 = 0.25 * (first - L.project(kept.getPoint(m - 2)));
        interpolateWithEndDifferences(degree, kept, D0, D1, Differences, parameters, knots);
        return;
    }
    interpolateGlobal(degree, kept, parameters, knots);
}

InterpolatedCurve::~InterpolatedCurve() = default;

void InterpolatedCurve::interpolateGlobal(int p, const PointVector& points,
                                          const std::vector<double>* parameters,
                                          const std::vector<double>* knots)
{
    const int m = points.size();
    // Degree p needs at least p + 1 control points: three points with degree 3 asked for are
    // interpolated with degree 2.
    p = std::min(p, m - 1);
    if (parameters)
        m_parameters = *parameters;
    else
        getArchLengthParameterization(points, m_parameters);
    std::vector<double> U;
    if (knots)
        U = *knots;
    else
    {
        U.assign(static_cast<std::size_t>(m + p + 1), 0.0);
        for (int i = m; i <= m + p; ++i)
            U[static_cast<std::size_t>(i)] = 1.0;
        // An interior knot is the mean of p successive parameters, so the knots follow the spacing
        // of the points and the system stays solvable for increasing parameters. With p = 3 and
        // parameters 0, 0.2, 0.5, 0.8, 1 there is one: U[4] = (0.2 + 0.5 + 0.8) / 3 = 0.5.
        for (int j = 1; j <= m - p - 1; ++j)
        {
            double sum = 0.0;
            for (int i = j; i <= j + p - 1; ++i)
                sum += m_parameters[static_cast<std::size_t>(i)];
            U[static_cast<std::size_t>(p + j)] = sum / p;
        }
    }
    const unsigned um = static_cast<unsigned>(m);
    SystemRows A(um, std::max(p + 1, 1));
    // A clamped curve starts and ends at its end control points, so the first and last rows set
    // those directly and the basis is evaluated just for the interior points.
    A.setRow(0, 0, {1.0});
    A.setRow(um - 1, um - 1, {1.0});
    for (int k = 1; k <= m - 2; ++k)
        A.putBasisRow(static_cast<unsigned>(k), p, U, m_parameters[static_cast<std::size_t>(k)]);
    // solve overwrites the right-hand side with the control points, so it works on a copy.
    PointVector solution = points;
    A.solve(um, solution);
    setData(p, std::move(U), withUnitWeights(solution));
}

void InterpolatedCurve::interpolateWithEndDifferences(int p, const PointVector& points, const Triplet& D0,
                                                      const Triplet& D1, int mode,
                                                      const std::vector<double>* parameters,
                                                      const std::vector<double>* knots)
{
    const int m = points.size();
    // The two end conditions on top of m points make m + 2 equations, hence two more control
    // points than points.
    const int n = m + 2;
    if (parameters)
        m_parameters = *parameters;
    else
        getArchLengthParameterization(points, m_parameters);
    std::vector<double> U;
    if (knots)
        U = *knots;
    else
    {
        U.assign(static_cast<std::size_t>(n + p + 1), 0.0);
        for (int i = n; i <= n + p; ++i)
            U[static_cast<std::size_t>(i)] = 1.0;
        // The averaging windows run from parameter 0 to parameter m - 1, which yields two more
        // interior knots than in interpolateGlobal. With p = 3 and parameters 0, 0.25, 0.5, 0.75,
        // 1 they are 0.25, 0.5 and 0.75.
        for (int i = 0; i <= m - p; ++i)
        {
            double sum = 0.0;
            for (int j = i; j <= i + p - 1; ++j)
                sum += m_parameters[static_cast<std::size_t>(j)];
            U[static_cast<std::size_t>(p + 1 + i)] = sum / p;
        }
    }
    const unsigned un = static_cast<unsigned>(n), um = static_cast<unsigned>(m);
    // At least 2 wide, because the difference rows hold two values whatever p is.
    SystemRows A(un, std::max(p + 1, 2));
    A.setRow(0, 0, {1.0});
    // This row states P[1] - P[0], and row m states P[m+1] - P[m]. Keeping them next to the end
    // rows, with point k in row k + 1, holds the entries near the diagonal for the band solve.
    A.setRow(1, 0, {-1.0, 1.0});
    for (int k = 1; k <= m - 2; ++k)
        A.putBasisRow(static_cast<unsigned>(k) + 1, p, U, m_parameters[static_cast<std::size_t>(k)]);
    A.setRow(um, um, {-1.0, 1.0});
    A.setRow(um + 1, um + 1, {1.0});

    // The right-hand side follows the row order. For m = 5 and points Q0 to Q4 it is Q0, start
    // condition, Q1, Q2, Q3, end condition, Q4.
    PointVector R(n);
    R.getPoint(0) = points.getPoint(0);
    for (int k = 1; k <= m - 2; ++k)
        R.getPoint(k + 1) = points.getPoint(k);
    R.getPoint(m + 1) = points.getPoint(m - 1);
    if (mode == Differences)
    {
        R.getPoint(1) = D0;
        R.getPoint(m) = D1;
    }
    else if (mode == Derivatives)
    {
        // The start derivative of a clamped curve is p / U[p+1] times P[1] - P[0], and the end
        // derivative is p / (1 - U[n-1]) times the last difference. These factors invert that: for
        // p = 3 and U[4] = 0.3, D0 is scaled by 0.1.
        R.getPoint(1) = (U[static_cast<std::size_t>(p) + 1] / p) * D0;
        R.getPoint(m) = ((1.0 - U[static_cast<std::size_t>(n) - 1]) / p) * D1;
    }
    A.solve(un, R);
    setData(p, std::move(U), withUnitWeights(R));
}

} // namespace KTV
