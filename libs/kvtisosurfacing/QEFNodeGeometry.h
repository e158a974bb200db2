#pragma once

#include <cmath>
#include <utility>

#include <Eigen/Core>

#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/Rect.h"
#include "kvtoctree/IndexStack.h"

namespace kvt {
namespace Isosurfacing {
namespace detail {

/// The box of a node in the unit cube: origin (i, j, k) h, side h = 2^-level.
inline Rect<3, double> NodeRect(const octree::IndexStack& i_node) {
  const double side = std::ldexp(1.0, -static_cast<int>(i_node.GetLevel()));
  const Grid::CellIndex<3> cell = i_node.GetGridCellIndex();
  return Rect<3, double>(Eigen::Vector3d(cell[0], cell[1], cell[2]) * side, Eigen::Vector3d::Constant(side));
}

/// The rect of a cube element in a node: the full extent along its free axes, zero width at its
/// position along the others.
inline Rect<3, double> ElementRect(const Rect<3, double>& i_node, const CubeElement<3>& i_element) {
  Eigen::Vector3d origin;
  Eigen::Vector3d size;
  for (unsigned axis = 0; axis < 3; ++axis) {
    const double side = i_node.GetSize()[axis];
    if (i_element.SpansAxis(axis)) {
      origin[axis] = i_node.GetOrigin()[axis];
      size[axis] = side;
    } else {
      origin[axis] = i_node.GetOrigin()[axis] + i_element.GetPosition(axis) * side;
      size[axis] = 0.0;
    }
  }
  return Rect<3, double>(origin, size);
}

/// Position of a corner of a node.
inline Eigen::Vector3d VertexPosition(const Rect<3, double>& i_node, unsigned i_vertex) {
  return i_node.GetOrigin() + i_node.GetSize().cwiseProduct(
                                  Eigen::Vector3d(i_vertex & 1u, (i_vertex >> 1) & 1u, (i_vertex >> 2) & 1u));
}

/// Low and high end of an edge of a node.
inline std::pair<Eigen::Vector3d, Eigen::Vector3d> EdgeEnds(const Rect<3, double>& i_node,
                                                            const CubeElement<3>& i_edge) {
  const Rect<3, double> rect = ElementRect(i_node, i_edge);
  return {rect.GetOrigin(), rect.GetFarCorner()};
}

} // namespace detail
} // namespace Isosurfacing
} // namespace kvt
