/*
 * Builds the cube's frame in world space, then inverts it to get the world-to-cube map.
 */
#include "kvtfields/CalculateTransformToUnitCube.h"

#include <stdexcept>

namespace kvt {

AffineTransform<float> CalculateTransformToUnitCube(const Rect<3, float>& i_region) {
  const Eigen::Vector3f& size = i_region.GetSize();
  for (int axis = 0; axis < 3; ++axis) {
    if (size[axis] < 0.0f) {
      throw std::invalid_argument(
          "[CalculateTransformToUnitCube] the given region of interest may not be empty.");
    }
  }
  // A region at the origin with sides 2, 4, 1 gets edge 4.0004 and cube origin (-1.0002, -0.0002,
  // -1.5002), so its faces lie strictly inside the cube.
  const float edge = size.maxCoeff() * 1.0001f;
  const Eigen::Vector3f origin = i_region.GetOrigin() + 0.5f * size - Eigen::Vector3f::Constant(0.5f * edge);
  const AffineTransform<float> unit_cube_to_world(origin, Eigen::Vector3f(edge, 0, 0),
                                                  Eigen::Vector3f(0, edge, 0), Eigen::Vector3f(0, 0, edge));
  return unit_cube_to_world.GetInverse();
}

} // namespace kvt
