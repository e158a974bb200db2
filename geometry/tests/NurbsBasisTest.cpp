/*
 * Checks the free functions on knot vectors and B-spline basis functions, mostly by reaching one
 * quantity along two routes and comparing. Small cases have known values; elsewhere one span
 * search is held against another, derivative tables against finite differences, and integrals
 * against Gauss quadrature. The span index ties the routines together: entry j of a local result
 * belongs to basis function span - p + j, and many checks rely on that shift. The tests share only
 * constants and small helpers, so their order does not matter. Sentinels placed in outputs show
 * whether a call wrote to them.
 */
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace KTV;

namespace
{
// Nine knots at degree 3 give 9 - 3 - 1 = 5 basis functions. Only span 3, from 0 to 0.5, and span
// 4, from 0.5 to 1, have a length.
const std::vector<double> kCubic = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
// Cubic with unequal interior knots, one of them double.
const std::vector<double> kCubicUneven = {0, 0, 0, 0, 0.2, 0.45, 0.45, 0.8, 1, 1, 1, 1};

void expectKnots(const std::vector<double>& expected, const std::vector<double>& actual)
{
    // The sizes must match before the loop indexes both vectors. A failed ASSERT leaves only this
    // helper, so the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-12) << "knot " << i;
}

double basisValue(int i, int p, const std::vector<double>& U, double u)
{
    std::vector<double> out;
    // Order 0 is requested, so the value is the first entry of out. Side -1 matters at the last
    // knot, where it still gives the last function its value 1; the sweep that uses this helper
    // includes u = 1.
    computeOneBasisDerivatives(i, 0, p, U, u, -1, out);
    return out[0];
}
} // namespace

TEST(NurbsBasis, SpanSearchOnClampedCubic)
{
    // Spans are half open, so the knot 0.5 already belongs to span 4. No span with a length starts
    // at 1.0, so that parameter goes to the last one that has a length, again 4.
    const struct
    {
        double u;
        int span;
    } cases[] = {{0.0, 3}, {0.25, 3}, {0.5, 4}, {0.999, 4}, {1.0, 4}};
    for (const auto& c : cases)
    {
        // The two searches take the same data in a different order: u comes first in one and last
        // in the other.
        EXPECT_EQ(c.span, findSpan(c.u, 3, kCubic)) << c.u;
        EXPECT_EQ(c.span, findSpanSnapped(3, kCubic, c.u)) << c.u;
    }
}

TEST(NurbsBasis, SnappedSpanSearchSnapsNearTheEnds)
{
    EXPECT_EQ(4, findSpanSnapped(3, kCubic, 1.0 - 5e-7));
    EXPECT_EQ(3, findSpanSnapped(3, kCubic, 5e-7));
    // Parameters beyond the ends are drawn to the first or last span with a length instead of
    // being rejected. With findSpan even a NaN ends in span 3, which is still a valid index.
    EXPECT_EQ(3, findSpanSnapped(3, kCubic, -0.5));
    EXPECT_EQ(4, findSpanSnapped(3, kCubic, 1.5));
    EXPECT_EQ(3, findSpan(-0.5, 3, kCubic));
    EXPECT_EQ(3, findSpan(std::nan(""), 3, kCubic));
}

