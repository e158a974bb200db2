#pragma once

#include "kvtfields/grid/VertexIndex.h"

namespace kvt {
namespace Grid {

template <unsigned D> class EdgeIndex;

/// A grid edge: its start vertex and its axis (0 x, 1 y, 2 z). The edge runs from the start vertex to
/// the start vertex plus 1 along the axis. A value type.
template <> class EdgeIndex<3> {
public:
  EdgeIndex() = default;
  EdgeIndex(const VertexIndex<3>& i_start, unsigned i_axis) : m_start(i_start), m_axis(i_axis) {}

  const VertexIndex<3>& GetStart() const { return m_start; }
  unsigned GetAxis() const { return m_axis; }

  /// The start vertex plus 1 along the axis.
  VertexIndex<3> GetEnd() const {
    VertexIndex<3> end = m_start;
    ++end[m_axis];
    return end;
  }

  bool operator==(const EdgeIndex& i_other) const {
    return m_start == i_other.m_start && m_axis == i_other.m_axis;
  }
  bool operator!=(const EdgeIndex& i_other) const { return !(*this == i_other); }

private:
  VertexIndex<3> m_start;
  unsigned m_axis = 0;
};

} // namespace Grid
} // namespace kvt
