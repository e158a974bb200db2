/*
 * Classifies a canonical element by counting the bits of its mask, and lets that count guard the
 * casts to edge and face ids.
 */
#include "kvtmath3d/CanonicalCubeElement.h"

#include "kvtmath3d/CubeSpace.h"

#include <stdexcept>

namespace kvt {

unsigned CanonicalCubeElement::GetDimensionality() const {
  return detail::CountBits(m_index);
}

CanonicalCubeElementIds::CanonicalEdge CanonicalCubeElement::GetAsEdge() const {
  // Of the masks 0 to 7, only 1, 2 and 4 pass.
  if (GetDimensionality() != 1) {
    throw std::invalid_argument("[CanonicalCubeElement] Cannot return element as edge");
  }
  return static_cast<CanonicalCubeElementIds::CanonicalEdge>(m_index);
}

CanonicalCubeElementIds::CanonicalFace CanonicalCubeElement::GetAsFace() const {
  // Of the masks 0 to 7, only 3, 5 and 6 pass.
  if (GetDimensionality() != 2) {
    throw std::invalid_argument("[CanonicalCubeElement] Cannot return element as face");
  }
  return static_cast<CanonicalCubeElementIds::CanonicalFace>(m_index);
}

} // namespace kvt
