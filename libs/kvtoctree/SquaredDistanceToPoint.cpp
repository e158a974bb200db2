/*
 * Rebuilds a node's box from its address alone, then measures from the point to its clamped
 * position in that box.
 */
#include "kvtoctree/SquaredDistanceToPoint.h"

#include "kvtmath3d/Rect.h"
#include "kvtoctree/IndexStack.h"

#include <cmath>

namespace kvt {
namespace octree {

IDistanceMetric::~IDistanceMetric() = default;

SquaredDistanceToPoint::SquaredDistanceToPoint(const Eigen::Vector3d& i_point) : m_point(i_point) {}

double SquaredDistanceToPoint::Calculate(const IndexStack& i_node) const {
  // Level 2 gives side 0.25, so cell index 3 starts at 0.75.
  const double side = 1.0 / std::ldexp(1.0, static_cast<int>(i_node.GetLevel()));
  const Eigen::Vector3d origin = i_node.GetGridCellIndex().AsVector().cast<double>() * side;
  const Rect<3, double> box(origin, Eigen::Vector3d::Constant(side));
  return (m_point - box.Clamp(m_point)).squaredNorm();
}

} // namespace octree
} // namespace kvt
