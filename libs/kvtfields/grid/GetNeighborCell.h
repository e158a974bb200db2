#pragma once

#include <cstdint>
#include <stdexcept>

#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/GridCellIndex.h"
#include "kvtmath3d/Size.h"
#include "kvtutility/Optional.h"

namespace kvt {
namespace Grid {

/// The cell on the other side of cube element i_element of i_cell (per axis -1 on the lower side, 0
/// where the element spans the axis, +1 on the upper side; the cube element itself gives the cell), or
/// nothing when it lies outside i_topology. Throws std::invalid_argument when i_cell is not inside.
inline optional<CellIndex<3>> GetNeighborCell(const CellIndex<3>& i_cell, const CubeElement<3>& i_element,
                                              const Size<3, unsigned int>& i_topology) {
  for (unsigned axis = 0; axis < 3; ++axis) {
    if (i_cell[axis] >= i_topology.AsVector()[axis]) {
      throw std::invalid_argument("The given grid topology must contain the given cell.");
    }
  }
  CellIndex<3> neighbour;
  for (unsigned axis = 0; axis < 3; ++axis) {
    const std::int64_t moved = static_cast<std::int64_t>(i_cell[axis]) + i_element.GetNeighbourOffset(axis);
    if (moved < 0 || moved >= static_cast<std::int64_t>(i_topology.AsVector()[axis])) {
      return optional<CellIndex<3>>();
    }
    neighbour[axis] = static_cast<unsigned>(moved);
  }
  return neighbour;
}

} // namespace Grid
} // namespace kvt
