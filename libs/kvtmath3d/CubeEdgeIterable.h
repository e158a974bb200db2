#pragma once

#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeIteratorBase.h"
#include "kvtmath3d/CubeSpace.h"

#include <stdexcept>

namespace kvt {

namespace detail {

// Space 7 (all twelve edges) or a single axis (its four edges); throws otherwise.
inline unsigned CheckedEdgeSpace(unsigned i_space) {
  if (i_space != 7u && CountBits(i_space) != 1) {
    throw std::invalid_argument("[CubeEdgeIterator] CubeEdgeIterable has invalid space");
  }
  return i_space;
}

// Edge q (0 to 3) along axis a: offset (bit 0 of q) * u + (bit 1 of q) * w.
inline CubeElementIds::Edge EdgeAlongAxis(unsigned i_axis, unsigned i_q) {
  const unsigned offset = (i_q & 1u) * NextAxis(i_axis) + ((i_q >> 1) & 1u) * NextNextAxis(i_axis);
  return static_cast<CubeElementIds::Edge>(i_axis * 8 + offset);
}

// Edge p of the cube within a checked space: all edges along x, then y, then z.
inline CubeElementIds::Edge CubeEdgeAt(unsigned i_space, int i_position) {
  const unsigned p = static_cast<unsigned>(i_position);
  const unsigned axis = i_space == 7u ? 1u << (p / 4) : i_space;
  return EdgeAlongAxis(axis, p % 4);
}

inline unsigned CubeEdgeIndexOf(unsigned i_space, unsigned i_edge) {
  const unsigned axis = i_edge >> 3;
  const unsigned offset = i_edge & 7u;
  const unsigned q =
      ((offset & NextAxis(axis)) != 0 ? 1u : 0u) + ((offset & NextNextAxis(axis)) != 0 ? 2u : 0u);
  return i_space == 7u ? 4 * LowestBit(axis) + q : q;
}

// Edge p of a face with normal a: along u at o, along u at o + w, along w at o, along w at o + u.
inline CubeElementIds::Edge FaceEdgeAt(unsigned i_face, int i_position) {
  const unsigned normal = 7u ^ (i_face >> 3);
  const unsigned offset = i_face & 7u;
  const unsigned u = NextAxis(normal);
  const unsigned w = NextNextAxis(normal);
  const unsigned p = static_cast<unsigned>(i_position);
  const unsigned axis = p < 2 ? u : w;
  const unsigned shift = (p & 1u) * (p < 2 ? w : u);
  return static_cast<CubeElementIds::Edge>(axis * 8 + offset + shift);
}

inline unsigned FaceEdgeIndexOf(unsigned i_face, unsigned i_edge) {
  const unsigned normal = 7u ^ (i_face >> 3);
  const unsigned u = NextAxis(normal);
  const unsigned w = NextNextAxis(normal);
  const unsigned difference = (i_edge & 7u) ^ (i_face & 7u);
  if ((i_edge >> 3) == u) {
    return (difference & w) != 0 ? 1u : 0u;
  }
  return (difference & u) != 0 ? 3u : 2u;
}

} // namespace detail

// Edges of the cube (all, or the four along one axis) or of one face, in a fixed order;
// TWithin is CubeElementIds::Cube or Face.
template <typename TWithin> class CubeEdgeIterable;

template <typename TWithin> class CubeEdgeIterator;

// --- edges of the cube ---

template <>
class CubeEdgeIterator<CubeElementIds::Cube>
    : public CubeEdgeIteratorBase<CubeEdgeIterator<CubeElementIds::Cube>> {
  friend class CubeEdgeIterable<CubeElementIds::Cube>;
  friend class detail::CubeIteratorCore<CubeEdgeIterator, CubeElementIds::Edge>;

  CubeEdgeIterator(unsigned i_space, bool i_at_end)
      : CubeEdgeIteratorBase(i_at_end ? (i_space == 7u ? 12 : 4) : 0), m_space(i_space) {}
  CubeElementIds::Edge ElementAt(int i_position) const { return detail::CubeEdgeAt(m_space, i_position); }

  unsigned m_space;
};

template <> class CubeEdgeIterable<CubeElementIds::Cube> {
public:
  using iterator = CubeEdgeIterator<CubeElementIds::Cube>;

  // All twelve edges: four along x, then y, then z.
  CubeEdgeIterable() : m_space(7u) {}
  // The four edges along one axis. Any other mask makes begin, end, size and operator[] throw.
  explicit CubeEdgeIterable(CubeSpaceIds::Orientation i_orientation) : m_space(i_orientation) {}

  iterator begin() const { return iterator(detail::CheckedEdgeSpace(m_space), false); }
  iterator end() const { return iterator(detail::CheckedEdgeSpace(m_space), true); }
  unsigned size() const { return detail::CheckedEdgeSpace(m_space) == 7u ? 12 : 4; }
  CubeElementIds::Edge operator[](unsigned i_position) const { return begin()[static_cast<int>(i_position)]; }
  // Position of an edge; its axis is not compared with the orientation.
  unsigned IndexOf(CubeElementIds::Edge i_edge) const { return detail::CubeEdgeIndexOf(m_space, i_edge); }

private:
  unsigned m_space;
};

// --- edges of a face ---

template <>
class CubeEdgeIterator<CubeElementIds::Face>
    : public CubeEdgeIteratorBase<CubeEdgeIterator<CubeElementIds::Face>> {
  friend class CubeEdgeIterable<CubeElementIds::Face>;
  friend class detail::CubeIteratorCore<CubeEdgeIterator, CubeElementIds::Edge>;

  CubeEdgeIterator(CubeElementIds::Face i_face, bool i_at_end)
      : CubeEdgeIteratorBase(i_at_end ? 4 : 0), m_face(i_face) {}
  CubeElementIds::Edge ElementAt(int i_position) const { return detail::FaceEdgeAt(m_face, i_position); }

  CubeElementIds::Face m_face;
};

template <> class CubeEdgeIterable<CubeElementIds::Face> {
public:
  using iterator = CubeEdgeIterator<CubeElementIds::Face>;

  explicit CubeEdgeIterable(CubeElementIds::Face i_face) : m_face(i_face) {}

  iterator begin() const { return iterator(m_face, false); }
  iterator end() const { return iterator(m_face, true); }
  static unsigned size() { return 4; }
  CubeElementIds::Edge operator[](unsigned i_position) const {
    return detail::FaceEdgeAt(m_face, static_cast<int>(i_position));
  }
  unsigned IndexOf(CubeElementIds::Edge i_edge) const { return detail::FaceEdgeIndexOf(m_face, i_edge); }

private:
  CubeElementIds::Face m_face;
};

} // namespace kvt
