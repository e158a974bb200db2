#include "kvtmath3d/PCA.h"

#include <Eigen/Eigenvalues>
#include <Eigen/SVD>

#include <stdexcept>

namespace kvt {
namespace {

void CheckNotEmpty(const Eigen::MatrixXd& i_matrix) {
  if (i_matrix.rows() == 0) {
    throw std::invalid_argument("Que? Empty data matrix provided??");
  }
}

Eigen::MatrixXd Centred(const Eigen::MatrixXd& i_data) {
  const Eigen::RowVectorXd means = i_data.colwise().sum() / static_cast<double>(i_data.rows());
  return i_data.rowwise() - means;
}

} // namespace

PCA<Eigen::Dynamic> ComputePCAFromCovarianceMatrix(const Eigen::MatrixXd& i_covariance) {
  CheckNotEmpty(i_covariance);
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(i_covariance, Eigen::ComputeEigenvectors);
  PCA<Eigen::Dynamic> result;
  result.eigenvalues = solver.eigenvalues().reverse();
  result.eigenvectors = solver.eigenvectors().rowwise().reverse();
  return result;
}

PCA<Eigen::Dynamic> ComputePCAViaCovarianceMatrix(const Eigen::MatrixXd& i_data) {
  CheckNotEmpty(i_data);
  const Eigen::MatrixXd centred = Centred(i_data);
  const Eigen::MatrixXd covariance = (centred.transpose() * centred) / static_cast<double>(i_data.rows());
  return ComputePCAFromCovarianceMatrix(covariance);
}

PCA<Eigen::Dynamic> ComputePCAViaReducedCovarianceMatrix(const Eigen::MatrixXd& i_data) {
  CheckNotEmpty(i_data);
  const Eigen::Index samples = i_data.rows();
  if (i_data.cols() < samples) {
    throw std::invalid_argument(
        "Que? The following implementation does NOT work for M x N matrices, with M > N!!");
  }
  const Eigen::MatrixXd centred = Centred(i_data);
  const Eigen::MatrixXd reduced = (centred * centred.transpose()) / static_cast<double>(samples);
  const PCA<Eigen::Dynamic> small = ComputePCAFromCovarianceMatrix(reduced);
  Eigen::MatrixXd mapped = centred.transpose() * small.eigenvectors;

  // Centred data of M samples span at most M - 1 directions: the last component must vanish.
  constexpr double kVanishing = 1e-8;
  if (small.eigenvalues[samples - 1] > kVanishing || mapped.col(samples - 1).norm() > kVanishing) {
    throw std::runtime_error("Que?? We assumed that the last eigenvector would be close to zero "
                             "and thus have a very small norm!!");
  }
  PCA<Eigen::Dynamic> result;
  result.eigenvalues = small.eigenvalues.head(samples - 1);
  result.eigenvectors = mapped.leftCols(samples - 1).colwise().normalized();
  return result;
}

PCA<Eigen::Dynamic> ComputePCAViaSVD(const Eigen::MatrixXd& i_data) {
  CheckNotEmpty(i_data);
  const Eigen::JacobiSVD<Eigen::MatrixXd> svd(i_data, Eigen::ComputeThinU | Eigen::ComputeThinV);
  PCA<Eigen::Dynamic> result;
  result.eigenvalues = svd.singularValues().array().square() / static_cast<double>(i_data.rows());
  result.eigenvectors = svd.matrixV();
  return result;
}

} // namespace kvt
