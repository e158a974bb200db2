/*
 * Pins down what callers of the matrix template may rely on: exact error texts, sizes after each
 * operation, element order, and numerical results of inverse, determinant, eigen, least squares
 * and SVD. The helpers at the top build matrices from row-major lists and compare them by size
 * first and then element by element, and the tests state their expected values through them. Each
 * test builds its own matrices and generators, so none depends on the order they run in. Bad sizes
 * show up in two ways: operators and reshapes throw matrix_error, while eigen and
 * solveLeastSquares report through their return value and leave their outputs alone.
 */
#include "geometry/transforms/Matrix.h"
#include "geometry/vocabulary/Triplet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

using namespace KTV;

namespace
{
// The list runs row by row: make(2, 3, {1, 2, 3, 4, 5, 6}) puts 4 at (1, 0). It must hold r * c
// values, because setValues gets only a pointer and cannot notice a short list.
Matrix<double> make(unsigned r, unsigned c, std::initializer_list<double> v)
{
    Matrix<double> m(r, c);
    std::vector<double> values(v);
    m.setValues(values.data());
    return m;
}

// An empty result means that f threw nothing. Exceptions of other types pass through and fail the
// calling test.
std::string errorText(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const matrix_error& e)
    {
        return e.what();
    }
    return "";
}

// A tolerance of 0 demands equal values. A failed size check leaves only this helper, so the
// calling test still runs on.
void expectMatrixNear(const Matrix<double>& a, const Matrix<double>& b, double tol)
{
    // Sizes come first because the loop indexes b with a's bounds, and an index out of range
    // throws.
    ASSERT_EQ(a.rows(), b.rows());
    ASSERT_EQ(a.cols(), b.cols());
    for (unsigned i = 0; i < a.rows(); ++i)
        for (unsigned j = 0; j < a.cols(); ++j)
            EXPECT_NEAR(a(i, j), b(i, j), tol) << i << "," << j;
}

Matrix<double> identity(unsigned n)
{
    Matrix<double> m(n, n);
    m.setIdentity();
    return m;
}

// The generator is taken by reference, so successive calls continue one sequence instead of
// repeating the same matrix.
Matrix<double> randomMatrix(unsigned r, unsigned c, std::mt19937& rng)
{
    std::uniform_real_distribution<double> d(-5, 5);
    Matrix<double> m(r, c);
    for (unsigned i = 0; i < r; ++i)
        for (unsigned j = 0; j < c; ++j)
            m(i, j) = d(rng);
    return m;
}
} // namespace

