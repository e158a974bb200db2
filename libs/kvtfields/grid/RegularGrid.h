#pragma once

#include <stdexcept>

#include <Eigen/Core>

#include "kvtfields/grid/VertexIndex.h"
#include "kvtmath3d/GridCellIndex.h"
#include "kvtmath3d/Range.h"
#include "kvtmath3d/Rect.h"
#include "kvtmath3d/Size.h"

namespace kvt {
namespace Grid {

template <unsigned D, typename Scalar> class RegularGrid;

/// A regular grid over an axis-aligned box: its geometry (origin and size) and its topology (cells per
/// axis). Cell (i, j, k) spans the vertices (i, j, k) to (i + 1, j + 1, k + 1). A value type.
template <> class RegularGrid<3, double> {
public:
  using Point = Eigen::Vector3d;

  /// Throws std::invalid_argument for a box with a negative size or a cell of size 0 (which includes a
  /// box of size 0 along an axis).
  RegularGrid(const Rect<3, double>& i_geometry, const Size<3, unsigned int>& i_topology)
      : m_geometry(i_geometry), m_topology(i_topology) {
    if ((m_geometry.GetSize().array() < 0.0).any()) {
      throw std::invalid_argument("Specified grid geometry cannot be empty.");
    }
    if (!(GetCellSize().minCoeff() > 0.0)) {
      throw std::invalid_argument("Specified grid dimension results in zero-size cell.");
    }
  }

  const Rect<3, double>& GetGeometry() const { return m_geometry; }
  const Size<3, unsigned int>& GetTopology() const { return m_topology; }

  /// size / cells per axis (a topology of 0 cells gives an infinite cell size).
  Point GetCellSize() const {
    return m_geometry.GetSize().cwiseQuotient(m_topology.AsVector().cast<double>());
  }

  /// Throws std::out_of_range for a vertex beyond the grid.
  Point GetVertexPosition(const VertexIndex<3>& i_vertex) const {
    for (unsigned axis = 0; axis < 3; ++axis) {
      if (i_vertex[axis] > m_topology.AsVector()[axis]) {
        throw std::out_of_range("Vertex index out of bounds!");
      }
    }
    Point position;
    for (unsigned axis = 0; axis < 3; ++axis) {
      position[axis] = m_geometry.GetOrigin()[axis] + static_cast<double>(i_vertex[axis]) /
                                                          static_cast<double>(m_topology.AsVector()[axis]) *
                                                          m_geometry.GetSize()[axis];
    }
    return position;
  }

  /// The box of a cell. Throws std::out_of_range for a cell beyond the grid.
  Rect<3, double> GetCellRect(const CellIndex<3>& i_cell) const {
    for (unsigned axis = 0; axis < 3; ++axis) {
      if (i_cell[axis] >= m_topology.AsVector()[axis]) {
        throw std::out_of_range("Cell index out of bounds!");
      }
    }
    return Rect<3, double>(GetVertexPosition(VertexIndex<3>(i_cell.AsVector())), GetCellSize());
  }

  /// The cell containing a point; points outside map to the nearest boundary cell, points on an interior
  /// cell boundary to the upper cell, a NaN coordinate to cell 0. Throws std::logic_error for a grid with
  /// 0 cells along an axis.
  CellIndex<3> GetCellIndex(const Point& i_point) const {
    CellIndex<3> cell;
    for (unsigned axis = 0; axis < 3; ++axis) {
      const double cells = static_cast<double>(m_topology.AsVector()[axis]);
      const double t = (i_point[axis] - m_geometry.GetOrigin()[axis]) / m_geometry.GetSize()[axis] * cells;
      const double clamped = Range<double>(0.0, cells - 1.0).Clamp(t);
      cell[axis] = clamped == clamped ? static_cast<unsigned>(clamped) : 0u;
    }
    return cell;
  }

  /// The point clamped into the grid's box.
  Point Clamp(const Point& i_point) const { return m_geometry.Clamp(i_point); }

private:
  Rect<3, double> m_geometry;
  Size<3, unsigned int> m_topology;
};

/// Corner i_vertex (0 to 7, bit 0 x, bit 1 y, bit 2 z) of a cell. Throws std::invalid_argument above 7.
inline VertexIndex<3> GetVertexIndex(const CellIndex<3>& i_cell, unsigned i_vertex) {
  if (i_vertex > 7) {
    throw std::invalid_argument("i_vertex is not a vertex");
  }
  return VertexIndex<3>(i_cell[0] + (i_vertex & 1u), i_cell[1] + ((i_vertex >> 1) & 1u),
                        i_cell[2] + ((i_vertex >> 2) & 1u));
}

} // namespace Grid
} // namespace kvt
