/*
 * Checks the non-negative least-squares solver nnls, and its second entry point nnls_, against a
 * brute-force answer and against inputs whose outcome is known. Each test builds a Problem and
 * hands it to solve, which supplies the work arrays and returns the outputs as a Result. For
 * random problems, oracle runs solveSubset on one column subset after another and keeps the
 * non-negative candidate with the smallest residual. The generators have fixed seeds, so a failing
 * trial can be repeated.
 */
#include "design/lsmcrown/Nnls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using KTV::nnls;
using KTV::nnls_;

namespace
{

struct Problem
{
    int m = 0;
    int n = 0;
    std::vector<double> a; // column-major m x n
    std::vector<double> b;
};

struct Result
{
    std::vector<double> x;
    // Start values no test expects, a norm being non-negative and the expected modes 1 or 2, so an
    // output left unwritten shows up.
    double rnorm = -1.0;
    int mode = 0;
};

// Takes the problem by value: the solver gets mutable pointers to a and b, while callers still
// need the original data for residual and oracle.
Result solve(Problem p, bool forwarded = false)
{
    Result r;
    // The -7 marks entries the solver has not written. Lengths are at least 1, so x[0] exists for
    // n = 0 and a negative size never reaches the cast.
    r.x.assign(static_cast<std::size_t>(std::max(p.n, 1)), -7.0);
    std::vector<double> w(static_cast<std::size_t>(std::max(p.n, 1)));
    std::vector<double> zz(static_cast<std::size_t>(std::max(p.m, 1)));
    std::vector<int> index(static_cast<std::size_t>(std::max(p.n, 1)));
    int mda = std::max(p.m, 1);
    // Changes nothing for a well-formed problem; for m = 0, n = 3 it gives three zeros, so the
    // pointers still refer to real storage.
    p.a.resize(static_cast<std::size_t>(mda * std::max(p.n, 1)));
    p.b.resize(static_cast<std::size_t>(mda));
    (forwarded ? nnls_ : nnls)(p.a.data(), &mda, &p.m, &p.n, p.b.data(), r.x.data(), &r.rnorm, w.data(),
                               zz.data(), index.data(), &r.mode);
    return r;
}

// Least squares on the columns of the subset (normal equations, Gaussian elimination); false when
// singular.
bool solveSubset(const Problem& p, const std::vector<int>& cols, std::vector<double>& x)
{
    const std::size_t k = cols.size();
    // Row i holds the products of column i with the chosen columns, then its product with b. With
    // k = 2 the right-hand sides sit at g[2] and g[5].
    std::vector<double> g(k * (k + 1), 0.0);
    for (std::size_t i = 0; i < k; ++i)
    {
        for (std::size_t j = 0; j < k; ++j)
            for (int r = 0; r < p.m; ++r)
                g[i * (k + 1) + j] +=
                    p.a[std::size_t(cols[i] * p.m + r)] * p.a[std::size_t(cols[j] * p.m + r)];
        for (int r = 0; r < p.m; ++r)
            g[i * (k + 1) + k] += p.a[std::size_t(cols[i] * p.m + r)] * p.b[std::size_t(r)];
    }
    for (std::size_t c = 0; c < k; ++c)
    {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < k; ++r)
            if (std::fabs(g[r * (k + 1) + c]) > std::fabs(g[pivot * (k + 1) + c]))
                pivot = r;
        if (std::fabs(g[pivot * (k + 1) + c]) < 1e-12)
            return false;
        for (std::size_t j = 0; j <= k; ++j)
            std::swap(g[c * (k + 1) + j], g[pivot * (k + 1) + j]);
        for (std::size_t r = 0; r < k; ++r)
            if (r != c)
            {
                const double f = g[r * (k + 1) + c] / g[c * (k + 1) + c];
                // Starts at c because the pivot row is already zero to the left. Rows above the
                // pivot are cleared too, so the solution needs only a division by the diagonal,
                // without back substitution.
                for (std::size_t j = c; j <= k; ++j)
                    g[r * (k + 1) + j] -= f * g[c * (k + 1) + j];
            }
    }
    x.assign(k, 0.0);
    for (std::size_t i = 0; i < k; ++i)
        x[i] = g[i * (k + 1) + k] / g[i * (k + 1) + i];
    return true;
}

double residual(const Problem& p, const std::vector<double>& x)
{
    double sum = 0.0;
    for (int r = 0; r < p.m; ++r)
    {
        double v = -p.b[std::size_t(r)];
        for (int c = 0; c < p.n; ++c)
            v += p.a[std::size_t(c * p.m + r)] * x[std::size_t(c)];
        sum += v * v;
    }
    return std::sqrt(sum);
}

