#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "kvtfields/grid/CellBlock.h"
#include "kvtfields/grid/CheckCellCounts.h"
#include "kvtmath3d/GridCellIndex.h"
#include "kvtmath3d/Size.h"

namespace kvt {
namespace Grid {

/// Cells per axis of the grid a shell lives in: a count for D = 1, a Size for D = 2, 3.
template <unsigned D> using ShellTopology = std::conditional_t<D == 1, unsigned, Size<D, unsigned int>>;

namespace detail {

inline unsigned TopologyCount(unsigned i_topology, unsigned) {
  return i_topology;
}
template <unsigned D> unsigned TopologyCount(const Size<D, unsigned int>& i_topology, unsigned i_axis) {
  return i_topology.AsVector()[i_axis];
}

/// The last D - 1 components of a cell index or topology.
template <unsigned D> CellIndex<D - 1> TailIndex(const CellIndex<D>& i_cell) {
  return CellIndex<D - 1>(i_cell.AsVector().template tail<D - 1>());
}
inline unsigned TailTopology(const Size<2, unsigned int>& i_topology) {
  return i_topology.AsVector()[1];
}
inline Size<2, unsigned int> TailTopology(const Size<3, unsigned int>& i_topology) {
  return Size<2, unsigned int>(i_topology.AsVector()[1], i_topology.AsVector()[2]);
}

} // namespace detail

template <unsigned D> class CellShell;

/// The cells at Chebyshev distance exactly n along one axis: q - n (when q >= n), then q + n (when below
/// the count).
template <> class CellShell<1> {
public:
  class Iterator {
  public:
    Iterator(std::uint64_t i_position, std::uint64_t i_step) : m_position(i_position), m_step(i_step) {}
    CellIndex<1> operator*() const {
      return CellIndex<1>(CellIndex<1>::Vector::Constant(static_cast<unsigned>(m_position)));
    }
    Iterator& operator++() {
      m_position += m_step;
      return *this;
    }
    bool operator==(const Iterator& i_other) const { return m_position == i_other.m_position; }
    bool operator!=(const Iterator& i_other) const { return !(*this == i_other); }

  private:
    std::uint64_t m_position;
    std::uint64_t m_step;
  };
  using iterator = Iterator;

  /// Throws std::invalid_argument for a shell number of 0 or a centre not below the count.
  CellShell(const CellIndex<1>& i_center, unsigned i_shell, unsigned i_topology)
      : m_center(i_center[0]), m_shell(i_shell), m_topology(i_topology) {
    if (i_shell == 0) {
      throw std::invalid_argument("CellShell: shell number must be positive");
    }
    if (m_center >= m_topology) {
      throw std::invalid_argument("CellShell: center position is not valid");
    }
  }

  Iterator begin() const {
    return Iterator(m_center >= m_shell ? m_center - m_shell : m_center + m_shell, Step());
  }
  Iterator end() const {
    return Iterator(m_center + m_shell < m_topology ? m_center + 3 * m_shell : m_center + m_shell, Step());
  }

private:
  std::uint64_t Step() const { return 2 * m_shell; }

  std::uint64_t m_center;
  std::uint64_t m_shell;
  std::uint64_t m_topology;
};

/// The cells of a 2- or 3-dimensional topology at Chebyshev distance exactly n from a centre. Part A:
/// for the first coordinate in the one-dimensional shell, every cell of the (D - 1)-dimensional block of
/// radius n (clipped); part B: for the first coordinates strictly inside, the (D - 1)-dimensional shell.
/// Every such cell comes exactly once. Plain values; for one thread.
template <unsigned D> class CellShell {
  static_assert(D == 2 || D == 3, "shells have 1, 2 or 3 dimensions");

  struct Parts {
    CellShell<1> outer;
    CellBlock<D - 1> block;
    CellShell<D - 1> inner;
    std::int64_t inner_first; // first coordinate range of part B
    std::int64_t inner_last;
  };

public:
  class Iterator {
  public:
    CellIndex<D> operator*() const {
      CellIndex<D> cell;
      CellIndex<D - 1> tail;
      if (m_part == 0) {
        cell[0] = (*m_outer)[0];
        tail = *m_block;
      } else {
        cell[0] = static_cast<unsigned>(m_x);
        tail = *m_inner;
      }
      for (unsigned axis = 1; axis < D; ++axis) {
        cell[axis] = tail[axis - 1];
      }
      return cell;
    }
    Iterator& operator++() {
      if (m_part == 0) {
        ++m_block;
        if (m_block == mp_parts->block.end()) {
          ++m_outer;
          if (m_outer == mp_parts->outer.end()) {
            StartPartB();
          } else {
            m_block = mp_parts->block.begin();
          }
        }
      } else if (m_part == 1) {
        ++m_inner;
        if (m_inner == mp_parts->inner.end()) {
          ++m_x;
          if (m_x > mp_parts->inner_last) {
            m_part = 2;
          } else {
            m_inner = mp_parts->inner.begin();
          }
        }
      }
      return *this;
    }
    bool operator==(const Iterator& i_other) const {
      if (m_part != i_other.m_part) {
        return false;
      }
      if (m_part == 0) {
        return m_outer == i_other.m_outer && m_block == i_other.m_block;
      }
      if (m_part == 1) {
        return m_x == i_other.m_x && m_inner == i_other.m_inner;
      }
      return true;
    }
    bool operator!=(const Iterator& i_other) const { return !(*this == i_other); }

  private:
    friend class CellShell;

    Iterator(std::shared_ptr<const Parts> i_parts, bool i_at_end)
        : mp_parts(std::move(i_parts)), m_outer(mp_parts->outer.begin()), m_block(mp_parts->block.begin()),
          m_inner(mp_parts->inner.begin()) {
      if (i_at_end) {
        m_part = 2;
      } else if (m_outer == mp_parts->outer.end()) {
        StartPartB();
      }
    }
    void StartPartB() {
      m_x = mp_parts->inner_first;
      if (m_x > mp_parts->inner_last || mp_parts->inner.begin() == mp_parts->inner.end()) {
        m_part = 2;
      } else {
        m_part = 1;
        m_inner = mp_parts->inner.begin();
      }
    }

    std::shared_ptr<const Parts> mp_parts;
    int m_part = 0;
    typename CellShell<1>::Iterator m_outer;
    typename CellBlock<D - 1>::Iterator m_block;
    typename CellShell<D - 1>::Iterator m_inner;
    std::int64_t m_x = 0;
  };
  using iterator = Iterator;

  /// Throws std::invalid_argument for a shell number of 0, a count that fails CheckCellCounts or a centre
  /// outside the topology.
  CellShell(const CellIndex<D>& i_center, unsigned i_shell, const Size<D, unsigned int>& i_topology)
      : mp_parts(MakeParts(i_center, i_shell, i_topology)) {}

  Iterator begin() const { return Iterator(mp_parts, false); }
  Iterator end() const { return Iterator(mp_parts, true); }

private:
  static std::shared_ptr<const Parts> MakeParts(const CellIndex<D>& i_center, unsigned i_shell,
                                                const Size<D, unsigned int>& i_topology) {
    if (i_shell == 0) {
      throw std::invalid_argument("CellShell: shell number must be positive");
    }
    CheckCellCounts(i_topology.AsVector());
    for (unsigned axis = 0; axis < D; ++axis) {
      if (i_center[axis] >= i_topology.AsVector()[axis]) {
        throw std::invalid_argument("CellShell: center position is not valid");
      }
    }
    const CellIndex<D - 1> tail = detail::TailIndex(i_center);
    const auto tail_topology = detail::TailTopology(i_topology);
    CellIndex<D - 1> lowest;
    CellIndex<D - 1> highest;
    for (unsigned axis = 0; axis + 1 < D; ++axis) {
      const std::uint64_t c = tail[axis];
      lowest[axis] = static_cast<unsigned>(c >= i_shell ? c - i_shell : 0);
      highest[axis] = static_cast<unsigned>(std::min<std::uint64_t>(
          c + i_shell, static_cast<std::uint64_t>(detail::TopologyCount(tail_topology, axis)) - 1));
    }
    const std::int64_t qx = i_center[0];
    const std::int64_t n = i_shell;
    return std::make_shared<const Parts>(
        Parts{CellShell<1>(CellIndex<1>(CellIndex<1>::Vector::Constant(i_center[0])), i_shell,
                           i_topology.AsVector()[0]),
              CellBlock<D - 1>(lowest, highest), CellShell<D - 1>(tail, i_shell, tail_topology),
              std::max<std::int64_t>(qx - n + 1, 0),
              std::min<std::int64_t>(qx + n - 1, static_cast<std::int64_t>(i_topology.AsVector()[0]) - 1)});
  }

  std::shared_ptr<const Parts> mp_parts;
};

} // namespace Grid
} // namespace kvt
