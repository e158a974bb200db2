/*
 * Checks that BandMatrix solves spline systems as the dense Matrix does, and that it reports
 * systems it should leave to the dense solve. The helpers build knots and parameters, fill a dense
 * collocation matrix while measuring its band, then copy it into band form. Both forms then solve
 * the same right side. The last test applies the comparison to InterpolatedCurve, whose control
 * points must match a dense solve even when two parameters almost coincide.
 */
#include "geometry/transforms/BandMatrix.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace KTV;

namespace
{

// A B-spline collocation system: n basis functions of degree p on knots U, sampled at n
// parameters, in band and dense form.
struct CollocationCase
{
    std::string name;
    int degree;
    std::vector<double> knots;
    std::vector<double> parameters;
};

// Clamped knots on [0, 1]: p + 1 zeros, n - p - 1 even interior knots, p + 1 ones. For p = 2 and n
// = 5 that is 0, 0, 0, 1/3, 2/3, 1, 1, 1. With n = p + 1 there are no interior knots.
std::vector<double> bandCaseClampedKnots(int p, int n)
{
    std::vector<double> U(static_cast<std::size_t>(n + p + 1), 0.0);
    for (int i = n; i <= n + p; ++i)
        U[static_cast<std::size_t>(i)] = 1.0;
    for (int j = 1; j <= n - p - 1; ++j)
        U[static_cast<std::size_t>(p + j)] = static_cast<double>(j) / (n - p);
    return U;
}

// Evenly spaced knots without repeated ends, so the curve's domain is only [p / (n + p), n / (n +
// p)], not the whole of [0, 1].
std::vector<double> bandCaseUniformKnots(int p, int n)
{
    std::vector<double> U;
    for (int i = 0; i <= n + p; ++i)
        U.push_back(static_cast<double>(i) / (n + p));
    return U;
}

// Greville abscissae: one parameter per basis function, inside the curve's domain.
std::vector<double> bandCaseGreville(int p, const std::vector<double>& U, int n)
{
    std::vector<double> t;
    for (int i = 0; i < n; ++i)
    {
        double s = 0.0;
        // Averages the p knots after U[i]. With p = 2 and knots 0, 0, 0, 1/3, 2/3, 1, 1, 1 the
        // parameters are 0, 1/6, 1/2, 5/6, 1.
        for (int j = 1; j <= p; ++j)
            s += U[static_cast<std::size_t>(i + j)];
        t.push_back(s / p);
    }
    return t;
}

// Twenty systems in all: twelve clamped, from four degrees with three sizes each, and eight
// uniform, since n = 40 is skipped there. The size p + 1 is the smallest possible, a single
// polynomial piece.
std::vector<CollocationCase> bandCases()
{
    std::vector<CollocationCase> out;
    for (int p = 2; p <= 5; ++p)
        for (int n : {p + 1, 12, 40})
        {
            const std::vector<double> clamped = bandCaseClampedKnots(p, n);
            out.push_back({"clamped p=" + std::to_string(p) + " n=" + std::to_string(n), p, clamped,
                           bandCaseGreville(p, clamped, n)});
            const std::vector<double> uniform = bandCaseUniformKnots(p, n);
            // Evenly over the domain [U[p], U[n]]: t_k lies in (U[k], U[k + p + 1]). The shift from
            // the supports' centres grows with n and so does the condition: kept to small systems.
            if (n > 12)
                continue;
            std::vector<double> t;
            const double a = uniform[static_cast<std::size_t>(p)], b = uniform[static_cast<std::size_t>(n)];
            for (int k = 0; k < n; ++k)
                t.push_back(a + (b - a) * k / (n - 1));
            out.push_back({"uniform p=" + std::to_string(p) + " n=" + std::to_string(n), p, uniform, t});
        }
    return out;
}

// Rows of basis values; lower and upper receive the band the rows fill.
Matrix<double> bandCaseDense(const CollocationCase& c, unsigned& lower, unsigned& upper)
{
    const unsigned n = static_cast<unsigned>(c.parameters.size());
    Matrix<double> A(n, n);
    lower = upper = 0;
    std::vector<double> N(static_cast<std::size_t>(c.degree) + 1);
    for (unsigned r = 0; r < n; ++r)
    {
        // At most degree + 1 basis functions are nonzero at a parameter, and they end at index
        // span. N[j] therefore belongs to column span - degree + j.
        int span = 0;
        EXPECT_EQ(1, computeBasisFunctions(c.degree, c.knots, c.parameters[r], N.data(), span));
        for (int j = 0; j <= c.degree; ++j)
        {
            const unsigned col = static_cast<unsigned>(span - c.degree + j);
            // Zeros, as found at knots and at clamped ends, must not widen the measured band.
            if (N[static_cast<std::size_t>(j)] == 0.0)
                continue;
            A(r, col) = N[static_cast<std::size_t>(j)];
            // The indices are unsigned, so r - col is formed only when r > col; otherwise it would
            // wrap to a huge width.
            lower = std::max(lower, r > col ? r - col : 0u);
            upper = std::max(upper, col > r ? col - r : 0u);
        }
    }
    return A;
}

BandMatrix bandCaseBand(const Matrix<double>& A, unsigned lower, unsigned upper)
{
    BandMatrix B(A.rows(), lower, upper);
    for (unsigned i = 0; i < A.rows(); ++i)
        for (unsigned j = 0; j < A.cols(); ++j)
            if (A(i, j) != 0.0)
                B(i, j) = A(i, j);
    return B;
}

// Three right sides, like the x, y and z of control points. The second grows to about 149 at n =
// 40, which is why results are compared with a tolerance relative to their size.
Matrix<double> bandCaseRightSide(unsigned n)
{
    Matrix<double> b(n, 3);
    for (unsigned i = 0; i < n; ++i)
    {
        b(i, 0) = std::sin(0.7 * i) * 5.0;
        b(i, 1) = 0.1 * i * i - 3.0;
        b(i, 2) = std::cos(1.3 * i) + 1e-3 * i;
    }
    return b;
}

} // namespace

