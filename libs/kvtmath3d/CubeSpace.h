#pragma once

#include "kvtmath3d/CubeSpaceIds.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace kvt {

namespace detail {

// Number of bits set in a mask.
constexpr unsigned CountBits(unsigned i_mask) {
  unsigned count = 0;
  for (; i_mask != 0; i_mask &= i_mask - 1) {
    ++count;
  }
  return count;
}

// Position of the lowest set bit: 0, 1, 2 for the axes x, y, z.
constexpr unsigned LowestBit(unsigned i_mask) {
  unsigned position = 0;
  while (i_mask != 0 && (i_mask & 1u) == 0) {
    i_mask >>= 1;
    ++position;
  }
  return position;
}

// Cyclic successor of one axis bit: x -> y -> z -> x.
constexpr unsigned NextAxis(unsigned i_axis) {
  return (2 * i_axis) % 7;
}

// Successor of the successor: x -> z, y -> x, z -> y.
constexpr unsigned NextNextAxis(unsigned i_axis) {
  return (4 * i_axis) % 7;
}

} // namespace detail

// A set of cube axes as three bits (x = 1, y = 2, z = 4), with the checked conversions to an
// orientation, a plane and a coordinate index. Header code, compiled into each library using it.
class CubeSpace {
public:
  CubeSpace(unsigned i_mask) : m_mask(i_mask) {}
  CubeSpace(CubeSpaceIds::Orientation i_orientation) : m_mask(i_orientation) {}
  CubeSpace(CubeSpaceIds::Plane i_plane) : m_mask(i_plane) {}
  CubeSpace(CubeSpaceIds::Volume i_volume) : m_mask(i_volume) {}

  unsigned GetMask() const { return m_mask; }
  unsigned GetDimensionality() const { return detail::CountBits(m_mask); }

  // Throws std::invalid_argument unless exactly one bit is set.
  CubeSpaceIds::Orientation GetAsOrientation() const {
    if (GetDimensionality() != 1) {
      throw std::invalid_argument("[CubeSpace] Cannot return space as orientation.");
    }
    return static_cast<CubeSpaceIds::Orientation>(m_mask);
  }

  // Throws std::invalid_argument unless exactly two bits are set.
  CubeSpaceIds::Plane GetAsPlane() const {
    if (GetDimensionality() != 2) {
      throw std::invalid_argument("[CubeSpace] Cannot return space as plane.");
    }
    return static_cast<CubeSpaceIds::Plane>(m_mask);
  }

  // 0, 1 or 2 for the single axis x, y or z; throws std::invalid_argument for other masks.
  unsigned GetCoordinateIndex() const {
    if (GetDimensionality() != 1) {
      throw std::invalid_argument("[CubeSpace] cannot retrieve coordinate index if dimensionality != 1.");
    }
    return detail::LowestBit(m_mask);
  }

  bool operator==(const CubeSpace& i_other) const { return m_mask == i_other.m_mask; }
  bool operator!=(const CubeSpace& i_other) const { return m_mask != i_other.m_mask; }

private:
  unsigned m_mask;
};

// Coordinate index (0 x, 1 y, 2 z) of an orientation; throws like CubeSpace::GetCoordinateIndex.
inline unsigned GetCoordinateIndex(CubeSpaceIds::Orientation i_orientation) {
  return CubeSpace(i_orientation).GetCoordinateIndex();
}

// The positions of the first TCount set bits of a mask over TDims axes (3 or 4), in increasing
// order. Throws std::invalid_argument "Not enough bits set!" when the mask has fewer bits, and
// an out-of-bounds text when a position is not below TDims.
template <unsigned TDims, std::size_t TCount> std::array<unsigned, TCount> GetAxisIndices(unsigned i_mask) {
  static_assert(TDims == 3 || TDims == 4, "axis indices exist for 3 or 4 axes");
  std::array<unsigned, TCount> indices{};
  unsigned remaining = i_mask;
  for (std::size_t k = 0; k < TCount; ++k) {
    if (remaining == 0) {
      throw std::invalid_argument("Not enough bits set!");
    }
    const unsigned position = detail::LowestBit(remaining);
    remaining &= remaining - 1;
    if (position >= TDims) {
      throw std::invalid_argument("The index (" + std::to_string(position) + ") is out-of-bounds [0, " +
                                  std::to_string(TDims - 1) + "].");
    }
    indices[k] = position;
  }
  return indices;
}

} // namespace kvt
