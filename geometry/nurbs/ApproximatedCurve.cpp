/*
 * Fits a NURBS curve to a point list in the least-squares sense by solving for its control points.
 * A fit first fills m_parameters, then copies the knots or derives them from the parameters,
 * evaluates the basis into a matrix N and forms a normal system from N and the points. The open
 * fits take the first and last input points as end control points and solve for the interior ones;
 * the closed fit solves for all control points under two added constraints. Results reach the base
 * class through setData, the last step of a fit.
 */
#include "geometry/nurbs/ApproximatedCurve.h"

#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/PointVector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KTV
{

namespace
{

// Keeps a negative count from wrapping to a huge unsigned size: -1 gives 0, not 4294967295.
unsigned toRows(int n)
{
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

// Row r of N holds the basis values at params[first + r] in columns span - p .. span.
Matrix<double> basisMatrix(int p, const std::vector<double>& U, const std::vector<double>& params, int first,
                           int rows, int n)
{
    Matrix<double> N(toRows(rows), toRows(n));
    std::vector<double> values(static_cast<std::size_t>(p) + 1);
    for (int r = 0; r < rows; ++r)
    {
        // A parameter without a span leaves its row at zero, so that point adds nothing to the
        // normal sums.
        int span = 0;
        if (!computeBasisFunctions(p, U, params[static_cast<std::size_t>(first + r)], values.data(), span))
            continue;
        for (int j = 0; j <= p; ++j)
            N(static_cast<unsigned>(r), static_cast<unsigned>(span - p + j)) =
                values[static_cast<std::size_t>(j)];
    }
    return N;
}

std::vector<Point4> withUnitWeights(const std::vector<Point3>& positions)
{
    std::vector<Point4> out;
    out.reserve(positions.size());
    for (const Point3& p : positions)
        out.emplace_back(p);
    return out;
}

// Normal equations of the interior control points of an open fit with fixed ends:
// A = N_i^T N_i over columns 1..n-2, B = N_i^T R, R = Q_k minus the end points' share.
void openNormalEquations(const Matrix<double>& N, const PointVector& points, int n, Matrix<double>& A,
                         Matrix<double>& B)
{
    // Row k of N belongs to input point k + 1, since the end points have no row. With 5 points and
    // n = 4, N is 3 x 4, A is 2 x 2 and B is 2 x 3.
    const int rows = static_cast<int>(N.rows());
    const int M = points.size();
    const Point3& first = points.getPoint(0);
    const Point3& last = points.getPoint(M - 1);
    Matrix<double> R(toRows(rows), 3);
    for (int k = 0; k < rows; ++k)
    {
        const unsigned uk = static_cast<unsigned>(k);
        const Triplet r = points.getPoint(k + 1) - N(uk, 0) * first - N(uk, toRows(n - 1)) * last;
        for (unsigned c = 0; c < 3; ++c)
            R(uk, c) = r[static_cast<int>(c)];
    }
    A = Matrix<double>(toRows(n - 2), toRows(n - 2));
    B = Matrix<double>(toRows(n - 2), 3);
    // A row of N holds at most degree + 1 non-zero values: the sums run over those only, row after
    // row, so every entry adds the same non-zero terms in the same order as the dense sums.
    std::vector<unsigned> nonZero;
    for (unsigned k = 0; k < N.rows(); ++k)
    {
        // nonZero keeps interior numbers, one less than the column in N, hence the + 1 when
        // reading back. For n = 6 and a row with values in columns 0 to 3 it holds 0, 1, 2; column
        // 0 belongs to the fixed start point and is already accounted for in R.
        nonZero.clear();
        for (unsigned j = 1; j + 1 < toRows(n); ++j)
            if (N.at(k, j) != 0.0)
                nonZero.push_back(j - 1);
        for (unsigned i : nonZero)
        {
            const double ni = N.at(k, i + 1);
            for (unsigned j : nonZero)
                A.at(i, j) += ni * N.at(k, j + 1);
            for (unsigned c = 0; c < 3; ++c)
                B.at(i, c) += ni * R.at(k, c);
        }
    }
}

std::vector<Point3> openControlPoints(const PointVector& points, int n, const Matrix<double>& X)
{
    // X holds the interior points from row 0 on, so control point i comes from row i - 1. With n =
    // 2 the loop does not run and X may be empty.
    std::vector<Point3> P(static_cast<std::size_t>(n));
    P.front() = points.getPoint(0);
    P.back() = points.getPoint(points.size() - 1);
    for (int i = 1; i <= n - 2; ++i)
        P[static_cast<std::size_t>(i)] =
            Point3(X(static_cast<unsigned>(i) - 1, 0), X(static_cast<unsigned>(i) - 1, 1),
                   X(static_cast<unsigned>(i) - 1, 2));
    return P;
}

// Least squares for a normal matrix whose determinant is 0: LAPACK's QR solution when it
// solves the system, else the minimum-norm solution of the independent rows. QR without
// pivoting is no rank-revealing method: on a rank-deficient matrix it can hand out control
// points that miss the very points they were fitted to.
Matrix<double> solveSingular(const Matrix<double>& A, const Matrix<double>& B)
{
    Matrix<double> X(A.cols(), B.cols());
    int info = 0;
    A.solveLeastSquares(B, X, &info);
    double residual = 0.0, scale = 1.0;
    bool finite = true;
    for (unsigned i = 0; i < A.rows(); ++i)
        for (unsigned c = 0; c < B.cols(); ++c)
        {
            double r = -B(i, c);
            for (unsigned j = 0; j < A.cols(); ++j)
                r += A(i, j) * X(j, c);
            residual = std::max(residual, std::fabs(r));
            scale = std::max(scale, std::fabs(B(i, c)));
        }
    // std::max(residual, r) keeps residual when r is NaN, because its comparison is then false. A
    // NaN solution could pass the residual test, so X itself is checked for finite values.
    for (unsigned j = 0; j < X.rows(); ++j)
        for (unsigned c = 0; c < X.cols(); ++c)
            finite = finite && std::isfinite(X(j, c));
    // scale starts at 1, so the limit is absolute for small right-hand sides and relative for
    // large ones: with a largest |B| of 500, a residual up to 5e-7 passes.
    if (info == 0 && finite && residual <= 1e-9 * scale)
        return X;
    // solve works in place, so it gets a copy of B that comes back as the solution.
    Matrix<double> minimumNorm = B;
    A.solve(static_cast<int>(B.cols()), minimumNorm);
    return minimumNorm;
}

} // namespace

ApproximatedCurve::ApproximatedCurve(int degree, int n, const PointVector& points,
                                     const std::vector<double>* parameters, const std::vector<double>* knots)
{
    // True for tested lets the caller's knots through and turns on the determinant check in
    // fitOpen.
    fitOpen(degree, n, points, parameters, knots, true);
}

ApproximatedCurve::ApproximatedCurve(int degree, int n, const std::vector<double>* knots,
                                     const PointVector& points, int fitType, int endCondition)
{
    if (endCondition == 1)
    {
        if (fitType == 1)
            fitOpen(degree, n, points, nullptr, nullptr, false);
        else
            fitFaired(degree, n, points);
    }
    else if (fitType == 1)
        fitClosed(degree, n, points, knots);
}

ApproximatedCurve::~ApproximatedCurve() = default;

void ApproximatedCurve::fitOpen(int p, int n, const PointVector& points,
                                const std::vector<double>* parameters, const std::vector<double>* knots,
                                bool tested)
{
    if (parameters)
        m_parameters = *parameters;
    else
        getArchLengthParameterization(points, m_parameters);
    const int M = points.size();
    std::vector<double> U;
    if (tested && knots)
        U = *knots;
    else
    {
        // n control points of degree p need n + p + 1 knots.
        U.resize(static_cast<std::size_t>(n + p + 1));
        makeAveragedKnots(p, m_parameters, U);
    }
    // Parameters 1 to M - 2 are used, because the end points are met by the end control points of
    // the clamped curve. With M of 2 or less there are no rows.
    const Matrix<double> N = basisMatrix(p, U, m_parameters, 1, std::max(M - 2, 0), n);
    Matrix<double> X;
    if (n > 2)
    {
        Matrix<double> A, B;
        openNormalEquations(N, points, n, A, B);
        // The test is for exactly 0, so a nearly singular matrix still goes through the inverse.
        // Without tested, the determinant is not computed and the exception from inverting a
        // singular matrix reaches the caller.
        if (tested && A.Det() == 0.0)
            X = solveSingular(A, B);
        else
            X = !A * B;
    }
    setData(p, std::move(U), withUnitWeights(openControlPoints(points, n, X)));
}

void ApproximatedCurve::fitFaired(int p, int n, const PointVector& points)
{
    getArchLengthParameterization(points, m_parameters);
    const int M = points.size();
    std::vector<double> U(static_cast<std::size_t>(n + p + 1));
    makeAveragedKnots(p, m_parameters, U);
    const Matrix<double> N = basisMatrix(p, U, m_parameters, 1, std::max(M - 2, 0), n);
    Matrix<double> X;
    if (n > 2)
    {
        Matrix<double> A, B;
        openNormalEquations(N, points, n, A, B);
        // F has a column for each control point but rows just for the interior ones, the unknowns.
        // Its interior columns are added to A; columns 0 and n - 1 multiply the known end points,
        // so their share moves to the right-hand side with a minus sign.
        Matrix<double> F(toRows(n - 2), toRows(n));
        computeFairingMatrix(p, U, F);
        const Point3& first = points.getPoint(0);
        const Point3& last = points.getPoint(M - 1);
        for (unsigned i = 0; i < toRows(n - 2); ++i)
        {
            for (unsigned j = 0; j < toRows(n - 2); ++j)
                A(i, j) += F(i, j + 1);
            for (unsigned c = 0; c < 3; ++c)
                B(i, c) -=
                    F(i, 0) * first[static_cast<int>(c)] + F(i, toRows(n - 1)) * last[static_cast<int>(c)];
        }
        X = !A * B;
    }
    setData(p, std::move(U), withUnitWeights(openControlPoints(points, n, X)));
}

void ApproximatedCurve::fitClosed(int p, int n, const PointVector& points, const std::vector<double>* knots)
{
    getArchLengthParameterization(points, m_parameters);
    const int M = points.size();
    std::vector<double> U;
    if (knots)
        U = *knots;
    else
    {
        U.resize(static_cast<std::size_t>(n + p + 1));
        makeAveragedKnots(p, m_parameters, U);
    }
    // All M points get a row here, the ends included, because no control point is fixed
    // beforehand.
    const Matrix<double> N = basisMatrix(p, U, m_parameters, 0, M, n);
    const unsigned un = toRows(n);
    // The two additional rows and columns belong to Lagrange multipliers, one per constraint. The
    // 2 x 2 corner and the last two rows of rhs have to be zero when solving, so nothing is
    // written there.
    Matrix<double> S(un + 2, un + 2);
    Matrix<double> rhs(un + 2, 3);
    for (unsigned i = 0; i < un; ++i)
    {
        for (unsigned j = 0; j < un; ++j)
        {
            double s = 0.0;
            for (unsigned k = 0; k < N.rows(); ++k)
                s += N(k, i) * N(k, j);
            S(i, j) = s;
        }
        for (unsigned c = 0; c < 3; ++c)
        {
            double s = 0.0;
            for (unsigned k = 0; k < N.rows(); ++k)
                s += N(k, i) * points.getPoint(static_cast<int>(k))[static_cast<int>(c)];
            rhs(i, c) = s;
        }
    }
    const auto symmetric = [&S](unsigned i, unsigned j, double v)
    {
        S(i, j) = v;
        S(j, i) = v;
    };
    // First constraint: P[0] - P[n-1] = 0, which closes the curve. The mirrored entry is the
    // multiplier's term in the control point equations.
    symmetric(0, un, 1.0);
    symmetric(un - 1, un, -1.0);
    // Second constraint: a (P[1] - P[0]) = b (P[n-1] - P[n-2]), equal end derivatives with the
    // common factor p left out. If U[p+1] is 0.25 and U[n-1] is 0.8, then a = 4 and b = 5, and the
    // row reads 4, -4, ..., -5, 5.
    const double a = 1.0 / U[static_cast<std::size_t>(p) + 1];
    const double b = 1.0 / (1.0 - U[static_cast<std::size_t>(n) - 1]);
    symmetric(0, un + 1, a);
    symmetric(1, un + 1, -a);
    symmetric(un - 2, un + 1, -b);
    symmetric(un - 1, un + 1, b);
    S.solve(3, rhs);

    // The solution has replaced rhs: its first n rows are the control points, and the two
    // multiplier rows after them are dropped.
    std::vector<Point3> P(static_cast<std::size_t>(n));
    for (unsigned i = 0; i < un; ++i)
        P[i] = Point3(rhs(i, 0), rhs(i, 1), rhs(i, 2));
    setData(p, std::move(U), withUnitWeights(P));
}

} // namespace KTV
