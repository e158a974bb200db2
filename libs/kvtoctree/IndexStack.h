#pragma once

#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeSpaceIds.h"
#include "kvtmath3d/GridCellIndex.h"
#include "kvtmath3d/Rect.h"
#include "kvtoctree/kvtoctree_export.h"

#include <Eigen/Core>

#include <cstdint>

namespace kvt {
namespace octree {

// Address of an octree node over the unit cube [0, 1]^3: the level L (0 is the root) and the
// node's integer cell coordinates at that level. Read bitwise, the indices are the stack of
// child indices from the root: bit L - 1 - k of x, y, z is the child (a CubeElementIds::Vertex)
// taken at depth k + 1. Four words, no pointers: octree code keeps, hashes and compares them.
class KVTOCTREE_EXPORT IndexStack {
public:
  // One bit per level in a 32-bit index.
  static constexpr unsigned mg_maximum_number_of_levels = 32;

  // The root.
  IndexStack();

  // The node at level i_level containing i_point; coordinates below 0 give index 0, at or
  // above 1 the last index. Levels up to 31.
  IndexStack(const Eigen::Vector3d& i_point, unsigned i_level);

  // The child i_vertex of the root (level 1).
  explicit IndexStack(CubeElementIds::Vertex i_vertex);

  // The deepest node containing the whole box (unit-cube coordinates).
  explicit IndexStack(const Rect<3, double>& i_box);

  unsigned GetLevel() const { return m_level; }
  Grid::CellIndex<3> GetGridCellIndex() const;

  // Child index taken at the deepest level.
  CubeElementIds::Vertex GetIndexBottom() const;

  // Child index taken at the first level below the root; 0 for the root.
  CubeElementIds::Vertex GetIndexTop() const;

  // Bit length of the xor of the indices of the two stacks: the number of levels, counted from
  // the bottom, up to the highest level at which the two paths differ. Meant for stacks of equal
  // level; levels are not compared.
  unsigned GetNumberOfDifferentBottomLevels(const IndexStack& i_other) const;

  // True when the node's cells between the cells of the box's two corners (at this level)
  // include this node's cell on every axis.
  bool OverlapsWith(const Rect<3, double>& i_box) const;

  // The ancestor i_levels up.
  void PopBottom(unsigned i_levels);

  // The address relative to the node i_levels below the root.
  void PopTop(unsigned i_levels);

  // Descends along i_other's path below this node.
  void PushBottom(const IndexStack& i_other);

  // Puts i_other's path above this one.
  void PushTop(const IndexStack& i_other);

  // Moves one cell along the orientation's axis; false, without change, at the last cell.
  // Throws std::invalid_argument when i_orientation is not a single axis.
  bool Increment(CubeSpaceIds::Orientation i_orientation);

  // Moves to the same-level neighbour across the element i_element of this node: per axis -1 on
  // the lower side, 0 where the element spans the axis, +1 on the upper side. An axis that would
  // leave the grid stays (the others still move) and the result is then false.
  bool Step(CubeElement<3> i_element);

  bool operator==(const IndexStack& i_other) const;
  bool operator!=(const IndexStack& i_other) const { return !(*this == i_other); }

private:
  std::uint32_t m_index[3];
  unsigned m_level;
};

} // namespace octree
} // namespace kvt
