#pragma once

#include <Eigen/Core>

#include "kvtisosurfacing/kvtisosurfacing_export.h"

namespace kvt {
namespace Isosurfacing {

/// The minimiser of a quadric error function and the rank of its normal matrix (0 to 3: 1 on a smooth
/// surface, 2 on a crease, 3 at a corner).
struct QEFSolution {
  Eigen::Vector3d point;
  int rank;
};

/// A quadric error function: the sum of squared distances to planes, kept as the upper-triangular
/// factor of the stacked rows (n, n . p) by Givens rotations (fixed size, no allocation), plus the mass
/// point of all points added. A value type.
class KVTISOSURFACING_EXPORT QEFAccumulator {
public:
  QEFAccumulator();

  /// Adds the plane through i_point with normal i_normal; the point always counts towards the mass
  /// point. False, without a plane, when a component of the normal is NaN.
  bool AddPlane(const Eigen::Vector3d& i_point, const Eigen::Vector3d& i_normal);

  /// The minimiser nearest the mass point, singular values below i_tolerance ignored, and the rank.
  /// Meaningful only after at least one AddPlane.
  QEFSolution Solve(double i_tolerance) const;

  /// The QEF's value at i_point.
  double CalculateError(const Eigen::Vector3d& i_point) const;

  int GetPointCount() const { return pointCount; }

private:
  Eigen::Matrix<double, 5, 4> R;
  Eigen::Vector3d pointSum;
  int pointCount;
};

} // namespace Isosurfacing
} // namespace kvt
