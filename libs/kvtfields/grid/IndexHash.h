#pragma once

#include <cstddef>
#include <cstdint>

#include "kvtfields/grid/EdgeIndex.h"
#include "kvtfields/grid/VertexIndex.h"
#include "kvtmath3d/GridCellIndex.h"

namespace kvt {
namespace Grid {

namespace detail {

inline std::uint32_t RotateLeft(std::uint32_t i_value, unsigned i_bits) {
  return (i_value << i_bits) | (i_value >> (32u - i_bits));
}

/// One block step of 32-bit MurmurHash3: mixes the component i_k into the running hash i_h.
inline std::uint32_t MixComponent(std::uint32_t i_h, std::uint32_t i_k) {
  i_k *= 0xcc9e2d51u;
  i_k = RotateLeft(i_k, 15);
  i_k *= 0x1b873593u;
  i_h ^= i_k;
  i_h = RotateLeft(i_h, 13);
  return i_h * 5u + 0xe6546b64u;
}

} // namespace detail

/// 32-bit hash of a grid index: the block steps of MurmurHash3 (x86, 32 bit, seed 0) over the unsigned
/// components in order (x, y, z, then the axis of an edge), without length term or finalisation.
template <typename I> struct IndexHash;

template <unsigned D> struct IndexHash<CellIndex<D>> {
  std::size_t operator()(const CellIndex<D>& i_index) const {
    std::uint32_t h = 0;
    for (unsigned axis = 0; axis < D; ++axis) {
      h = detail::MixComponent(h, i_index[axis]);
    }
    return h;
  }
};

template <unsigned D> struct IndexHash<VertexIndex<D>> {
  std::size_t operator()(const VertexIndex<D>& i_index) const {
    std::uint32_t h = 0;
    for (unsigned axis = 0; axis < D; ++axis) {
      h = detail::MixComponent(h, i_index[axis]);
    }
    return h;
  }
};

template <> struct IndexHash<EdgeIndex<3>> {
  std::size_t operator()(const EdgeIndex<3>& i_index) const {
    std::uint32_t h = 0;
    for (unsigned axis = 0; axis < 3; ++axis) {
      h = detail::MixComponent(h, i_index.GetStart()[axis]);
    }
    return detail::MixComponent(h, i_index.GetAxis());
  }
};

} // namespace Grid
} // namespace kvt
