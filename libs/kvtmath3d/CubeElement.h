#pragma once

#include "kvtmath3d/CanonicalCubeElement.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/CubeSpace.h"
#include "kvtmath3d/SquareElementIds.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace kvt {

namespace detail {

// The id enumerations of the D-dimensional unit cube.
template <unsigned TDims> struct CubeElementIdTypes;

template <> struct CubeElementIdTypes<2> {
  using Vertex = SquareElementIds::Vertex;
  using Edge = SquareElementIds::Edge;
  static bool Accepts(SquareElementIds::Vertex) { return true; }
  static bool Accepts(SquareElementIds::Edge) { return true; }
  static bool Accepts(SquareElementIds::Square) { return true; }
};

template <> struct CubeElementIdTypes<3> {
  using Vertex = CubeElementIds::Vertex;
  using Edge = CubeElementIds::Edge;
  static bool Accepts(CubeElementIds::Vertex) { return true; }
  static bool Accepts(CubeElementIds::Edge) { return true; }
  static bool Accepts(CubeElementIds::Face) { return true; }
  static bool Accepts(CubeElementIds::Cube) { return true; }
};

template <unsigned TDims, typename TId, typename = void> struct IsCubeElementId : std::false_type {};

template <unsigned TDims, typename TId>
struct IsCubeElementId<TDims, TId, decltype(void(CubeElementIdTypes<TDims>::Accepts(std::declval<TId>())))>
    : std::is_enum<TId> {};

constexpr unsigned PowerOfThree(unsigned i_exponent) {
  return i_exponent == 0 ? 1 : 3 * PowerOfThree(i_exponent - 1);
}

} // namespace detail

// One element (vertex, edge, face or the cell itself) of the D-dimensional unit cube, D = 2 or 3,
// held as its id: id = span mask * 2^D + position of the lowest corner. Header code, passed by
// value across the library interfaces.
template <unsigned TDims> class CubeElement {
  static_assert(TDims == 2 || TDims == 3, "cube elements exist in 2 or 3 dimensions");

public:
  using VertexId = typename detail::CubeElementIdTypes<TDims>::Vertex;
  using EdgeId = typename detail::CubeElementIdTypes<TDims>::Edge;

  static constexpr unsigned mg_number_of_elements = detail::PowerOfThree(TDims);

  // The vertex 0.
  CubeElement() : m_id(0) {}

  // From any id enumeration of this dimension (vertex, edge, face, cube or square).
  template <typename TId, typename = std::enable_if_t<detail::IsCubeElementId<TDims, TId>::value>>
  CubeElement(TId i_id) : m_id(static_cast<unsigned>(i_id)) {}

  // From a raw id; not checked.
  static CubeElement CreateFromId(unsigned i_id) {
    CubeElement element;
    element.m_id = i_id;
    return element;
  }

  // The canonical element with the given mask, the element of that span at vertex 0.
  static CubeElement CreateFromCanonical(const CanonicalCubeElement& i_canonical) {
    return CreateFromId(i_canonical.GetIndex() << TDims);
  }

  // Per axis a digit of the index in base 3: 0 at coordinate 0, 1 at coordinate 1, 2 spanning.
  // Throws std::invalid_argument for an index not below 3^D.
  static CubeElement CreateFromLinearIndex(unsigned i_linear_index) {
    if (i_linear_index >= mg_number_of_elements) {
      throw std::invalid_argument("[CubeElement<" + std::to_string(TDims) +
                                  ">::CreateFromLinearIndex] linear index must be smaller than " +
                                  std::to_string(mg_number_of_elements));
    }
    unsigned span = 0;
    unsigned position = 0;
    unsigned rest = i_linear_index;
    for (unsigned axis = 0; axis < TDims; ++axis, rest /= 3) {
      const unsigned digit = rest % 3;
      position |= (digit & 1u) << axis;
      span |= (digit >> 1) << axis;
    }
    return CreateFromId((span << TDims) | position);
  }

  unsigned GetId() const { return m_id; }

  // The set of axes the element spans.
  unsigned GetSpan() const { return m_id >> TDims; }

  // The vertex id of the element's lowest corner.
  unsigned GetPosition() const { return m_id & ((1u << TDims) - 1); }

  // 0 vertex, 1 edge, 2 face, 3 cube.
  unsigned GetDimensionality() const { return detail::CountBits(GetSpan()); }

  bool SpansAxis(unsigned i_axis) const { return (GetSpan() >> i_axis) & 1u; }

  // Coordinate (0 or 1) of the element's lowest corner along an axis.
  unsigned GetPosition(unsigned i_axis) const { return (GetPosition() >> i_axis) & 1u; }

  // Offset of the neighbouring cell across this element along an axis: -1 on the lower side,
  // 0 where the element spans the axis, +1 on the upper side.
  int GetNeighbourOffset(unsigned i_axis) const {
    return 2 * static_cast<int>(GetPosition(i_axis)) + static_cast<int>(SpansAxis(i_axis)) - 1;
  }

  // The inverse of CreateFromLinearIndex.
  unsigned GetLinearIndex() const {
    unsigned index = 0;
    for (unsigned axis = TDims; axis-- > 0;) {
      index = 3 * index + (SpansAxis(axis) ? 2 : GetPosition(axis));
    }
    return index;
  }

  // Throws std::invalid_argument "[CubeElement] Cannot return element as vertex" unless the
  // element spans no axis.
  VertexId GetAsVertex() const {
    if (GetSpan() != 0) {
      throw std::invalid_argument("[CubeElement] Cannot return element as vertex");
    }
    return static_cast<VertexId>(m_id);
  }

  // Throws std::invalid_argument "[CubeElement] Cannot return element as edge" unless the
  // element spans exactly one axis.
  EdgeId GetAsEdge() const {
    if (GetDimensionality() != 1) {
      throw std::invalid_argument("[CubeElement] Cannot return element as edge");
    }
    return static_cast<EdgeId>(m_id);
  }

  // Three dimensions only. Throws std::invalid_argument unless the element spans two axes.
  CubeElementIds::Face GetAsFace() const {
    static_assert(TDims == 3, "faces exist in three dimensions");
    if (GetDimensionality() != 2) {
      throw std::invalid_argument("[CubeElement] Cannot return element as face");
    }
    return static_cast<CubeElementIds::Face>(m_id);
  }

  bool operator==(const CubeElement& i_other) const { return m_id == i_other.m_id; }
  bool operator!=(const CubeElement& i_other) const { return m_id != i_other.m_id; }
  bool operator<(const CubeElement& i_other) const { return m_id < i_other.m_id; }

private:
  unsigned m_id;
};

} // namespace kvt
