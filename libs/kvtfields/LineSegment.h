#pragma once

#include <Eigen/Core>

namespace kvt {

/// A straight piece of a curve from its start point to its end point.
template <int D, typename Scalar> struct LineSegment {
  Eigen::Matrix<Scalar, D, 1> start;
  Eigen::Matrix<Scalar, D, 1> end;
};

} // namespace kvt
