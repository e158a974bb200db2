/*
 * Searches a grid outward from a point for a cell whose corner configuration is not empty. Corner
 * values come from a lazy layer shared by the whole search, so neighbouring cells reuse the field
 * evaluations of their common corners.
 */
#include "kvtisosurfacing/FindSeedCell.h"

#include <algorithm>
#include <stdexcept>

#include "kvtfields/grid/ExpandingCellShells.h"
#include "kvtisosurfacing/LazyLayer.h"
#include "kvtisosurfacing/SeededSurfaceMarchingCubes.h"

namespace kvt {
namespace Isosurfacing {

optional<Grid::CellIndex<3>> FindSeedCell(const IScalarField<3>& i_field,
                                          const Grid::RegularGrid<3, double>& i_grid,
                                          const Eigen::Vector3d& i_point, unsigned i_shell_limit) {
  if (!i_grid.GetGeometry().Contains(i_point)) {
    throw std::invalid_argument("[Isosurfacing] Seed point must lie in grid to find seed cell index.");
  }
  const Grid::CellIndex<3> cell = i_grid.GetCellIndex(i_point);
  const Size<3, unsigned int>& topology = i_grid.GetTopology();
  const Grid::LazyLayer<Grid::VertexIndex<3>, double> values(
      topology, [&](const Grid::VertexIndex<3>& i_vertex) {
        return i_field.Evaluate(i_grid.GetVertexPosition(i_vertex));
      });

  unsigned farthest = 0;
  for (unsigned axis = 0; axis < 3; ++axis) {
    // Counts the cells between the start and the farther border on each axis. With 10 cells and
    // start cell 3, that is max(3, 6) = 6 shells.
    farthest = std::max({farthest, cell[axis], topology.AsVector()[axis] - cell[axis] - 1});
  }
  const unsigned shells = std::min(i_shell_limit, farthest);

  // The start cell is tested before the shell search is constructed, because constructing it with
  // 0 shells throws even if this cell holds the surface.
  if (!MarchingHypercubesTableBase<3>::IsConfigurationEmpty(
          detail::CalculateCellConfiguration(values, cell))) {
    return cell;
  }
  const Grid::ExpandingCellShells search(cell, shells, topology);
  for (auto it = search.begin(); it != search.end(); ++it) {
    const Grid::CellIndex<3> candidate = *it;
    if (!MarchingHypercubesTableBase<3>::IsConfigurationEmpty(
            detail::CalculateCellConfiguration(values, candidate))) {
      return candidate;
    }
  }
  return optional<Grid::CellIndex<3>>();
}

} // namespace Isosurfacing
} // namespace kvt
