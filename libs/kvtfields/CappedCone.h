#pragma once

#include <Eigen/Core>

namespace kvt {

/// A solid truncated cone with two flat caps: the cap centres and the radius at each cap.
template <int D, typename Scalar> struct CappedCone {
  Eigen::Matrix<Scalar, D, 1> first_center;
  Eigen::Matrix<Scalar, D, 1> second_center;
  Scalar first_radius;
  Scalar second_radius;
};

} // namespace kvt