TEST(BandMatrix, CollocationSystemsSolveAsTheDenseSolve)
{
    for (const CollocationCase& c : bandCases())
    {
        unsigned lower = 0, upper = 0;
        const Matrix<double> A = bandCaseDense(c, lower, upper);
        // A row's nonzero columns span at most degree + 1 places. With these parameters the
        // diagonal lies among them, so neither side of the band exceeds the degree.
        EXPECT_LE(lower, static_cast<unsigned>(c.degree)) << c.name;
        EXPECT_LE(upper, static_cast<unsigned>(c.degree)) << c.name;
        BandMatrix B = bandCaseBand(A, lower, upper);
        // The copy is compared entry by entry before solving, so a later mismatch points to the
        // solver and not to the storage.
        const Matrix<double> dense = B.toDense();
        for (unsigned i = 0; i < A.rows(); ++i)
            for (unsigned j = 0; j < A.cols(); ++j)
                ASSERT_EQ(A(i, j), dense(i, j)) << c.name;

        Matrix<double> expected = bandCaseRightSide(A.rows());
        // Both solves replace their right side with the solution, so each needs its own copy.
        Matrix<double> actual = expected;
        A.solve(3, expected);
        ASSERT_TRUE(B.solve(3, actual)) << c.name;
        for (unsigned i = 0; i < A.rows(); ++i)
            for (unsigned k = 0; k < 3; ++k)
                EXPECT_NEAR(expected(i, k), actual(i, k), 1e-12 * (1.0 + std::fabs(expected(i, k))))
                    << c.name << " row " << i << " column " << k;
    }
}

TEST(BandMatrix, ASmallPivotLeavesTheSystemToTheDenseSolve)
{
    // Rows 1 and 2 differ by 1e-8: the second pivot falls below 1e-6.
    BandMatrix B(4, 1, 1);
    B(0, 0) = 1.0;
    B(1, 1) = 0.5;
    B(1, 2) = 0.5;
    B(2, 1) = 0.5;
    // Subtracting row 1 from row 2 clears column 1 and leaves (0.5 + 1e-8) - 0.5 = 1e-8 as the
    // pivot. The system is still solvable, but solve must return false so that the caller can turn
    // to the dense solve.
    B(2, 2) = 0.5 + 1e-8;
    B(3, 3) = 1.0;
    Matrix<double> b = bandCaseRightSide(4);
    EXPECT_FALSE(B.solve(3, b));
    // Exactly singular: the zero pivot is caught as well.
    BandMatrix S(3, 1, 1);
    // The first two rows are equal, so elimination leaves 1 - 1 = 0 exactly.
    S(0, 0) = S(0, 1) = S(1, 0) = S(1, 1) = 1.0;
    S(2, 2) = 1.0;
    Matrix<double> c = bandCaseRightSide(3);
    EXPECT_FALSE(S.solve(3, c));
}

