#pragma once

#include "kvtmath3d/CanonicalCubeElementIds.h"

namespace kvt {

// The three canonical edges, along x, y, z.
class CanonicalEdgeIterable {
public:
  static unsigned size() { return 3; }
  CanonicalCubeElementIds::CanonicalEdge operator[](unsigned i_position) const {
    return static_cast<CanonicalCubeElementIds::CanonicalEdge>(1u << i_position);
  }
  static unsigned IndexOf(CanonicalCubeElementIds::CanonicalEdge i_edge) { return i_edge / 2; }
};

} // namespace kvt
