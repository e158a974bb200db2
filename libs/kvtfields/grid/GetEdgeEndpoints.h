#pragma once

#include <stdexcept>
#include <utility>

#include <Eigen/Core>

#include "kvtfields/grid/EdgeIndex.h"
#include "kvtfields/grid/RegularGrid.h"

namespace kvt {
namespace Grid {

/// Positions of the start and end vertex of a grid edge. Throws std::out_of_range "Edge index out of
/// bounds!" when the end vertex lies beyond the grid's topology.
inline std::pair<Eigen::Vector3d, Eigen::Vector3d> GetEdgeEndpoints(const RegularGrid<3, double>& i_grid,
                                                                    const EdgeIndex<3>& i_edge) {
  const VertexIndex<3> end = i_edge.GetEnd();
  for (unsigned axis = 0; axis < 3; ++axis) {
    if (end[axis] > i_grid.GetTopology().AsVector()[axis]) {
      throw std::out_of_range("Edge index out of bounds!");
    }
  }
  return {i_grid.GetVertexPosition(i_edge.GetStart()), i_grid.GetVertexPosition(end)};
}

} // namespace Grid
} // namespace kvt
