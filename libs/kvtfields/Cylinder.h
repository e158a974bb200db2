#pragma once

#include <Eigen/Core>

namespace kvt {

/// A solid cylinder with two flat caps: the centres of its two ends and its radius.
template <int D, typename Scalar> struct Cylinder {
  Eigen::Matrix<Scalar, D, 1> first_center;
  Eigen::Matrix<Scalar, D, 1> second_center;
  Scalar radius;
};

} // namespace kvt