TEST(Matrix, ErrorTextsAreFixed)
{
    const Matrix<double> a23(2, 3), a34(3, 4), a22(2, 2);
    struct Case
    {
        // The operation is stored as a callable so that it throws inside errorText and not while
        // the table is being built.
        std::function<void()> call;
        const char* text;
    };
    // Texts are compared character by character, including the space before the colon in the +=
    // and -= messages. The singular case has a second row twice the first, so its determinant is 1
    // * 4 - 2 * 2 = 0.
    const Case cases[] = {
        {[&] { (void)a23(2, 0); }, "Matrix<T>::operator(): Index out of range!"},
        {[&] { (void)a23(0, 3); }, "Matrix<T>::operator(): Index out of range!"},
        {[&] { (void)(a23 * a23); }, "Matrix<T>::operator*: Inconsistent matrix size in multiplication!"},
        {[&] { (void)(a23 + a22); }, "Matrix<T>::operator+: Inconsistent matrix size in addition!"},
        {[&]
         {
             // The operator changes its left side, so it needs a copy of the const matrix.
             Matrix<double> m(a23);
             m += a22;
         },
         "Matrix<T>::operator+= : Inconsistent matrix size in addition!"},
        {[&] { (void)(a23 - a22); }, "Matrix<T>::operator-: Inconsistent matrix size in subtraction!"},
        {[&]
         {
             Matrix<double> m(a23);
             m -= a22;
         },
         "Matrix<T>::operator-= : Inconsistent matrix size in subtraction!"},
        {[&] { (void)!a23; }, "Matrix<T>::operator!: Inversion of a non-square matrix"},
        {[&] {
             (void)!make(2, 2, {1, 2, 2, 4});
         },
         "Matrix<T>::operator!: Inversion of a singular matrix"},
        {[&] { (void)a23.Det(); }, "Matrix<T>::Det(): Determinant a non-square matrix!"},
        {[&]
         {
             // Two indices for three rows: the length of the list is wrong here, not its values.
             Matrix<double> m(3, 2);
             m.ReshapeRowVectors({1, 0});
         },
         "Matrix<T>::ReshapeRowVectors: Number of rows mismatches!"},
        {[&]
         {
             Matrix<double> m(2, 3);
             m.ReshapeColumnVectors({1, 0});
         },
         "Matrix<T>::ReshapeColumnVectors: Number of columns mismatches!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorText(c.call), c.text);
}

TEST(Matrix, InvalidPermutationIndicesAreRejectedWithoutChange)
{
    Matrix<double> m = make(3, 2, {1, 2, 3, 4, 5, 6});
    // Both lists for the rows have the right length but hold an index outside 0..2. Comparing with
    // this copy at tolerance 0 would reveal a permutation applied in part before the bad index was
    // met.
    const Matrix<double> before(m);
    for (std::vector<int> order : {std::vector<int>{0, 1, 3}, std::vector<int>{-1, 0, 1}})
        EXPECT_THROW(m.ReshapeRowVectors(order), matrix_error);
    EXPECT_THROW(m.ReshapeColumnVectors({0, 2}), matrix_error);
    expectMatrixNear(m, before, 0);
}

TEST(Matrix, SetIdentityShrinksToSquareOfSmallerSide)
{
    Matrix<double> m(3, 5);
    m.setIdentity();
    EXPECT_EQ(m.rows(), 3u);
    EXPECT_EQ(m.cols(), 3u);
    expectMatrixNear(m, identity(3), 0);
    // (0, 4) was valid in the 3 x 5 matrix, so this shows that the bounds check follows the
    // reduced size.
    EXPECT_THROW(m(0, 4), matrix_error);
    Matrix<double> copy(m);
    expectMatrixNear(copy, identity(3), 0);
}

TEST(Matrix, ProductSizesAndValues)
{
    const Matrix<double> a = make(2, 3, {1, 2, 3, 4, 5, 6});
    // The identity with a column of ones appended: the product repeats a in its first three
    // columns and holds the row sums 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15 in the fourth.
    const Matrix<double> b = make(3, 4, {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1});
    const Matrix<double> p = a * b;
    expectMatrixNear(p, make(2, 4, {1, 2, 3, 6, 4, 5, 6, 15}), 0);
    expectMatrixNear(transpose(a), make(3, 2, {1, 4, 2, 5, 3, 6}), 0);
    expectMatrixNear(2.0 * a, a * 2.0, 0);
    expectMatrixNear(a / 2.0, make(2, 3, {0.5, 1, 1.5, 2, 2.5, 3}), 0);
    // The expected side relies on a newly sized matrix being filled with zeros.
    expectMatrixNear(-a + a, Matrix<double>(2, 3), 0);
    EXPECT_TRUE((a - a).isZero());
    EXPECT_TRUE(Matrix<double>(0, 0).isZero());
    EXPECT_FALSE(a.isZero());
}

TEST(Matrix, InverseUsesExactZeroPivotOnly)
{
    // The zero at (0, 0) forces a row exchange although the matrix is invertible; it is its own
    // inverse.
    const Matrix<double> swap = make(2, 2, {0, 1, 1, 0});
    expectMatrixNear(!swap, swap, 0);
    // 1e-300 is small but not zero, so it must serve as a pivot. A threshold would call this
    // matrix singular, yet its inverse entry 1e300 still fits a double.
    const Matrix<double> tiny = make(2, 2, {1e-300, 0, 0, 1});
    const Matrix<double> inv = !tiny;
    EXPECT_DOUBLE_EQ(inv(0, 0), 1e300);
}

TEST(Matrix, InverseTimesMatrixIsIdentity)
{
    std::mt19937 rng(7);
    for (unsigned n : {1u, 2u, 3u, 4u, 5u, 8u})
    {
        const Matrix<double> m = randomMatrix(n, n, rng);
        // The tolerance is wider than elsewhere because rounding errors grow when a random matrix
        // happens to lie near a singular one.
        expectMatrixNear((!m) * m, identity(n), 1e-9);
    }
}

TEST(Matrix, PivotPicksFirstOfEqualMagnitudes)
{
    // Column 1 below the diagonal holds (2, -3, 3): the row with -3 wins and moves up.
    Matrix<double> w = make(4, 2, {9, 1, 9, 2, 8, -3, 7, 3});
    // The expected answers are 1 here, where rows are exchanged, -1 for a column of zeros, and 0
    // where the diagonal entry is already the largest.
    EXPECT_EQ(Matrix<double>::findPivot(w, 1), 1);
    EXPECT_EQ(w(1, 1), -3);
    // Whole rows trade places: the 8 left of the pivot column moves up with -3, and the old row
    // (9, 2) goes down.
    EXPECT_EQ(w(1, 0), 8);
    EXPECT_EQ(w(2, 1), 2);
    Matrix<double> z = make(2, 1, {0, 0});
    EXPECT_EQ(Matrix<double>::findPivot(z, 0), -1);
    Matrix<double> top = make(2, 1, {5, 1});
    EXPECT_EQ(Matrix<double>::findPivot(top, 0), 0);
}

TEST(Matrix, Determinant)
{
    // One row exchange flips the sign. The singular matrix below yields 0 where the inverse would
    // throw, and the empty one yields 1, the empty product.
    EXPECT_EQ(make(2, 2, {0, 1, 1, 0}).Det(), -1);
    EXPECT_EQ(make(2, 2, {1, 2, 2, 4}).Det(), 0);
    EXPECT_EQ(Matrix<double>(0, 0).Det(), 1);
    // Expanded along the first row: 2 * (3 * 2 - 2 * 1) + 1 * (1 * 1 - 3 * 1) = 8 - 2 = 6.
    EXPECT_NEAR(make(3, 3, {2, 0, 1, 1, 3, 2, 1, 1, 2}).Det(), 6.0, 1e-12);
}

TEST(Matrix, ResizeKeepsOverlapAndZeroesTheRest)
{
    Matrix<double> m = make(2, 2, {1, 2, 3, 4});
    m.resize(3, 3);
    expectMatrixNear(m, make(3, 3, {1, 2, 0, 3, 4, 0, 0, 0, 0}), 0);
    m(2, 2) = 9;
    m.resize(2, 1);
    expectMatrixNear(m, make(2, 1, {1, 3}), 0);
    // A matrix shrunk by setIdentity keeps its allocation; growing back zeroes the freed cells.
    Matrix<double> s = make(2, 3, {5, 5, 5, 5, 5, 5});
    // This leaves 2 x 2. The matrix was filled with fives so that a stale value in the regained
    // third column would show.
    s.setIdentity();
    s.resize(2, 3);
    expectMatrixNear(s, make(2, 3, {1, 0, 0, 0, 1, 0}), 0);
}

TEST(Matrix, ValuesRoundTripRowMajorAndTripletColumn)
{
    const double in[6] = {1, 2, 3, 4, 5, 6};
    Matrix<double> m(2, 3);
    m.setValues(in);
    // Row 1, column 0 is the list's element 1 * 3 + 0 = 3, which is 4.
    EXPECT_EQ(m(1, 0), 4);
    double out[6] = {};
    m.getValues(out);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], in[i]);
    expectMatrixNear(Triplet(7, 8, 9).toMatrix(), make(3, 1, {7, 8, 9}), 0);
}

