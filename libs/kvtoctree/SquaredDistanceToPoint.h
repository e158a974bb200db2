#pragma once

#include "kvtoctree/IDistanceMetric.h"
#include "kvtoctree/kvtoctree_export.h"

#include <Eigen/Core>

namespace kvt {
namespace octree {

// Squared Euclidean distance from a point (unit-cube coordinates) to the box of a node;
// 0 when the point lies inside or on the box.
class KVTOCTREE_EXPORT SquaredDistanceToPoint : public IDistanceMetric {
public:
  explicit SquaredDistanceToPoint(const Eigen::Vector3d& i_point);
  SquaredDistanceToPoint(const SquaredDistanceToPoint&) = default;

  double Calculate(const IndexStack& i_node) const override;

private:
  Eigen::Vector3d m_point;
};

} // namespace octree
} // namespace kvt
