#pragma once

#include "kvtmath3d/kvtmath3d_export.h"

#include <Eigen/Core>

namespace kvt {

// Result of a principal component analysis: the variances along the principal axes in
// descending order, and the unit axes as columns (column k belongs to eigenvalue k).
template <int TDims> struct PCA {
  Eigen::Matrix<double, TDims, 1> eigenvalues;
  Eigen::Matrix<double, TDims, TDims> eigenvectors;
};

// Data matrices hold one sample per row and one variable per column (M x N). Variances are
// divided by M, not M - 1. Every function throws std::invalid_argument
// "Que? Empty data matrix provided??" for an input with 0 rows.

// Eigen-decomposition of a symmetric N x N covariance matrix (only its lower triangle is read).
KVTMATH3D_EXPORT PCA<Eigen::Dynamic> ComputePCAFromCovarianceMatrix(const Eigen::MatrixXd& i_covariance);

// PCA of the centred covariance (A^T A) / M of the data: N values, N x N vectors.
KVTMATH3D_EXPORT PCA<Eigen::Dynamic> ComputePCAViaCovarianceMatrix(const Eigen::MatrixXd& i_data);

// The same PCA for few samples of many variables (M <= N), through the M x M matrix (A A^T) / M:
// M - 1 values and N x (M - 1) vectors. Throws std::invalid_argument for M > N and
// std::runtime_error when the last eigenvalue or its mapped eigenvector is not close to zero.
KVTMATH3D_EXPORT PCA<Eigen::Dynamic> ComputePCAViaReducedCovarianceMatrix(const Eigen::MatrixXd& i_data);

// PCA from the singular values of the data itself, not centred: min(M, N) values s^2 / M and
// the N x min(M, N) right singular vectors.
KVTMATH3D_EXPORT PCA<Eigen::Dynamic> ComputePCAViaSVD(const Eigen::MatrixXd& i_data);

} // namespace kvt