TEST(NurbsBasis, SnappedSpanSearchFindsTheSpanOnLongAndRepeatedKnotVectors)
{
    // Three knots at each end and 59 between them make 65 knots and 60 spans with a length, so a
    // search has to take many steps.
    std::vector<double> longQuadratic = {0, 0, 0};
    for (int i = 1; i < 60; ++i)
        longQuadratic.push_back(i / 60.0);
    longQuadratic.insert(longQuadratic.end(), {1, 1, 1});
    // At degree 2 a triple knot exceeds the degree, so spans 3 and 4 are empty and the search must
    // step over them to span 5.
    const std::vector<double> tripleInterior = {0, 0, 0, 0.3, 0.3, 0.3, 0.7, 1, 1, 1};
    const struct
    {
        const char* name;
        int p;
        // A reference member, so the vectors named in the table must outlive it.
        const std::vector<double>& U;
    } cases[] = {{"uneven cubic", 3, kCubicUneven},
                 {"long quadratic", 2, longQuadratic},
                 {"triple interior knot", 2, tripleInterior}};
    for (const auto& c : cases)
    {
        const int m = static_cast<int>(c.U.size()) - 1;
        // The ends are left out because u < U[s + 1] cannot hold at u = 1. Some steps hit a knot
        // exactly, such as 900 / 2000 = 0.45, which exercises the closed left side of a span.
        for (int k = 1; k < 2000; ++k)
        {
            const double u = k / 2000.0;
            const int s = findSpanSnapped(c.p, c.U, u);
            EXPECT_EQ(findSpan(u, c.p, c.U), s) << c.name << " u " << u;
            // ASSERT is needed for the range, since s and s + 1 index the knots right below.
            ASSERT_GE(s, c.p) << c.name;
            ASSERT_LE(s, m - c.p - 1) << c.name;
            EXPECT_LE(c.U[static_cast<std::size_t>(s)], u) << c.name << " u " << u;
            EXPECT_LT(u, c.U[static_cast<std::size_t>(s) + 1]) << c.name << " u " << u;
        }
    }
    // A repeated knot opens the span that starts there.
    EXPECT_EQ(5, findSpanSnapped(2, tripleInterior, 0.3));
    // A distance of 1e-9 below an interior knot is not snapped to it: the parameter stays in span
    // 2, from 0 to 0.3.
    EXPECT_EQ(2, findSpanSnapped(2, tripleInterior, 0.3 - 1e-9));
}

TEST(NurbsBasis, BasisFunctionsFormAPartitionOfUnity)
{
    for (const auto* U : {&kCubic, &kCubicUneven})
        for (int i = 0; i <= 100; ++i)
        {
            const double u = i / 100.0;
            // At degree 3 at most four functions are nonzero at u. N[j] holds function span - 3 +
            // j, which is the index given to the one-function route below.
            double N[4] = {};
            int span = -1;
            ASSERT_EQ(1, computeBasisFunctions(3, *U, u, N, span));
            double sum = 0.0;
            for (double n : N)
            {
                // The functions are non-negative in theory; the small negative bound only allows
                // for rounding.
                EXPECT_GE(n, -1e-15);
                sum += n;
            }
            EXPECT_NEAR(1.0, sum, 1e-12) << u;
            // The same values by the one-function route.
            for (int j = 0; j <= 3; ++j)
                EXPECT_NEAR(N[j], basisValue(span - 3 + j, 3, *U, u), 1e-12) << u;
        }
}

TEST(NurbsBasis, BasisFunctionsOutsideTheKnotsTouchNothing)
{
    // Sentinels: a rejected parameter must leave both the array and the span as they were.
    double N[4] = {7, 7, 7, 7};
    int span = -5;
    EXPECT_EQ(0, computeBasisFunctions(3, kCubic, 1.0 + 1e-9, N, span));
    EXPECT_EQ(-5, span);
    EXPECT_EQ(7, N[0]);
    // The end knot itself is accepted. There the last function is 1, and it sits in the last local
    // slot, N[3].
    ASSERT_EQ(1, computeBasisFunctions(3, kCubic, 1.0, N, span));
    EXPECT_DOUBLE_EQ(1.0, N[3]);
    std::vector<double> values;
    // This overload takes the span from the caller and reports differently: -1 for a span it
    // rejects and 0 for success, where the other returns 1. Span 6 lies past the last usable span,
    // 4.
    EXPECT_EQ(-1, computeBasisFunctions(6, 0.5, 3, kCubic, values));
    EXPECT_EQ(0, computeBasisFunctions(4, 0.5, 3, kCubic, values));
    EXPECT_EQ(4u, values.size());
}