TEST(BandMatrix, AccessOutsideTheBandThrows)
{
    // One diagonal below and two above: row r accepts columns r - 1 to r + 2 within the 5 x 5
    // matrix. So (3, 2) and (1, 3) lie on the band's edges, while (3, 1) and (0, 3) are one step
    // beyond.
    BandMatrix B(5, 1, 2);
    EXPECT_NO_THROW(B(3, 2));
    EXPECT_NO_THROW(B(1, 3));
    EXPECT_THROW(B(3, 1), matrix_error);
    EXPECT_THROW(B(0, 3), matrix_error);
    // On the diagonal, so inside the band, but past the last row.
    EXPECT_THROW(B(5, 5), matrix_error);
    const BandMatrix& constB = B;
    // The const overload must make the same check.
    EXPECT_THROW(constB(4, 0), matrix_error);
}

// Interpolation at given parameters and knots against the dense solve of the same system,
// including parameters so close that the band's elimination meets a pivot below 1e-6.
TEST(BandMatrix, InterpolatedCurvesMatchTheDenseSolve)
{
    struct Case
    {
        const char* name;
        int degree;
        bool nearSingular;
    };
    for (const Case& c : {Case{"p=2", 2, false}, Case{"p=3", 3, false}, Case{"p=4", 4, false},
                          Case{"p=5", 5, false}, Case{"p=3 near-singular", 3, true}})
    {
        const int m = 14;
        PointVector points;
        for (int i = 0; i < m; ++i)
            points.append(Point3(i, std::sin(i * 0.6), 0.05 * i * i));
        std::vector<double> t;
        for (int i = 0; i < m; ++i)
            t.push_back(static_cast<double>(i) / (m - 1));
        // Rows 6 and 7 of the system become almost equal, yet the parameters still increase, so a
        // solution exists.
        if (c.nearSingular)
            t[6] = t[7] - 1e-9;
        const int p = c.degree;
        const std::vector<double> U = bandCaseClampedKnots(p, m);
        const InterpolatedCurve curve(p, points, false, &t, &U);

        Matrix<double> A(m, m);
        // On clamped knots the curve starts and ends at its end control points, so the first and
        // last rows are those of the identity, and the loop fills only rows 1 to m - 2.
        A(0, 0) = 1.0;
        A(m - 1, m - 1) = 1.0;
        std::vector<double> N(static_cast<std::size_t>(p) + 1);
        for (int k = 1; k <= m - 2; ++k)
        {
            int span = 0;
            ASSERT_EQ(1, computeBasisFunctions(p, U, t[static_cast<std::size_t>(k)], N.data(), span));
            for (int j = 0; j <= p; ++j)
                A(static_cast<unsigned>(k), static_cast<unsigned>(span - p + j)) =
                    N[static_cast<std::size_t>(j)];
        }
        PointVector expected = points;
        // Solving in place turns the copied data points into the expected control points.
        expected.solve(A);

        ASSERT_EQ(m, curve.getNumberOfControlPoints()) << c.name;
        for (int i = 0; i < m; ++i)
        {
            const Point4& q = curve.controlPoints()[static_cast<std::size_t>(i)];
            const Point3& e = expected.getPoint(i);
            // The tolerance is relative for large coordinates and absolute near zero. At 1e-9 it
            // is looser than in the direct solve test.
            EXPECT_NEAR(e.x, q.x(), 1e-9 * (1.0 + std::fabs(e.x))) << c.name << " point " << i;
            EXPECT_NEAR(e.y, q.y(), 1e-9 * (1.0 + std::fabs(e.y))) << c.name << " point " << i;
            EXPECT_NEAR(e.z, q.z(), 1e-9 * (1.0 + std::fabs(e.z))) << c.name << " point " << i;
        }
    }
}