TEST(Matrix, ReshapePermutesRowsAndColumns)
{
    Matrix<double> m = make(3, 2, {1, 2, 3, 4, 5, 6});
    // Entry i names the old row that becomes row i, so old row 2, (5, 6), comes first. A cycle of
    // three tells this from the inverse reading, which would put (3, 4) first; a plain swap could
    // not.
    m.ReshapeRowVectors({2, 0, 1});
    expectMatrixNear(m, make(3, 2, {5, 6, 1, 2, 3, 4}), 0);
    m.ReshapeColumnVectors({1, 0});
    expectMatrixNear(m, make(3, 2, {6, 5, 2, 1, 4, 3}), 0);
}

TEST(Matrix, EigenOfSymmetricMatrix)
{
    const Matrix<double> a = make(2, 2, {2, 1, 1, 2});
    Matrix<double> values(1, 1), vectors(1, 1);
    // The odd start value proves that the call writes info. The 1 x 1 outputs likewise have to be
    // resized by it.
    int info = -99;
    EXPECT_EQ(a.eigen(values, vectors, &info), 1);
    EXPECT_EQ(info, 0);
    ASSERT_EQ(values.rows(), 2u);
    for (unsigned k = 0; k < 2; ++k)
    {
        // The eigenvalues are 1 and 3 (sum 4, product 3). Their order is left open, as is the sign
        // of each vector, which the residual check does not notice.
        const double l = values(k, 0);
        EXPECT_TRUE(std::fabs(l - 1) < 1e-12 || std::fabs(l - 3) < 1e-12) << l;
        // A v = l v for column k.
        for (unsigned i = 0; i < 2; ++i)
            EXPECT_NEAR(a(i, 0) * vectors(0, k) + a(i, 1) * vectors(1, k), l * vectors(i, k), 1e-12);
        EXPECT_NEAR(std::hypot(vectors(0, k), vectors(1, k)), 1.0, 1e-12);
    }
}

