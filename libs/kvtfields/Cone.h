#pragma once

#include <Eigen/Core>

namespace kvt {

/// A solid cone with a flat circular base: the apex, the centre of the base and the base radius.
template <int D, typename Scalar> struct Cone {
  Eigen::Matrix<Scalar, D, 1> apex;
  Eigen::Matrix<Scalar, D, 1> base_center;
  Scalar radius;
};

} // namespace kvt
