#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "kvtfields/grid/CellShell.h"
#include "kvtmath3d/GridCellIndex.h"
#include "kvtmath3d/Size.h"

namespace kvt {
namespace Grid {

/// The shells 1 to a count around a centre cell, one after the other, each in its own order: cells in
/// order of increasing Chebyshev distance. Shells beyond the farthest cell of the topology are empty and
/// skipped. For one thread.
class ExpandingCellShells {
public:
  class Iterator {
  public:
    CellIndex<3> operator*() const { return **mp_position; }
    Iterator& operator++() {
      ++*mp_position;
      SkipFinishedShells();
      return *this;
    }
    /// Equal when on the same shell at the same position inside it.
    bool operator==(const Iterator& i_other) const {
      if (m_shell != i_other.m_shell) {
        return false;
      }
      if (!mp_position || !i_other.mp_position) {
        return !mp_position && !i_other.mp_position;
      }
      return *mp_position == *i_other.mp_position;
    }
    bool operator!=(const Iterator& i_other) const { return !(*this == i_other); }

  private:
    friend class ExpandingCellShells;

    Iterator(const ExpandingCellShells& i_owner, std::uint64_t i_shell)
        : mp_owner(&i_owner), m_shell(i_shell) {
      if (m_shell <= LastShell()) {
        Enter();
        SkipFinishedShells();
      } else {
        m_shell = mp_owner->m_count + 1;
      }
    }
    std::uint64_t LastShell() const {
      return std::min<std::uint64_t>(mp_owner->m_count, mp_owner->m_farthest);
    }
    void Enter() {
      mp_shell = std::make_shared<CellShell<3>>(mp_owner->m_center, static_cast<unsigned>(m_shell),
                                                mp_owner->m_topology);
      mp_position = std::make_shared<CellShell<3>::Iterator>(mp_shell->begin());
    }
    void SkipFinishedShells() {
      while (mp_position && *mp_position == mp_shell->end()) {
        if (m_shell + 1ull > LastShell()) {
          m_shell = mp_owner->m_count + 1;
          mp_shell.reset();
          mp_position.reset();
          return;
        }
        ++m_shell;
        Enter();
      }
    }

    const ExpandingCellShells* mp_owner;
    std::uint64_t m_shell;
    std::shared_ptr<CellShell<3>> mp_shell;
    std::shared_ptr<CellShell<3>::Iterator> mp_position;
  };
  using iterator = Iterator;

  /// Throws std::invalid_argument for a count of 0 or a centre outside the topology.
  ExpandingCellShells(const CellIndex<3>& i_center, unsigned i_shells,
                      const Size<3, unsigned int>& i_topology)
      : m_center(i_center), m_count(i_shells), m_topology(i_topology) {
    if (i_shells == 0) {
      throw std::invalid_argument("ExpandingCellShells: shells count must be positive");
    }
    for (unsigned axis = 0; axis < 3; ++axis) {
      if (i_center[axis] >= i_topology.AsVector()[axis]) {
        throw std::invalid_argument("ExpandingCellShells: center position is not valid");
      }
    }
    m_farthest = 0;
    for (unsigned axis = 0; axis < 3; ++axis) {
      const std::uint64_t count = i_topology.AsVector()[axis];
      m_farthest = std::max<std::uint64_t>({m_farthest, i_center[axis], count - 1 - i_center[axis]});
    }
  }

  /// Iterators refer to this object; it must outlive them.
  Iterator begin() const { return Iterator(*this, 1); }
  Iterator end() const { return Iterator(*this, m_count + 1); }

private:
  CellIndex<3> m_center;
  std::uint64_t m_count;
  Size<3, unsigned int> m_topology;
  std::uint64_t m_farthest;
};

} // namespace Grid
} // namespace kvt
