#pragma once

#include "kvtmath3d/CanonicalCubeElement.h"
#include "kvtoctree/kvtoctree_export.h"

#include <bitset>

namespace kvt {
namespace octree {

// One flag per canonical cube element of an octree node (the vertex at its origin, its three
// edges and three faces through that vertex, the cell). All clear on construction.
class KVTOCTREE_EXPORT OELNodeState {
public:
  OELNodeState() = default;

  // Throws std::out_of_range for a canonical index above 7.
  bool Get(const CanonicalCubeElement& i_element) const;

  // Throws std::out_of_range for a canonical index above 7.
  void Set(const CanonicalCubeElement& i_element);

  void SetAll();

  bool operator==(const OELNodeState& i_other) const { return m_flags == i_other.m_flags; }
  bool operator!=(const OELNodeState& i_other) const { return m_flags != i_other.m_flags; }

private:
  std::bitset<8> m_flags;
};

} // namespace octree
} // namespace kvt
