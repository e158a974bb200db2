/*
 * Checks several ways of computing a principal component analysis against small matrices whose
 * results can be worked out by hand, and against each other. Samples are rows and variables are
 * columns; eigenvalues are expected in descending order, with the matching axis in the same
 * column. An axis is only determined up to its sign, so axes are compared through a helper that
 * allows for a flip.
 */
#include "kvtmath3d/PCA.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kvt {
namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;

// Columns equal up to sign.
void ExpectSameAxes(const MatrixXd& i_expected, const MatrixXd& i_actual, double i_tolerance) {
  ASSERT_EQ(i_expected.rows(), i_actual.rows());
  ASSERT_EQ(i_expected.cols(), i_actual.cols());
  for (Eigen::Index k = 0; k < i_expected.cols(); ++k) {
    // The dot product is negative when the solver returned the opposite direction, and the flip
    // then cancels it. Each column gets its own sign.
    const double sign = i_expected.col(k).dot(i_actual.col(k)) < 0 ? -1.0 : 1.0;
    EXPECT_TRUE(i_expected.col(k).isApprox(sign * i_actual.col(k), i_tolerance))
        << "column " << k << "\n"
        << i_expected.col(k).transpose() << "\n"
        << i_actual.col(k).transpose();
  }
}

// Fewer rows than columns, as the reduced variant requires. The values fill the matrix row by row,
// so the first sample is 1, 2, 0, -1, 4.
MatrixXd FewSamplesOfManyVariables() {
  MatrixXd data(3, 5);
  data << 1, 2, 0, -1, 4, 3, -1, 2, 0, 1, 0, 1, 5, 2, -2;
  return data;
}

// Returns the message of whatever standard exception the call throws, without checking its type;
// the tests assert the type separately with EXPECT_THROW.
template <typename TCall> std::string ErrorText(TCall i_call) {
  try {
    i_call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no exception";
}

TEST(PCA, CovarianceEigenvaluesDescendWithTheirAxes) {
  const MatrixXd covariance = Eigen::Vector3d(1, 3, 2).asDiagonal();
  const auto pca = ComputePCAFromCovarianceMatrix(covariance);
  EXPECT_TRUE(pca.eigenvalues.isApprox(Eigen::Vector3d(3, 2, 1)));
  MatrixXd axes(3, 3);
  // Filled by rows but read by columns: the first column is the y axis for eigenvalue 3, then z
  // for 2 and x for 1.
  axes << 0, 0, 1, 1, 0, 0, 0, 1, 0;
  ExpectSameAxes(axes, pca.eigenvectors, 1e-12);
}

TEST(PCA, CovarianceOfDataDividesByTheNumberOfRows) {
  MatrixXd data(2, 2);
  // The mean is zero and the squares in the first column add up to 2, so dividing by 2 rows gives
  // 1. Dividing by rows minus one would give 2.
  data << 1, 0, -1, 0;
  const auto pca = ComputePCAViaCovarianceMatrix(data);
  EXPECT_NEAR(1.0, pca.eigenvalues[0], 1e-12);
  EXPECT_NEAR(0.0, pca.eigenvalues[1], 1e-12);
  ExpectSameAxes(Eigen::Matrix2d::Identity(), pca.eigenvectors, 1e-12);
}

TEST(PCA, SvdVariantDoesNotCentreTheData) {
  MatrixXd data(2, 2);
  data << 1, 0, -1, 0;
  const auto centred = ComputePCAViaSVD(data);
  EXPECT_NEAR(1.0, centred.eigenvalues[0], 1e-12);
  EXPECT_NEAR(0.0, centred.eigenvalues[1], 1e-12);

  // The rows become (6, 5) and (4, 5). Their squares sum to 102, so the uncentred eigenvalues add
  // up to 102 / 2 = 51, while the covariance route still finds 1.
  const MatrixXd shifted = data.rowwise() + Eigen::RowVector2d(5, 5);
  const auto svd = ComputePCAViaSVD(shifted);
  const auto covariance = ComputePCAViaCovarianceMatrix(shifted);
  EXPECT_NEAR(1.0, covariance.eigenvalues[0], 1e-12);
  EXPECT_GT(svd.eigenvalues[0], 10.0); // uncentred: dominated by the mean
  EXPECT_NEAR((svd.eigenvalues.sum()), (shifted.squaredNorm() / 2), 1e-9);
}

TEST(PCA, ReducedVariantMatchesFullCovariance) {
  const MatrixXd data = FewSamplesOfManyVariables();
  const auto full = ComputePCAViaCovarianceMatrix(data);
  const auto reduced = ComputePCAViaReducedCovarianceMatrix(data);
  // Three centred samples span at most two directions, so only two axes are returned. ASSERT
  // protects the comparisons with the first two full results below.
  ASSERT_EQ(2, reduced.eigenvalues.size());
  EXPECT_TRUE(reduced.eigenvalues.isApprox(full.eigenvalues.head(2), 1e-10));
  ExpectSameAxes(full.eigenvectors.leftCols(2), reduced.eigenvectors, 1e-10);
  for (Eigen::Index k = 0; k < 2; ++k) {
    EXPECT_NEAR(1.0, reduced.eigenvectors.col(k).norm(), 1e-12);
  }
}

// A single sample has no spread once its mean is removed. The result keeps 5 rows, one for each
// variable, but has no columns.
TEST(PCA, ReducedVariantOfOneSampleIsEmpty) {
  const MatrixXd one = FewSamplesOfManyVariables().topRows(1);
  const auto pca = ComputePCAViaReducedCovarianceMatrix(one);
  EXPECT_EQ(0, pca.eigenvalues.size());
  EXPECT_EQ(5, pca.eigenvectors.rows());
  EXPECT_EQ(0, pca.eigenvectors.cols());
}

TEST(PCA, InvalidInputsThrowTheirTexts) {
  const MatrixXd empty(0, 3);
  const std::string empty_text = "Que? Empty data matrix provided??";
  EXPECT_EQ(empty_text, ErrorText([&] { ComputePCAFromCovarianceMatrix(empty); }));
  EXPECT_EQ(empty_text, ErrorText([&] { ComputePCAViaCovarianceMatrix(empty); }));
  EXPECT_EQ(empty_text, ErrorText([&] { ComputePCAViaReducedCovarianceMatrix(empty); }));
  EXPECT_EQ(empty_text, ErrorText([&] { ComputePCAViaSVD(empty); }));
  EXPECT_THROW(ComputePCAViaSVD(empty), std::invalid_argument);
  EXPECT_EQ("Que? The following implementation does NOT work for M x N matrices, with M > N!!",
            ErrorText([] { ComputePCAViaReducedCovarianceMatrix(MatrixXd::Ones(4, 3)); }));
  EXPECT_THROW(ComputePCAViaReducedCovarianceMatrix(MatrixXd::Ones(4, 3)), std::invalid_argument);
}

} // namespace
} // namespace kvt
