#pragma once

#include <array>

#include "kvtisosurfacing/PointOnEdge.h"
#include "kvtmath3d/GridCellIndex.h"

namespace kvt {
namespace Isosurfacing {

template <unsigned D> struct MHCSimplex;

/// One triangle of a grid marching: its three edge points in the table's order (the right-hand normal
/// points towards the corners >= 0) and the cell whose triangulation produced it.
template <> struct MHCSimplex<3> {
  std::array<PointOnEdge<3>, 3> points;
  Grid::CellIndex<3> cell;
};

} // namespace Isosurfacing
} // namespace kvt
