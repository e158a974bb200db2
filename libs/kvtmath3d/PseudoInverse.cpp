#include "kvtmath3d/PseudoInverse.h"

#include <Eigen/SVD>

#include <cmath>

namespace kvt {

PseudoInverseData CalculatePseudoInverse(const Eigen::Matrix3d& i_matrix, double i_tolerance) {
  Eigen::JacobiSVD<Eigen::Matrix3d> svd(i_matrix, Eigen::ComputeFullU | Eigen::ComputeFullV);
  const Eigen::Vector3d& singular = svd.singularValues();
  Eigen::Vector3d reciprocal;
  for (int k = 0; k < 3; ++k) {
    reciprocal[k] = std::abs(singular[k]) >= i_tolerance ? 1.0 / singular[k] : 0.0;
  }
  svd.setThreshold(i_tolerance);
  PseudoInverseData result;
  result.pseudo_inverse = svd.matrixV() * reciprocal.asDiagonal() * svd.matrixU().transpose();
  result.rank = static_cast<int>(svd.rank());
  return result;
}

} // namespace kvt