TEST(Matrix, EigenOfNonSymmetricMatrixMatchesRowMajorLayout)
{
    // Upper triangular: eigenvalues are the diagonal; a transposed layout would swap vectors.
    const Matrix<double> a = make(2, 2, {1, 5, 0, 2});
    Matrix<double> values, vectors;
    ASSERT_EQ(a.eigen(values, vectors), 1);
    for (unsigned k = 0; k < 2; ++k)
        for (unsigned i = 0; i < 2; ++i)
            EXPECT_NEAR(a(i, 0) * vectors(0, k) + a(i, 1) * vectors(1, k), values(k, 0) * vectors(i, k),
                        1e-12);
}

TEST(Matrix, EigenRefusesNonSquareAndEmpty)
{
    Matrix<double> values = make(1, 1, {7}), vectors = make(1, 1, {8});
    EXPECT_EQ(Matrix<double>(2, 3).eigen(values, vectors), 0);
    EXPECT_EQ(Matrix<double>(0, 0).eigen(values, vectors), 0);
    EXPECT_EQ(values(0, 0), 7);
    EXPECT_EQ(vectors(0, 0), 8);
}

TEST(Matrix, LeastSquaresOfOverDeterminedSystem)
{
    // y = 2 + 3 x sampled exactly at four points, plus a second right side y = -x.
    const Matrix<double> a = make(4, 2, {1, 0, 1, 1, 1, 2, 1, 3});
    const Matrix<double> b = make(4, 2, {2, 0, 5, -1, 8, -2, 11, -3});
    // The solution needs one row per column of a and one column per right side. Column 0 becomes
    // (2, 3), intercept and slope, and column 1 becomes (0, -1).
    Matrix<double> x(2, 2);
    EXPECT_EQ(a.solveLeastSquares(b, x), 0);
    expectMatrixNear(x, make(2, 2, {2, 0, 3, -1}), 1e-12);
    // Noisy line: the normal equations give the same answer.
    const Matrix<double> c = make(3, 1, {1, 2, 2});
    const Matrix<double> d = make(3, 2, {1, 1, 1, 2, 1, 3});
    Matrix<double> y(2, 1);
    EXPECT_EQ(d.solveLeastSquares(c, y), 0);
    const Matrix<double> dt = transpose(d);
    expectMatrixNear(y, (!(dt * d)) * (dt * c), 1e-12);
}

TEST(Matrix, LeastSquaresRejectsUnfitSizesWithoutTouchingX)
{
    const Matrix<double> wide(2, 3);
    const Matrix<double> tall(3, 2);
    Matrix<double> x = make(2, 1, {42, 43});
    EXPECT_EQ(wide.solveLeastSquares(Matrix<double>(2, 1), x), -1);
    EXPECT_EQ(tall.solveLeastSquares(Matrix<double>(2, 1), x), -1);
    // Two unknowns need two rows, so three rows are refused even though the right side fits.
    Matrix<double> wrongX = make(3, 1, {1, 2, 3});
    EXPECT_EQ(tall.solveLeastSquares(Matrix<double>(3, 1), wrongX), -1);
    EXPECT_EQ(x(0, 0), 42);
    EXPECT_EQ(wrongX(2, 0), 3);
}

