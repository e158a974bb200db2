#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "kvtmath3d/GridCellIndex.h"
#include "kvtutility/Optional.h"

namespace kvt {
namespace Grid {

/// A box of cells of a D-dimensional grid (D = 1, 2, 3) from the lowest to the highest cell index, both
/// included, walked first component fastest. Iterators keep a shared copy of the block alive; the end
/// iterator is computed on the first call to end and kept. For one thread.
template <unsigned D> class CellBlock {
public:
  class Iterator {
  public:
    /// Throws std::overflow_error when the block holds more than 2^32 - 1 cells.
    Iterator(std::shared_ptr<const CellBlock> i_block, unsigned i_linear_index)
        : mp_block(std::move(i_block)), m_linear_index(i_linear_index) {
      std::uint64_t stride = 1;
      for (unsigned axis = 0; axis < D; ++axis) {
        m_extents[axis] =
            static_cast<std::uint64_t>(mp_block->m_highest[axis]) - mp_block->m_lowest[axis] + 1;
        m_strides[axis] = static_cast<unsigned>(stride);
        stride *= m_extents[axis];
        if (stride > 0xFFFFFFFFull) {
          throw std::overflow_error("too many unique indexes in specified array dims to count");
        }
      }
      m_count = static_cast<unsigned>(stride);
    }

    CellIndex<D> operator*() const {
      CellIndex<D> cell;
      unsigned rest = m_linear_index;
      for (unsigned axis = D; axis-- > 0;) {
        cell[axis] = mp_block->m_lowest[axis] + rest / m_strides[axis];
        rest %= m_strides[axis];
      }
      return cell;
    }
    Iterator& operator++() {
      ++m_linear_index;
      return *this;
    }
    Iterator operator+(unsigned i_offset) const {
      Iterator moved(*this);
      moved.m_linear_index += i_offset;
      return moved;
    }
    bool operator==(const Iterator& i_other) const { return m_linear_index == i_other.m_linear_index; }
    bool operator!=(const Iterator& i_other) const { return !(*this == i_other); }

    /// Number of cells of the block (the end's linear index).
    unsigned GetCount() const { return m_count; }

  private:
    std::shared_ptr<const CellBlock> mp_block;
    std::array<std::uint64_t, D> m_extents{};
    std::array<unsigned, D> m_strides{};
    unsigned m_linear_index;
    unsigned m_count = 0;
  };

  using iterator = Iterator;

  /// Throws std::invalid_argument when a highest component is below the lowest one, std::overflow_error
  /// when a highest component is 0xFFFFFFFF.
  CellBlock(const CellIndex<D>& i_lowest_cell_index, const CellIndex<D>& i_highest_cell_index)
      : m_lowest(i_lowest_cell_index), m_highest(i_highest_cell_index) {
    for (unsigned axis = 0; axis < D; ++axis) {
      if (m_highest[axis] < m_lowest[axis]) {
        throw std::invalid_argument(
            "i_highest_cell_index must be component-wise greater than i_lowest_cell_index");
      }
    }
    for (unsigned axis = 0; axis < D; ++axis) {
      if (m_highest[axis] == 0xFFFFFFFFu) {
        throw std::overflow_error("Cannot represent minimum grid topology size!");
      }
    }
  }

  const CellIndex<D>& GetLowest() const { return m_lowest; }
  const CellIndex<D>& GetHighest() const { return m_highest; }

  Iterator begin() const { return Iterator(MakeShared(), 0); }
  Iterator end() const {
    if (!m_end) {
      const Iterator first(MakeShared(), 0);
      m_end = first + first.GetCount();
    }
    return *m_end;
  }

private:
  std::shared_ptr<const CellBlock> MakeShared() const {
    return std::make_shared<const CellBlock>(CellBlock(m_lowest, m_highest, NoCheck()));
  }
  struct NoCheck {};
  CellBlock(const CellIndex<D>& i_lowest, const CellIndex<D>& i_highest, NoCheck)
      : m_lowest(i_lowest), m_highest(i_highest) {}

  CellIndex<D> m_lowest;
  CellIndex<D> m_highest;
  mutable optional<Iterator> m_end;
};

} // namespace Grid
} // namespace kvt