TEST(NurbsBasis, DerivativesMatchFiniteDifferences)
{
    const int p = 3;
    const double h = 1e-6;
    // One parameter per span with a length, each far from a knot compared with h. If u - h or u +
    // h fell into another span, column j would belong to another function and the differences
    // would mean nothing.
    for (double u : {0.1, 0.3, 0.6, 0.9})
    {
        Matrix<double> D(3, 4), Dm(3, 4), Dp(3, 4), G(3, 4);
        computeBasisDerivatives(2, p, kCubicUneven, u, D);
        const int span = findSpanSnapped(p, kCubicUneven, u);
        // The overload with a given span must fill the same table as the one that finds the span
        // itself.
        computeBasisDerivatives(2, u, span, p, kCubicUneven, G);
        computeBasisDerivatives(2, p, kCubicUneven, u - h, Dm);
        computeBasisDerivatives(2, p, kCubicUneven, u + h, Dp);
        for (unsigned j = 0; j < 4; ++j)
        {
            EXPECT_NEAR((Dp(0, j) - Dm(0, j)) / (2 * h), D(1, j), 1e-5) << u;
            // The second derivative is checked by differencing the computed first derivatives,
            // which avoids dividing by h squared and the large rounding error that brings.
            EXPECT_NEAR((Dp(1, j) - Dm(1, j)) / (2 * h), D(2, j), 1e-3) << u;
            for (unsigned k = 0; k < 3; ++k)
                EXPECT_NEAR(D(k, j), G(k, j), 1e-9);
            std::vector<double> one;
            computeOneBasisDerivatives(span - p + static_cast<int>(j), 2, p, kCubicUneven, u, -1, one);
            for (unsigned k = 0; k < 3; ++k)
                EXPECT_NEAR(D(k, j), one[k], 1e-9) << "order " << k << " at " << u;
        }
    }
}

TEST(NurbsBasis, DerivativeOrdersAboveTheDegreeAreZeroAndOutsideLeavesTheTable)
{
    // Five rows for orders 0 to 4 and three columns for the p + 1 functions. The 9.0 set below
    // proves that rows above the degree are written with zeros, not skipped.
    Matrix<double> D(5, 3);
    D(4, 1) = 9.0;
    computeBasisDerivatives(4, 2, std::vector<double>{0, 0, 0, 1, 1, 1}, 0.3, D);
    for (unsigned j = 0; j < 3; ++j)
    {
        EXPECT_EQ(0.0, D(3, j));
        EXPECT_EQ(0.0, D(4, j));
    }
    Matrix<double> E(2, 4);
    E(0, 0) = 5.0;
    // The parameter 1.5 lies past the last knot, so the 5.0 must survive.
    computeBasisDerivatives(1, 3, kCubic, 1.5, E);
    EXPECT_EQ(5.0, E(0, 0));
}

TEST(NurbsBasis, TooSmallTablesAndNegativeDegreeThrowTheMatrixIndexError)
{
    // Orders 0 to 2 need three rows but the table has one. The exact message shows that the error
    // comes from the matrix element access.
    Matrix<double> small(1, 4);
    try
    {
        computeBasisDerivatives(2, 3, kCubic, 0.5, small);
        FAIL() << "no exception";
    }
    catch (const matrix_error& e)
    {
        EXPECT_EQ(std::string("Matrix<T>::operator(): Index out of range!"), e.what());
    }
    Matrix<double> D(2, 2);
    EXPECT_THROW(computeBasisDerivatives(1, -1, kCubic, 0.5, D), matrix_error);
    Matrix<double> empty;
    EXPECT_THROW(computeBinomialCoefficients(empty), matrix_error);
}

TEST(NurbsBasis, OneSidedValuesAgreeAtASimpleInteriorKnotAndSideZeroIsZero)
{
    std::vector<double> left, right, none;
    for (int i = 1; i <= 4; ++i)
    {
        // At a simple knot a cubic still has two continuous derivatives, so value and first
        // derivative must agree from both sides. Functions 1 to 4 are those of span 4, which
        // starts at 0.5.
        computeOneBasisDerivatives(i, 1, 3, kCubic, 0.5, +1, left);
        computeOneBasisDerivatives(i, 1, 3, kCubic, 0.5, -1, right);
        EXPECT_NEAR(left[0], right[0], 1e-12);
        EXPECT_NEAR(left[1], right[1], 1e-12);
        computeOneBasisDerivatives(i, 1, 3, kCubic, 0.5, 0, none);
        EXPECT_EQ(0.0, none[0]);
        EXPECT_EQ(0.0, none[1]);
    }
    // At the ends each side takes the value inside the domain.
    computeOneBasisDerivatives(4, 0, 3, kCubic, 1.0, -1, right);
    EXPECT_DOUBLE_EQ(1.0, right[0]);
    computeOneBasisDerivatives(0, 0, 3, kCubic, 0.0, +1, left);
    EXPECT_DOUBLE_EQ(1.0, left[0]);
}