TEST(Matrix, FloatInstanceCopiesAndMultiplies)
{
    Matrix<float> a(2, 2);
    a(0, 0) = 1.5f;
    a(1, 1) = 2.0f;
    Matrix<float> b(a);
    const Matrix<float> p = a * b;
    EXPECT_FLOAT_EQ(p(0, 0), 2.25f);
    EXPECT_FLOAT_EQ(p(1, 1), 4.0f);
}

TEST(Matrix, LargeMatricesCopyAndMove)
{
    std::mt19937 rng(3);
    const Matrix<double> big = randomMatrix(7, 9, rng);
    Matrix<double> copy(big);
    Matrix<double> moved(std::move(copy));
    expectMatrixNear(moved, big, 0);
    Matrix<double> small(2, 2);
    // Assignment has to take over the size as well, from 2 x 2 to 7 x 9; the temporary below then
    // shrinks it again.
    small = big;
    expectMatrixNear(small, big, 0);
    small = Matrix<double>(1, 1);
    EXPECT_EQ(small.rows(), 1u);
}

TEST(Matrix, TraceSumsTheShorterDiagonal)
{
    // 1 + 5 = 6 for two rows, 1 + 4 = 5 for two columns.
    EXPECT_EQ(make(2, 3, {1, 2, 3, 4, 5, 6}).trace(), 6.0);
    EXPECT_EQ(make(3, 2, {1, 2, 3, 4, 5, 6}).trace(), 5.0);
    EXPECT_EQ(Matrix<double>().trace(), 0.0);
}

TEST(Matrix, ColumnMajorCopyPutsElementAtRowPlusColumnTimesRows)
{
    const Matrix<double> m = make(2, 3, {1, 2, 3, 4, 5, 6});
    double out[6] = {};
    m.toColumnMajor(out);
    // The 6 at (1, 2) lands at 1 + 2 * 2 = 5, and the 3 at (0, 2) at 0 + 2 * 2 = 4.
    const double expected[6] = {1, 4, 2, 5, 3, 6};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(out[k], expected[k]) << k;
}

TEST(Matrix, SumAndInPlaceSumAgree)
{
    const Matrix<double> a = make(2, 2, {1, 2, 3, 4});
    const Matrix<double> b = make(2, 2, {10, 20, 30, 40});
    Matrix<double> c = a;
    c += b;
    const Matrix<double> d = a + b;
    for (unsigned i = 0; i < 2; ++i)
        for (unsigned j = 0; j < 2; ++j)
        {
            EXPECT_EQ(c(i, j), a(i, j) + b(i, j));
            EXPECT_EQ(d(i, j), c(i, j));
        }
}

TEST(Matrix, SvdReproducesRandomMatrices)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    for (unsigned m : {3u, 5u, 8u})
    {
        Matrix<double> a(m, 3);
        for (unsigned i = 0; i < m; ++i)
            for (unsigned j = 0; j < 3; ++j)
                a(i, j) = u(rng);
        Matrix<double> U, W, V;
        ASSERT_EQ(a.svd(U, W, V), 1);
        ASSERT_EQ(U.rows(), m);
        ASSERT_EQ(W.rows(), 3u);
        // W is a full matrix here, and V comes back untransposed, so it is transposed for the
        // product.
        const Matrix<double> back = U * W * transpose(V);
        for (unsigned i = 0; i < m; ++i)
            for (unsigned j = 0; j < 3; ++j)
                EXPECT_NEAR(back(i, j), a(i, j), 1e-12);
        // Reproducing a is not enough, since scale could shift between W and V unnoticed; V's
        // columns must also be orthonormal.
        const Matrix<double> vtv = transpose(V) * V;
        for (unsigned i = 0; i < 3; ++i)
            for (unsigned j = 0; j < 3; ++j)
                EXPECT_NEAR(vtv(i, j), i == j ? 1.0 : 0.0, 1e-12);
    }
}

TEST(Matrix, SvdOfNaNThrowsInsteadOfEndingTheProcess)
{
    // The NaN sits on the diagonal of an otherwise plain matrix, and the caller must get an
    // exception it can catch.
    Matrix<double> a = make(3, 3, {1, 0, 0, 0, std::nan(""), 0, 0, 0, 1});
    Matrix<double> U, W, V;
    EXPECT_THROW(a.svd(U, W, V), std::runtime_error);
}
