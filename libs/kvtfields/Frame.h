#pragma once

#include <Eigen/Core>

namespace kvt {

/// A flat rectangle in space: the corner origin, the edges width * first_axis and height * second_axis
/// from it, and the unit normal, expected perpendicular to both axes with first_axis x second_axis along it.
/// Corners in order: origin, origin + w u, origin + w u + h v, origin + h v.
template <typename Scalar> struct Frame {
  Eigen::Matrix<Scalar, 3, 1> origin;
  Eigen::Matrix<Scalar, 3, 1> first_axis;
  Eigen::Matrix<Scalar, 3, 1> second_axis;
  Eigen::Matrix<Scalar, 2, 1> size; ///< width, height
  Eigen::Matrix<Scalar, 3, 1> normal;
};

} // namespace kvt
