/*
 * Checks linear solving, cubic roots, planar helpers, interval search, a three-row matrix type and
 * the chaining of edges into paths, mostly against answers worked out by hand. The solvers and the
 * cubic write results into objects passed by the caller. Several tests therefore fill those
 * objects with marker values first, to show what is overwritten and what is left alone.
 */
#include "geometry/vocabulary/NumericRoutines.h"
#include "geometry/mesh/EdgeChaining.h"
#include "geometry/transforms/AxisTriple.h"
#include "geometry/transforms/Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace KTV;

namespace
{

// setValues gets a bare pointer with no length, so v must hold r * c numbers. The square matrices
// built this way below are all symmetric, so their reading order does not affect the results.
Matrix<double> matrixOf(unsigned r, unsigned c, std::initializer_list<double> v)
{
    Matrix<double> m(r, c);
    std::vector<double> values(v);
    m.setValues(values.data());
    return m;
}
} // namespace

TEST(NumericRoutines, SolveSquareSwapsRowsAndRejectsExactSingularity)
{
    Matrix<double> b = matrixOf(2, 1, {2, 3});
    // The first pivot is 0, so elimination cannot start without a row swap. The system says x1 = 3
    // and x2 = 2, and that solution replaces the right side in b.
    EXPECT_TRUE(matrixOf(2, 2, {0, 1, 1, 0}).solveSquare(1, b));
    EXPECT_EQ(b(0, 0), 3);
    EXPECT_EQ(b(1, 0), 2);
    Matrix<double> c = matrixOf(2, 1, {1, 2});
    // The second row is twice the first, so elimination leaves an exact 0. The right side (1, 2)
    // is consistent with it, but solveSquare still refuses, unlike solve further down.
    EXPECT_FALSE(matrixOf(2, 2, {1, 2, 2, 4}).solveSquare(1, c));
}

TEST(NumericRoutines, SolveAgreesWithInverseOnRegularSystems)
{
    // The fixed seed repeats the same systems on every run, so a failure can be reproduced.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> d(-4, 4);
    for (unsigned n : {1u, 2u, 3u, 5u, 7u})
    {
        Matrix<double> a(n, n), b(n, 2);
        for (unsigned i = 0; i < n; ++i)
        {
            for (unsigned j = 0; j < n; ++j)
                a(i, j) = d(rng);
            b(i, 0) = d(rng);
            b(i, 1) = d(rng);
        }
        const Matrix<double> expected = (!a) * b;
        // Both solvers overwrite their right side, so each one works on its own copy of b.
        Matrix<double> x1(b), x2(b);
        EXPECT_TRUE(a.solveSquare(2, x1));
        bool solved = false;
        EXPECT_EQ(a.solve(2, x2, &solved), 1);
        EXPECT_TRUE(solved);
        for (unsigned i = 0; i < n; ++i)
            for (unsigned j = 0; j < 2; ++j)
            {
                EXPECT_NEAR(x1(i, j), expected(i, j), 1e-9);
                EXPECT_NEAR(x2(i, j), expected(i, j), 1e-9);
            }
    }
}

TEST(NumericRoutines, SolveFallsBackToMinimumNormSolution)
{
    Matrix<double> b = matrixOf(2, 1, {1, 2});
    // Both rows say x1 + 2 * x2 = 1, a line of solutions. The one nearest the origin is (1, 2) / 5
    // = (0.2, 0.4).
    EXPECT_EQ(matrixOf(2, 2, {1, 2, 2, 4}).solve(1, b), 1);
    EXPECT_NEAR(b(0, 0), 0.2, 1e-15);
    EXPECT_NEAR(b(1, 0), 0.4, 1e-15);
    // Pivots of 1e-6 or less count as zero: the tiny first column is not trusted and the
    // answer is the minimum-norm solution of the one row kept, not (1e7, 1).
    Matrix<double> c = matrixOf(2, 1, {1, 1});
    matrixOf(2, 2, {1e-7, 0, 0, 1}).solve(1, c);
    EXPECT_NEAR(c(0, 0), 1e-7, 1e-18);
    EXPECT_NEAR(c(1, 0), 1.0, 1e-12);
}

TEST(NumericRoutines, SolveOfZeroMatrixGivesZeroSolution)
{
    Matrix<double> b = matrixOf(2, 1, {1, 1});
    bool solved = true;
    EXPECT_EQ(Matrix<double>(2, 2).solve(1, b, &solved), 1);
    // No independent row: the fallback has nothing to solve and gives the zero solution.
    EXPECT_TRUE(solved);
    EXPECT_EQ(b(0, 0), 0);
    EXPECT_EQ(b(1, 0), 0);
}

TEST(NumericRoutines, SolverRejectsTooSmallRightSide)
{
    // One row is too few for a 2 x 2 system. The second call also asks for two right sides where
    // there is only one column.
    Matrix<double> b(1, 1);
    EXPECT_THROW(matrixOf(2, 2, {1, 0, 0, 1}).solveSquare(1, b), matrix_error);
    EXPECT_THROW(matrixOf(2, 2, {1, 0, 0, 1}).solve(2, b), matrix_error);
}

