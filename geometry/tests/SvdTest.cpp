#include "geometry/transforms/Matrix.h"

#include <gtest/gtest.h>

#include <random>

using namespace KTV;

namespace
{
void checkDecomposition(const Matrix<double>& a)
{
    Matrix<double> u, w, v;
    ASSERT_EQ(a.svd(u, w, v), 1);
    ASSERT_EQ(u.rows(), a.rows());
    ASSERT_EQ(u.cols(), a.cols());
    ASSERT_EQ(w.rows(), a.cols());
    ASSERT_EQ(v.rows(), a.cols());
    const Matrix<double> back = u * w * transpose(v);
    for (unsigned i = 0; i < a.rows(); ++i)
        for (unsigned j = 0; j < a.cols(); ++j)
            EXPECT_NEAR(back(i, j), a(i, j), 1e-10);
    for (unsigned k = 0; k < w.rows(); ++k)
        EXPECT_GE(w(k, k), 0.0);
    const Matrix<double> vtv = transpose(v) * v;
    for (unsigned i = 0; i < vtv.rows(); ++i)
        for (unsigned j = 0; j < vtv.cols(); ++j)
            EXPECT_NEAR(vtv(i, j), i == j ? 1.0 : 0.0, 1e-10);
}
} // namespace

TEST(Svd, ReconstructsRandomMatricesOfSeveralShapes)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> d(-3, 3);
    const unsigned shapes[][2] = {{3, 3}, {5, 3}, {4, 4}, {6, 2}, {2, 3}, {1, 1}};
    for (const auto& s : shapes)
    {
        Matrix<double> a(s[0], s[1]);
        for (unsigned i = 0; i < s[0]; ++i)
            for (unsigned j = 0; j < s[1]; ++j)
                a(i, j) = d(rng);
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        checkDecomposition(a);
    }
}

TEST(Svd, IdentityHasUnitSingularValues)
{
    Matrix<double> a(3, 3);
    a.setIdentity();
    Matrix<double> u, w, v;
    a.svd(u, w, v);
    for (unsigned k = 0; k < 3; ++k)
        EXPECT_NEAR(w(k, k), 1.0, 1e-15);
    const Matrix<double> uvt = u * transpose(v);
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j)
            EXPECT_NEAR(uvt(i, j), i == j ? 1.0 : 0.0, 1e-15);
}

TEST(Svd, RankDeficientMatrixHasOneZeroSingularValue)
{
    Matrix<double> a(3, 3);
    const double rows[9] = {1, 2, 3, 2, 4, 6, 1, 0, 1};
    a.setValues(rows);
    checkDecomposition(a);
    Matrix<double> u, w, v;
    a.svd(u, w, v);
    int zeros = 0;
    for (unsigned k = 0; k < 3; ++k)
        zeros += w(k, k) < 1e-12 ? 1 : 0;
    EXPECT_EQ(zeros, 1);
}
