#pragma once

#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeIteratorBase.h"
#include "kvtmath3d/CubeSpace.h"

#include <stdexcept>

namespace kvt {

namespace detail {

// Space 7 (all six faces) or a plane (its two faces); throws otherwise.
inline unsigned CheckedFaceSpace(unsigned i_space) {
  if (i_space != 7u && CountBits(i_space) != 2) {
    throw std::invalid_argument("[CubeFaceIterator] CubeFaceIterable has invalid space");
  }
  return i_space;
}

// Face p within a checked space: lower and upper face of x, then of y, then of z.
inline CubeElementIds::Face CubeFaceAt(unsigned i_space, int i_position) {
  const unsigned p = static_cast<unsigned>(i_position);
  const unsigned normal = i_space == 7u ? 1u << (p / 2) : 7u ^ i_space;
  return static_cast<CubeElementIds::Face>((7u ^ normal) * 8 + (p & 1u) * normal);
}

inline unsigned CubeFaceIndexOf(unsigned i_space, unsigned i_face) {
  const unsigned normal = CubeSpace(7u ^ (i_face >> 3)).GetAsOrientation();
  const unsigned side = (i_face & 7u) >> LowestBit(normal);
  return i_space == 7u ? 2 * LowestBit(normal) + side : side;
}

} // namespace detail

// Faces of the cube (all, or the two perpendicular to one axis), in a fixed order.
template <typename TWithin> class CubeFaceIterable;

template <typename TWithin> class CubeFaceIterator;

template <>
class CubeFaceIterator<CubeElementIds::Cube>
    : public CubeFaceIteratorBase<CubeFaceIterator<CubeElementIds::Cube>> {
  friend class CubeFaceIterable<CubeElementIds::Cube>;
  friend class detail::CubeIteratorCore<CubeFaceIterator, CubeElementIds::Face>;

  CubeFaceIterator(unsigned i_space, bool i_at_end)
      : CubeFaceIteratorBase(i_at_end ? (i_space == 7u ? 6 : 2) : 0), m_space(i_space) {}
  CubeElementIds::Face ElementAt(int i_position) const { return detail::CubeFaceAt(m_space, i_position); }

  unsigned m_space;
};

template <> class CubeFaceIterable<CubeElementIds::Cube> {
public:
  using iterator = CubeFaceIterator<CubeElementIds::Cube>;

  // All six faces: 48, 49, 40, 42, 24, 28.
  CubeFaceIterable() : m_space(7u) {}
  // The lower and upper face perpendicular to an axis; stores the plane 7 xor orientation.
  // A mask with two or three bits makes begin, end, size and operator[] throw.
  explicit CubeFaceIterable(CubeSpaceIds::Orientation i_orientation)
      : m_space(7u ^ static_cast<unsigned>(i_orientation)) {}

  iterator begin() const { return iterator(detail::CheckedFaceSpace(m_space), false); }
  iterator end() const { return iterator(detail::CheckedFaceSpace(m_space), true); }
  unsigned size() const { return detail::CheckedFaceSpace(m_space) == 7u ? 6 : 2; }
  CubeElementIds::Face operator[](unsigned i_position) const { return begin()[static_cast<int>(i_position)]; }
  // Position of a face; throws std::invalid_argument when the id's mask is not a plane.
  unsigned IndexOf(CubeElementIds::Face i_face) const { return detail::CubeFaceIndexOf(m_space, i_face); }

private:
  unsigned m_space;
};

} // namespace kvt