TEST(NumericRoutines, CubicRoots)
{
    int count = 0;
    XYZ r{9, 9, 9};
    // The coefficients leave out the leading 1: x^3 - 6x^2 + 11x - 6 = (x - 1)(x - 2)(x - 3). The
    // roots are sorted before comparison, so no particular order is required.
    solveCubic(-6, 11, -6, &count, &r);
    ASSERT_EQ(count, 3);
    std::vector<double> roots{r.x, r.y, r.z};
    std::sort(roots.begin(), roots.end());
    EXPECT_NEAR(roots[0], 1, 1e-12);
    EXPECT_NEAR(roots[1], 2, 1e-12);
    EXPECT_NEAR(roots[2], 3, 1e-12);

    r = XYZ{9, 9, 9};
    // x^3 + 1 has the single real root -1. Only r.x is written, and the marker 9 in r.y shows that
    // callers must read no further than count.
    solveCubic(0, 0, 1, &count, &r);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(r.x, -1, 1e-15);
    EXPECT_EQ(r.y, 9);

    // A triple root counts three times, so all three fields are set to 0.
    solveCubic(0, 0, 0, &count, &r);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.z, 0);
}

TEST(NumericRoutines, PlanarAnglesRotationsAndInterpolation)
{
    EXPECT_NEAR(angleBetween2D(1, 0, 0, 1), M_PI / 2, 1e-15);
    // The angle runs counter-clockwise from the first direction to the second and is not folded to
    // the shorter way round: from +y to +x it is 270 degrees, not -90 or 90.
    EXPECT_NEAR(angleBetween2D(0, 1, 1, 0), 3 * M_PI / 2, 1e-15);
    EXPECT_EQ(angleBetween2D(2, 3, 2, 3), 0);
    double x = 0, y = 0;
    rotate2D(1, 0, M_PI / 2, &x, &y);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_NEAR(y, 1, 1e-15);
    EXPECT_EQ(interpolateClamped(10, 20, 0, 1, 2), 20);
    EXPECT_EQ(interpolateClamped(10, 20, 0, 1, -1), 10);
    EXPECT_EQ(interpolateClamped(10, 20, 0, 1, 0.5), 15);
    // The range 5..5 has no width to divide by, so the first value is returned even for a position
    // far above it.
    EXPECT_EQ(interpolateClamped(10, 20, 5, 5, 100), 10);
}

TEST(NumericRoutines, FindInterval)
{
    const std::vector<double> v{0, 1, 2, 3};
    // The result is the index i with v[i] <= x < v[i + 1], except that the last value belongs to
    // the interval before it: 3.0 gives 2, while 3.5, past the end, gives 3. Values below the
    // first, and an empty list, give -1.
    const std::pair<double, int> cases[] = {{2.0, 2}, {3.0, 2}, {3.5, 3}, {-0.1, -1},
                                            {0.0, 0}, {0.5, 0}, {2.9, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(findInterval(c.first, v), c.second) << c.first;
    EXPECT_EQ(findInterval(1.0, {}), -1);
}

TEST(AxisTriple, RowsProductsAndDeterminant)
{
    // The vectors are rows, so m * v takes one dot product per row: 1 + 2 + 0 = 3 for x. The
    // transposed product sums columns instead, which moves the 3 to y.
    const AxisTriple m(Vector3(1, 2, 0), Vector3(0, 1, 0), Vector3(0, 0, 2));
    const Triplet v(1, 1, 1);
    const Triplet a = m * v;
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(a.y, 1);
    EXPECT_EQ(a.z, 2);
    const Triplet b = m.multiplyTransposed(v);
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.y, 3);
    EXPECT_EQ(b.z, 2);
    const Triplet c = m.transpose() * v;
    EXPECT_EQ(c.y, 3);
    EXPECT_EQ(AxisTriple::determinant(m), 2);
    // An index past the end gives the third row, the only one whose z is 2. Wrapping round, 7 % 3
    // = 1, would give 0.
    EXPECT_EQ(m[7].z, 2);
}

TEST(EdgeChaining, ChainsLoopsOpenPathsAndPrunesBranches)
{
    struct Case
    {
        std::vector<int> first, second;
        bool closedOnly;
        std::vector<std::vector<int>> expected;
    };
    // Edge k joins first[k] to second[k]. A closed loop is listed without repeating its first
    // vertex, and an open path appears only when closedOnly is false. The stray edge 2-7 hanging
    // off a loop is dropped in both modes, so a branch does not spoil the loop it touches.
    const Case cases[] = {
        {{0, 1, 2}, {1, 2, 0}, false, {{0, 1, 2}}},
        {{0, 1, 2}, {1, 2, 0}, true, {{0, 1, 2}}},
        {{5, 3}, {3, 8}, false, {{8, 3, 5}}},
        {{5, 3}, {3, 8}, true, {}},
        {{0, 1, 2, 2}, {1, 2, 0, 7}, false, {{0, 1, 2}}},
        {{0, 1, 2, 2}, {1, 2, 0, 7}, true, {{0, 1, 2}}},
        {{}, {}, false, {}},
        {{0, 1, 2, 10, 11, 12}, {1, 2, 0, 11, 12, 10}, false, {{0, 1, 2}, {10, 11, 12}}},
        {{1, 2, 3}, {2, 3, 4}, false, {{1, 2, 3, 4}}},
    };
    for (const Case& c : cases)
    {
        // The old entry must vanish, even where no chain is expected. An empty result still counts
        // as success.
        std::vector<std::vector<int>> chains{{99}};
        EXPECT_TRUE(chainEdges(c.first, c.second, chains, c.closedOnly));
        EXPECT_EQ(chains, c.expected);
    }
}
