#pragma once

#include "kvtmath3d/CanonicalCubeElementIds.h"

namespace kvt {

// The three canonical faces, by normal x, y, z: 6, 5, 3.
class CanonicalFaceIterable {
public:
  static unsigned size() { return 3; }
  CanonicalCubeElementIds::CanonicalFace operator[](unsigned i_position) const {
    return static_cast<CanonicalCubeElementIds::CanonicalFace>((1u << i_position) ^ 7u);
  }
  static unsigned IndexOf(CanonicalCubeElementIds::CanonicalFace i_face) {
    return (static_cast<unsigned>(i_face) ^ 6u) >> 1;
  }
};

} // namespace kvt
