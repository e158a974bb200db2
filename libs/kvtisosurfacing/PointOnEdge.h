#pragma once

#include <Eigen/Core>

#include "kvtfields/grid/EdgeIndex.h"

namespace kvt {
namespace Isosurfacing {

template <unsigned D> struct PointOnEdge;

/// A surface point and the grid edge that carries it. Two triangles of one run that share a surface
/// point carry equal edges, so a sink can weld vertices by edge.
template <> struct PointOnEdge<3> {
  Eigen::Vector3d point;
  Grid::EdgeIndex<3> edge;
};

} // namespace Isosurfacing
} // namespace kvt
