#pragma once

#include "kvtmath3d/kvtmath3d_export.h"

#include <Eigen/Core>

namespace kvt {

struct PseudoInverseData {
  Eigen::Matrix3d pseudo_inverse;
  int rank;
};

// Pseudo-inverse V diag(d) U^T of A = U diag(s) V^T, with d_k = 1 / s_k when |s_k| >= i_tolerance
// (absolute) and 0 otherwise. The rank counts the singular values not below
// max(s_0 * i_tolerance, smallest normal double) (relative), exact zeros never counted.
// Nothing is validated; with a tolerance of 0 an exactly zero singular value inverts to infinity.
KVTMATH3D_EXPORT PseudoInverseData CalculatePseudoInverse(const Eigen::Matrix3d& i_matrix,
                                                          double i_tolerance);

} // namespace kvt
