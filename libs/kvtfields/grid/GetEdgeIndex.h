#pragma once

#include <stdexcept>

#include "kvtfields/grid/EdgeIndex.h"
#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/GridCellIndex.h"

namespace kvt {
namespace Grid {

/// The grid edge that is edge i_edge (a cube edge element) of cell i_cell: the start vertex is the cell
/// plus 1 on every fixed axis whose position bit is set, the axis the element's free axis. Throws
/// std::invalid_argument "i_edge is not an edge" for a vertex, face or cube element.
inline EdgeIndex<3> GetEdgeIndex(const CellIndex<3>& i_cell, const CubeElement<3>& i_edge) {
  if (i_edge.GetDimensionality() != 1) {
    throw std::invalid_argument("i_edge is not an edge");
  }
  VertexIndex<3> start(i_cell[0], i_cell[1], i_cell[2]);
  unsigned free_axis = 0;
  for (unsigned axis = 0; axis < 3; ++axis) {
    if (i_edge.SpansAxis(axis)) {
      free_axis = axis;
    } else {
      start[axis] += i_edge.GetPosition(axis);
    }
  }
  return EdgeIndex<3>(start, free_axis);
}

} // namespace Grid
} // namespace kvt
