#pragma once

#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeIteratorBase.h"
#include "kvtmath3d/CubeSpace.h"

namespace kvt {

namespace detail {

// Vertex p of an edge: the low end (p = 0), then the high end.
inline CubeElementIds::Vertex EdgeVertexAt(unsigned i_edge, int i_position) {
  const unsigned axis = i_edge >> 3;
  const unsigned offset = i_edge & 7u;
  return static_cast<CubeElementIds::Vertex>(offset + static_cast<unsigned>(i_position) * axis);
}

inline unsigned EdgeVertexIndexOf(unsigned i_edge, unsigned i_vertex) {
  const unsigned axis = i_edge >> 3;
  const unsigned offset = i_edge & 7u;
  return ((i_vertex ^ offset) & 7u) >> LowestBit(axis);
}

// Vertex p of a face with normal a: low corner, +u, +w, +u+w with u = next(a), w = next(next(a)).
inline CubeElementIds::Vertex FaceVertexAt(unsigned i_face, int i_position) {
  const unsigned normal = 7u ^ (i_face >> 3);
  const unsigned offset = i_face & 7u;
  const unsigned p = static_cast<unsigned>(i_position);
  return static_cast<CubeElementIds::Vertex>(offset + (p & 1u) * NextAxis(normal) +
                                             ((p >> 1) & 1u) * NextNextAxis(normal));
}

inline unsigned FaceVertexIndexOf(unsigned i_face, unsigned i_vertex) {
  const unsigned normal = 7u ^ (i_face >> 3);
  const unsigned difference = i_vertex ^ (i_face & 7u);
  return ((difference & NextAxis(normal)) != 0 ? 1u : 0u) +
         ((difference & NextNextAxis(normal)) != 0 ? 2u : 0u);
}

} // namespace detail

// Vertices of the cube, of one face or of one edge, in a fixed order; TWithin is
// CubeElementIds::Cube, Face or Edge.
template <typename TWithin> class CubeVertexIterable;

template <typename TWithin> class CubeVertexIterator;

// --- vertices of the cube: 0 to 7 in id order ---

template <>
class CubeVertexIterator<CubeElementIds::Cube>
    : public CubeVertexIteratorBase<CubeVertexIterator<CubeElementIds::Cube>> {
  friend class CubeVertexIterable<CubeElementIds::Cube>;
  friend class detail::CubeIteratorCore<CubeVertexIterator, CubeElementIds::Vertex>;

  explicit CubeVertexIterator(bool i_at_end) : CubeVertexIteratorBase(i_at_end ? 8 : 0) {}
  CubeElementIds::Vertex ElementAt(int i_position) const {
    return static_cast<CubeElementIds::Vertex>(i_position);
  }
};

template <> class CubeVertexIterable<CubeElementIds::Cube> {
public:
  using iterator = CubeVertexIterator<CubeElementIds::Cube>;

  CubeVertexIterable() = default;
  explicit CubeVertexIterable(CubeElementIds::Cube) {}

  iterator begin() const { return iterator(false); }
  iterator end() const { return iterator(true); }
  static unsigned size() { return 8; }
  CubeElementIds::Vertex operator[](unsigned i_position) const {
    return static_cast<CubeElementIds::Vertex>(i_position);
  }
  static unsigned IndexOf(CubeElementIds::Vertex i_vertex) { return i_vertex; }
};

// --- vertices of an edge: low end, high end ---

template <>
class CubeVertexIterator<CubeElementIds::Edge>
    : public CubeVertexIteratorBase<CubeVertexIterator<CubeElementIds::Edge>> {
  friend class CubeVertexIterable<CubeElementIds::Edge>;
  friend class detail::CubeIteratorCore<CubeVertexIterator, CubeElementIds::Vertex>;

  CubeVertexIterator(CubeElementIds::Edge i_edge, bool i_at_end)
      : CubeVertexIteratorBase(i_at_end ? 2 : 0), m_edge(i_edge) {}
  CubeElementIds::Vertex ElementAt(int i_position) const { return detail::EdgeVertexAt(m_edge, i_position); }

  CubeElementIds::Edge m_edge;
};

template <> class CubeVertexIterable<CubeElementIds::Edge> {
public:
  using iterator = CubeVertexIterator<CubeElementIds::Edge>;

  explicit CubeVertexIterable(CubeElementIds::Edge i_edge) : m_edge(i_edge) {}

  iterator begin() const { return iterator(m_edge, false); }
  iterator end() const { return iterator(m_edge, true); }
  static unsigned size() { return 2; }
  CubeElementIds::Vertex operator[](unsigned i_position) const {
    return detail::EdgeVertexAt(m_edge, static_cast<int>(i_position));
  }
  unsigned IndexOf(CubeElementIds::Vertex i_vertex) const {
    return detail::EdgeVertexIndexOf(m_edge, i_vertex);
  }

private:
  CubeElementIds::Edge m_edge;
};

// --- vertices of a face: low corner, +u, +w, +u+w (not around the face) ---

template <>
class CubeVertexIterator<CubeElementIds::Face>
    : public CubeVertexIteratorBase<CubeVertexIterator<CubeElementIds::Face>> {
  friend class CubeVertexIterable<CubeElementIds::Face>;
  friend class detail::CubeIteratorCore<CubeVertexIterator, CubeElementIds::Vertex>;

  CubeVertexIterator(CubeElementIds::Face i_face, bool i_at_end)
      : CubeVertexIteratorBase(i_at_end ? 4 : 0), m_face(i_face) {}
  CubeElementIds::Vertex ElementAt(int i_position) const { return detail::FaceVertexAt(m_face, i_position); }

  CubeElementIds::Face m_face;
};

template <> class CubeVertexIterable<CubeElementIds::Face> {
public:
  using iterator = CubeVertexIterator<CubeElementIds::Face>;

  explicit CubeVertexIterable(CubeElementIds::Face i_face) : m_face(i_face) {}

  iterator begin() const { return iterator(m_face, false); }
  iterator end() const { return iterator(m_face, true); }
  static unsigned size() { return 4; }
  CubeElementIds::Vertex operator[](unsigned i_position) const {
    return detail::FaceVertexAt(m_face, static_cast<int>(i_position));
  }
  unsigned IndexOf(CubeElementIds::Vertex i_vertex) const {
    return detail::FaceVertexIndexOf(m_face, i_vertex);
  }

private:
  CubeElementIds::Face m_face;
};

} // namespace kvt