TEST(NurbsBasis, BinomialTable)
{
    Matrix<double> B(6, 6);
    computeBinomialCoefficients(B);
    EXPECT_EQ(1.0, B(0, 0));
    EXPECT_EQ(10.0, B(5, 2));
    EXPECT_EQ(10.0, B(5, 3));
    EXPECT_EQ(4.0, B(4, 1));
    // Entries with k greater than n are set to zero, so the whole square table can be read.
    EXPECT_EQ(0.0, B(2, 3));
}

TEST(NurbsBasis, KnotBuilders)
{
    // The vector's size tells the builder how many knots to make: ten at degree 2 leave four
    // interior ones, spaced 1/5 apart.
    std::vector<double> U(10);
    makeClampedUniformKnots(2, U);
    expectKnots({0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1}, U);
    std::vector<double> V(7);
    makeClampedUniformKnots(2, 3.0, V);
    expectKnots({0, 0, 0, 1.5, 3, 3, 3}, V);

    // Seven parameters, two interior knots: windows of params averaged.
    const std::vector<double> params = {0, 0.1, 0.2, 0.45, 0.6, 0.9, 1};
    // The windows start at params[1] and params[3], giving 1.35 / 4 = 0.3375 and 2.95 / 4 =
    // 0.7375.
    std::vector<double> W(4 + 2 + 4);
    makeAveragedKnots(3, params, W);
    // lo/hi = 0/4 and 2/6
    expectKnots({0, 0, 0, 0, (0.1 + 0.2 + 0.45 + 0.6) / 4, (0.45 + 0.6 + 0.9 + 1) / 4, 1, 1, 1, 1}, W);
}