// The exact answer: the best non-negative least-squares solution over every passive set.
std::vector<double> oracle(const Problem& p)
{
    std::vector<double> best(std::size_t(p.n), 0.0);
    // The zero vector stands for the empty subset, which is why the masks start at 1.
    double bestResidual = residual(p, best);
    // An optimum is the plain least-squares fit on its own positive columns, so trying the subsets
    // finds it. Mask 5 picks columns 0 and 2; n = 8 means 255 masks.
    for (unsigned mask = 1; mask < (1u << p.n); ++mask)
    {
        std::vector<int> cols;
        for (int c = 0; c < p.n; ++c)
            if (mask & (1u << c))
                cols.push_back(c);
        std::vector<double> xs;
        if (!solveSubset(p, cols, xs))
            continue;
        std::vector<double> x(std::size_t(p.n), 0.0);
        bool feasible = true;
        for (std::size_t i = 0; i < cols.size(); ++i)
        {
            feasible = feasible && xs[i] >= 0.0;
            x[std::size_t(cols[i])] = xs[i];
        }
        const double r = residual(p, x);
        if (feasible && r < bestResidual)
        {
            bestResidual = r;
            best = x;
        }
    }
    return best;
}

Problem randomProblem(std::mt19937& rng, int m, int n)
{
    std::normal_distribution<double> normal(0.0, 1.0);
    Problem p;
    p.m = m;
    p.n = n;
    for (int k = 0; k < m * n; ++k)
        p.a.push_back(normal(rng));
    for (int k = 0; k < m; ++k)
        p.b.push_back(normal(rng));
    return p;
}

} // namespace

TEST(Nnls, MatchesTheBestPassiveSetOnRandomProblems)
{
    std::mt19937 rng(2024);
    // With m at least n, random columns are independent and the minimiser is unique, so x can be
    // compared entry by entry.
    for (int n = 1; n <= 8; ++n)
        for (int m : {n, n + 3, 2 * n + 5})
            for (int trial = 0; trial < 12; ++trial)
            {
                const Problem p = randomProblem(rng, m, n);
                const std::vector<double> expected = oracle(p);
                const Result r = solve(p);
                SCOPED_TRACE(testing::Message() << "m " << m << " n " << n << " trial " << trial);
                ASSERT_EQ(r.mode, 1);
                for (int c = 0; c < n; ++c)
                {
                    EXPECT_GE(r.x[std::size_t(c)], 0.0);
                    EXPECT_NEAR(r.x[std::size_t(c)], expected[std::size_t(c)], 1e-9);
                }
                EXPECT_NEAR(r.rnorm, residual(p, r.x), 1e-9);
                EXPECT_NEAR(r.rnorm, residual(p, expected), 1e-9);
            }
}

TEST(Nnls, WideProblemsReachTheOptimalResidual)
{
    std::mt19937 rng(99);
    for (int n = 3; n <= 8; ++n)
        for (int trial = 0; trial < 10; ++trial)
        {
            // With fewer rows than columns, different x can reach the same residual, so only the
            // residual and the signs are checked. Starting at n = 3 keeps at least one row.
            const Problem p = randomProblem(rng, n - 2, n);
            const Result r = solve(p);
            ASSERT_EQ(r.mode, 1);
            EXPECT_NEAR(r.rnorm, residual(p, oracle(p)), 1e-9);
            for (int c = 0; c < n; ++c)
                EXPECT_GE(r.x[std::size_t(c)], 0.0);
        }
}

TEST(Nnls, NonNegativeUnconstrainedSolutionIsReturnedUnchanged)
{
    // b = A (1, 2, 3) exactly.
    Problem p;
    p.m = 4;
    p.n = 3;
    p.a = {1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 0};
    const double x[3] = {1, 2, 3};
    // The loops below give b = (4, 5, 3, 3).
    p.b.assign(4, 0.0);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            p.b[std::size_t(r)] += p.a[std::size_t(c * 4 + r)] * x[c];
    for (bool forwarded : {false, true})
    {
        const Result res = solve(p, forwarded);
        EXPECT_EQ(res.mode, 1);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(res.x[std::size_t(c)], x[c], 1e-12);
        EXPECT_NEAR(res.rnorm, 0.0, 1e-12);
    }
}

TEST(Nnls, BadDimensionsGiveModeTwoAndLeaveXAlone)
{
    for (auto dims : {std::pair<int, int>{0, 3}, {3, 0}, {-1, 2}})
    {
        Problem p;
        p.m = dims.first;
        p.n = dims.second;
        const Result r = solve(p);
        EXPECT_EQ(r.mode, 2);
        EXPECT_EQ(r.x[0], -7.0);
    }
}
