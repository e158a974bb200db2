#include "geometry/nurbs/InterpolatedCurve.h"

#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsBasisKernels.h"
#include "geometry/transforms/BandMatrix.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointVector.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace KTV
{

namespace
{
constexpr double kSamePoint = 1e-6;

std::vector<Point4> withUnitWeights(const PointVector& positions)
{
    std::vector<Point4> out;
    out.reserve(static_cast<std::size_t>(positions.size()));
    for (const Point3& p : positions.getPoints())
        out.emplace_back(p);
    return out;
}

// The elements of an interpolation system, set in order (a later one replaces an earlier one
// at the same place).
class SystemEntries
{
public:
    // Room for `expected` entries up front: set then only grows the vector past them.
    explicit SystemEntries(std::size_t expected) : m_entries(expected) {}

    void set(unsigned row, unsigned col, double value)
    {
        if (m_count < m_entries.size())
            m_entries[m_count] = {row, col, value};
        else
            m_entries.push_back({row, col, value});
        ++m_count;
        m_lower = std::max(m_lower, row > col ? row - col : 0u);
        m_upper = std::max(m_upper, col > row ? col - row : 0u);
        m_maxIndex = std::max(m_maxIndex, std::max(row, col));
    }

    // The basis values at u in row `row`, columns span - p .. span; nothing when u has no span.
    void putBasisRow(unsigned row, int p, const std::vector<double>& U, double u)
    {
        double values[kMaxOrder];
        std::vector<double> heap;
        double* N = values;
        if (p + 1 > kMaxOrder)
        {
            heap.resize(static_cast<std::size_t>(p) + 1);
            N = heap.data();
        }
        const int m = static_cast<int>(U.size()) - 1;
        if (m < 0 || u < U[0] || u > U[static_cast<std::size_t>(m)])
            return;
        // Rows come at increasing parameters: the search starts from the last row's span.
        const int span = detail::snappedSpanNear(p, U.data(), m, u, m_lastSpan);
        m_lastSpan = span;
        detail::basisAtSpan(span, u, p, U.data(), N);
        for (int j = 0; j <= p; ++j)
            set(row, static_cast<unsigned>(span - p + j), N[j]);
    }

    // Solves the n x n system for the points in place: in the band of the entries, or densely
    // (the minimum-norm answer of a rank-deficient system) when a pivot is 1e-6 or less.
    void solve(unsigned n, PointVector& points) const
    {
        const unsigned lower = m_lower, upper = m_upper;
        const bool inside = m_count == 0 || m_maxIndex < n;
        // An entry outside the matrix throws from the dense one.
        if (inside && 2 * lower + upper + 1 < n)
        {
            BandMatrix A(n, lower, upper);
            for (const Entry& e : entries())
                A.at(e.row, e.col) = e.value;
            Matrix<double> x(n, 3);
            for (unsigned i = 0; i < n; ++i)
                for (unsigned c = 0; c < 3; ++c)
                    x.at(i, c) = points.getPoint(static_cast<int>(i))[static_cast<int>(c)];
            if (A.solve(3, x))
            {
                for (unsigned i = 0; i < n; ++i)
                    points.getPoint(static_cast<int>(i)) = Point3(x.at(i, 0), x.at(i, 1), x.at(i, 2));
                return;
            }
        }
        Matrix<double> A(n, n);
        for (const Entry& e : entries())
            A(e.row, e.col) = e.value;
        points.solve(A);
    }

private:
    static constexpr int kMaxOrder = 8;
    struct Entry
    {
        unsigned row;
        unsigned col;
        double value;
    };
    struct Range
    {
        const Entry* first;
        const Entry* last;
        const Entry* begin() const { return first; }
        const Entry* end() const { return last; }
    };
    Range entries() const { return {m_entries.data(), m_entries.data() + m_count}; }

    std::vector<Entry> m_entries;
    std::size_t m_count = 0;
    unsigned m_lower = 0;
    unsigned m_upper = 0;
    unsigned m_maxIndex = 0;
    int m_lastSpan = -1;
};

} // namespace

InterpolatedCurve::InterpolatedCurve(int degree, const PointVector& points, bool closed,
                                     const std::vector<double>* parameters, const std::vector<double>* knots)
{
    if (points.size() == 0)
        return;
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
        for (int j = 1; j <= m - p - 1; ++j)
        {
            double sum = 0.0;
            for (int i = j; i <= j + p - 1; ++i)
                sum += m_parameters[static_cast<std::size_t>(i)];
            U[static_cast<std::size_t>(p + j)] = sum / p;
        }
    }
    const unsigned um = static_cast<unsigned>(m);
    SystemEntries A(static_cast<std::size_t>(m) * static_cast<std::size_t>(p + 1));
    A.set(0, 0, 1.0);
    A.set(um - 1, um - 1, 1.0);
    for (int k = 1; k <= m - 2; ++k)
        A.putBasisRow(static_cast<unsigned>(k), p, U, m_parameters[static_cast<std::size_t>(k)]);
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
        for (int i = 0; i <= m - p; ++i)
        {
            double sum = 0.0;
            for (int j = i; j <= i + p - 1; ++j)
                sum += m_parameters[static_cast<std::size_t>(j)];
            U[static_cast<std::size_t>(p + 1 + i)] = sum / p;
        }
    }
    const unsigned un = static_cast<unsigned>(n), um = static_cast<unsigned>(m);
    SystemEntries A(static_cast<std::size_t>(n) * static_cast<std::size_t>(p + 1));
    A.set(0, 0, 1.0);
    A.set(1, 0, -1.0);
    A.set(1, 1, 1.0);
    for (int k = 1; k <= m - 2; ++k)
        A.putBasisRow(static_cast<unsigned>(k) + 1, p, U, m_parameters[static_cast<std::size_t>(k)]);
    A.set(um, um, -1.0);
    A.set(um, um + 1, 1.0);
    A.set(um + 1, um + 1, 1.0);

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
        R.getPoint(1) = (U[static_cast<std::size_t>(p) + 1] / p) * D0;
        R.getPoint(m) = ((1.0 - U[static_cast<std::size_t>(n) - 1]) / p) * D1;
    }
    A.solve(un, R);
    setData(p, std::move(U), withUnitWeights(R));
}

} // namespace KTV
