#include "geometry/nurbs/InterpolatedCurve.h"

#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointVector.h"

#include <algorithm>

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

// Writes the basis values at u into row `row` of A, columns span - p .. span.
void putBasisRow(Matrix<double>& A, unsigned row, int p, const std::vector<double>& U, double u)
{
    std::vector<double> values(static_cast<std::size_t>(p) + 1);
    int span = 0;
    if (!computeBasisFunctions(p, U, u, values.data(), span))
        return;
    for (int j = 0; j <= p; ++j)
        A(row, static_cast<unsigned>(span - p + j)) = values[static_cast<std::size_t>(j)];
}

} // namespace

InterpolatedCurve::InterpolatedCurve(int degree, const PointVector& points, bool closed,
                                     const std::vector<double>* parameters, const std::vector<double>* knots)
{
    if (points.size() == 0)
        return;
    PointVector kept;
    kept.append(points.getPoint(0));
    for (int i = 1; i < points.size(); ++i)
        if (points.getPoint(i).distance(kept.getPoint(kept.size() - 1)) > kSamePoint)
            kept.append(points.getPoint(i));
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
    Matrix<double> A(um, um);
    A(0, 0) = 1.0;
    A(um - 1, um - 1) = 1.0;
    for (int k = 1; k <= m - 2; ++k)
        putBasisRow(A, static_cast<unsigned>(k), p, U, m_parameters[static_cast<std::size_t>(k)]);
    PointVector solution = points;
    solution.solve(A);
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
    Matrix<double> A(un, un);
    A(0, 0) = 1.0;
    A(1, 0) = -1.0;
    A(1, 1) = 1.0;
    for (int k = 1; k <= m - 2; ++k)
        putBasisRow(A, static_cast<unsigned>(k) + 1, p, U, m_parameters[static_cast<std::size_t>(k)]);
    A(um, um) = -1.0;
    A(um, um + 1) = 1.0;
    A(um + 1, um + 1) = 1.0;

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
    R.solve(A);
    setData(p, std::move(U), withUnitWeights(R));
}

} // namespace KTV
