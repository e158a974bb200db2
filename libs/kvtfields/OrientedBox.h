#pragma once

#include <Eigen/Core>

#include "kvtmath3d/AffineTransform.h"

namespace kvt {

/// A box in any position: [0, size.x] x [0, size.y] x [0, size.z] in its own frame, placed in the world by
/// a transform from box coordinates to world coordinates.
template <typename Scalar> struct OrientedBox {
  Eigen::Matrix<Scalar, 3, 1> size;
  AffineTransform<Scalar> placement;
};

} // namespace kvt