TEST(NurbsBasis, KnotAlgebra)
{
    std::vector<double> merged;
    mergeKnots(merged, {0, 0, 1, 1}, {0, 0, 0.5, 1, 1});
    expectKnots({0, 0, 0.5, 1, 1}, merged);
    // A merge keeps the larger multiplicity of a value, not the sum: the triple ends stay triple
    // and 0.5 stays double. The earlier content of merged is replaced.
    mergeKnots(merged, {0, 0, 0, 0.3, 1, 1, 1}, {0, 0, 0, 0.5, 0.5, 1, 1, 1});
    expectKnots({0, 0, 0, 0.3, 0.5, 0.5, 1, 1, 1}, merged);

    std::vector<double> missing;
    subtractKnots(missing, {0, 0, 0.5, 1, 1}, {0, 0, 1, 1});
    expectKnots({0.5}, missing);
    // The 0.5 left from the previous call must go. The surplus end knot 1 of the first list is not
    // reported.
    subtractKnots(missing, {0, 0, 1, 1}, {0, 0, 0.5, 1});
    EXPECT_TRUE(missing.empty());

    // Distinct values are counted, not multiplicities, so the double 0.5 counts once.
    EXPECT_EQ(1, countInteriorKnots(3, {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}));
    EXPECT_EQ(0, countInteriorKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(2, countInteriorKnots(3, kCubicUneven) - 1);

    std::vector<double> R = {0, 0, 0.2, 1, 1};
    // Reversal mirrors the values within the same range: 0.2 becomes 0 + 1 - 0.2 = 0.8, and the
    // order stays ascending.
    reverseKnots(R);
    expectKnots({0, 0, 0.8, 1, 1}, R);
    std::vector<double> empty;
    reverseKnots(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<double> appended = {7};
    // Unlike reverseKnots, this appends to its output, so the 7 stays in front.
    getReversedKnots({0, 0.25, 1}, appended);
    expectKnots({7, 0, 0.75, 1}, appended);

    std::vector<double> S = {0, 0.5, 1};
    rescaleKnots(S, 2, 4);
    expectKnots({2, 3, 4}, S);
}

TEST(NurbsBasis, ChordLengthParameters)
{
    std::vector<double> params(3);
    double total = -1.0;
    getArchLengthParameterization(PointVector({Point3(0, 0, 0), Point3(1, 0, 0), Point3(3, 0, 0)}), params,
                                  total);
    expectKnots({0, 1.0 / 3.0, 1}, params);
    EXPECT_DOUBLE_EQ(3.0, total);

    // Coincident points have no length to divide by; the parameters become zeros instead of NaN.
    // The vector also shrinks from three entries to two.
    getArchLengthParameterization(PointVector({Point3(1, 1, 1), Point3(1, 1, 1)}), params, total);
    expectKnots({0, 0}, params);
    EXPECT_EQ(0.0, total);

    try
    {
        getArchLengthParameterization(PointVector(), params);
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(std::string("No Points in getArchLengthParameterization()"), e.what());
    }
}

TEST(NurbsBasis, FairingIntegralsMatchNumericalQuadrature)
{
    // Two-point Gauss quadrature of N''_i N''_j span by span: exact, the second derivatives
    // being linear on each span.
    const std::vector<double>& U = kCubicUneven;
    const int n = static_cast<int>(U.size()) - 3 - 1; // number of basis functions
    const auto second = [&U](int i, double u)
    {
        Matrix<double> D(3, 4);
        computeBasisDerivatives(2, 3, U, u, D);
        // Turns the global function index into a column of D. Outside the four columns the
        // function vanishes on this span, hence the 0.0.
        const int j = i - (findSpanSnapped(3, U, u) - 3);
        return j >= 0 && j <= 3 ? D(2, static_cast<unsigned>(j)) : 0.0;
    };
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j)
        {
            double quad = 0.0;
            for (std::size_t k = 0; k + 1 < U.size(); ++k)
            {
                const double a = U[k], b = U[k + 1];
                // Repeated knots form empty spans, which add nothing to the integral.
                if (b - a < 1e-9)
                    continue;
                const double m = 0.5 * (a + b), h = 0.5 * (b - a) / std::sqrt(3.0);
                quad += 0.5 * (b - a) *
                        (second(i, m - h) * second(j, m - h) + second(i, m + h) * second(j, m + h));
            }
            EXPECT_NEAR(quad, integrateSecondDerivativeProduct(i, j, U), 1e-8 * (1 + std::fabs(quad)))
                << i << "," << j;
        }
    // Function 0 lives on [0, 0.2] and function 4 starts at 0.2, so they share no span. The next
    // line shows that i greater than j also gives 0, which is why the matrix check orders its
    // indices with min and max.
    EXPECT_EQ(0.0, integrateSecondDerivativeProduct(0, 4, U));
    EXPECT_EQ(0.0, integrateSecondDerivativeProduct(3, 2, U));

    // Row r stands for function r + 1: the first and last functions have no row, which makes 6
    // rows and 8 columns here.
    Matrix<double> M(n - 2, n);
    computeFairingMatrix(3, U, M);
    for (int r = 0; r <= n - 3; ++r)
        for (int c = 0; c < n; ++c)
            EXPECT_NEAR(integrateSecondDerivativeProduct(std::min(r + 1, c), std::max(r + 1, c), U),
                        M(static_cast<unsigned>(r), static_cast<unsigned>(c)), 1e-9);
}

TEST(NurbsBasis, BezierSegmentsReproduceTheSplineAndItsDerivatives)
{
    // A non-rational cubic in one coordinate: homogeneous records (x, 0, 0, 1).
    const std::vector<double>& U = kCubicUneven;
    const double xs[] = {0.0, 2.0, -1.0, 3.0, 0.5, 4.0, 1.0, 2.5};
    const int p = 3;
    for (double u : {0.05, 0.3, 0.45, 0.6, 0.95, 1.0})
    {
        const int span = findSpan(u, p, U);
        double Q[16];
        for (int j = 0; j <= p; ++j)
        {
            Q[4 * j] = xs[span - p + j];
            Q[4 * j + 1] = Q[4 * j + 2] = 0.0;
            Q[4 * j + 3] = 1.0;
        }
        // Q is both input and output. The knot pointer is moved by span - p, the same shift that
        // picked the control points.
        extractBezierSegment(p, U.data() + span - p, Q, Q);
        const double ab[2] = {U[static_cast<std::size_t>(span)], U[static_cast<std::size_t>(span) + 1]};
        double out[5 * 4];
        evaluateBezierDerivatives(p, ab, Q, u, 4, out);
        Matrix<double> D(3, 4);
        computeBasisDerivatives(2, p, U, u, D);
        for (unsigned k = 0; k < 3; ++k)
        {
            double expected = 0.0;
            for (unsigned j = 0; j <= 3; ++j)
                expected += D(k, j) * xs[span - p + static_cast<int>(j)];
            EXPECT_NEAR(expected, out[4 * k], 1e-8 * (1 + std::fabs(expected)))
                << "order " << k << " at " << u;
        }
        EXPECT_NEAR(1.0, out[3], 1e-12);
        // Record 4 is the fourth derivative, which is zero for a cubic.
        EXPECT_EQ(0.0, out[4 * 4]);
    }
}

TEST(NurbsBasis, BezierEndDerivativeIsTheLastLeg)
{
    const double Q[12] = {0, 0, 0, 1, 1, 2, 0, 1, 3, 1, 0, 1};
    const double ab[2] = {0.0, 2.0};
    double out[8];
    evaluateBezierDerivatives(2, ab, Q, 2.0, 1, out);
    EXPECT_NEAR(3.0, out[0], 1e-12);
    EXPECT_NEAR(1.0, out[1], 1e-12);
    // The end derivative is p / (b - a) times the last leg: 2 / 2 * (3 - 1) = 2 in x and 2 / 2 *
    // (1 - 2) = -1 in y.
    EXPECT_NEAR(2.0 / 2.0 * (3 - 1), out[4], 1e-12);
    EXPECT_NEAR(2.0 / 2.0 * (1 - 2), out[5], 1e-12);
}

TEST(NurbsBasis, ChordLengthKnotsOfAControlPolygon)
{
    // An interior knot is the mean of two neighbouring chord parameters. Legs 1, 2, 3 give the
    // parameters 0, 1/6, 3/6, 1, and the mean of the inner two is 2/6. Failing cases return -1 and
    // append nothing.
    const struct
    {
        const char* name;
        std::vector<Point3> points;
        int result;
        std::vector<double> knots; // appended after the 0.5 already in the vector
    } cases[] = {
        {"four points",
         {Point3(0, 0, 0), Point3(1, 0, 0), Point3(3, 0, 0), Point3(6, 0, 0)},
         0,
         {0, 0, 0, 2.0 / 6.0, 1, 1, 1}},
        {"five points in space",
         {Point3(0, 0, 0), Point3(0, 2, 0), Point3(0, 2, 2), Point3(0, 2, 4), Point3(4, 2, 4)},
         0,
         {0, 0, 0, 3.0 / 10.0, 5.0 / 10.0, 1, 1, 1}},
        {"three points", {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 5, 0)}, 0, {0, 0, 0, 1, 1, 1}},
        {"two points", {Point3(0, 0, 0), Point3(1, 0, 0)}, -1, {}},
        {"polygon shorter than 1e-6", {Point3(1, 1, 1), Point3(1, 1, 1), Point3(1, 1, 1 + 1e-7)}, -1, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<double> knots{0.5};
        EXPECT_EQ(makeChordLengthKnots(knots, c.points), c.result);
        ASSERT_EQ(knots.size(), c.knots.size() + 1);
        EXPECT_EQ(knots[0], 0.5) << "earlier content is kept";
        for (std::size_t i = 0; i < c.knots.size(); ++i)
            EXPECT_NEAR(knots[i + 1], c.knots[i], 1e-12) << i;
        if (c.result == 0)
        {
            // At degree 2 a clamped vector has one knot per point plus p + 1 = 3.
            EXPECT_EQ(c.knots.size(), c.points.size() + 3);
        }
    }
}
