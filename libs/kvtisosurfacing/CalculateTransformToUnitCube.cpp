/*
 * Builds a slightly enlarged cube around a region as a map from unit to world coordinates, and
 * returns the inverse of that map.
 */
#include "kvtisosurfacing/CalculateTransformToUnitCube.h"

#include <stdexcept>

namespace kvt {

AffineTransform<double> CalculateTransformToUnitCube(const Rect<3, double>& i_region) {
  const Eigen::Vector3d& size = i_region.GetSize();
  for (int axis = 0; axis < 3; ++axis) {
    if (size[axis] < 0.0) {
      throw std::invalid_argument(
          "[CalculateTransformToUnitCube] the given region of interest may not be empty.");
    }
  }
  // Size (4, 2, 0) gives edge 4.0004, which leaves a margin of 0.0002 at both ends of the longest
  // axis.
  const double edge = 1.0001 * size.maxCoeff();
  const Eigen::Vector3d corner = i_region.GetOrigin() + size / 2.0 - Eigen::Vector3d::Constant(edge / 2.0);
  const AffineTransform<double> unit_cube_to_world(corner, Eigen::Vector3d(edge, 0, 0),
                                                   Eigen::Vector3d(0, edge, 0), Eigen::Vector3d(0, 0, edge));
  return unit_cube_to_world.GetInverse();
}

} // namespace kvt
