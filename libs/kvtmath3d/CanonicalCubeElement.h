#pragma once

#include "kvtmath3d/CanonicalCubeElementIds.h"
#include "kvtmath3d/kvtmath3d_export.h"

namespace kvt {

// One canonical cube element (an element touching vertex 0), named by its mask 0 to 7.
// The index is stored unchecked.
class KVTMATH3D_EXPORT CanonicalCubeElement {
public:
  CanonicalCubeElement(unsigned i_index) : m_index(i_index) {}
  CanonicalCubeElement(CanonicalCubeElementIds::CanonicalVertex i_id) : m_index(i_id) {}
  CanonicalCubeElement(CanonicalCubeElementIds::CanonicalEdge i_id) : m_index(i_id) {}
  CanonicalCubeElement(CanonicalCubeElementIds::CanonicalFace i_id) : m_index(i_id) {}
  CanonicalCubeElement(CanonicalCubeElementIds::CanonicalCube i_id) : m_index(i_id) {}

  unsigned GetIndex() const { return m_index; }

  // Number of bits set: 0 vertex, 1 edge, 2 face, 3 cube.
  unsigned GetDimensionality() const;

  // Throws std::invalid_argument unless exactly one bit is set.
  CanonicalCubeElementIds::CanonicalEdge GetAsEdge() const;

  // Throws std::invalid_argument unless exactly two bits are set.
  CanonicalCubeElementIds::CanonicalFace GetAsFace() const;

private:
  unsigned m_index;
};

} // namespace kvt
