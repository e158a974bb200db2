#pragma once

#include <Eigen/Core>

#include "kvtfields/IScalarField.h"
#include "kvtfields/grid/RegularGrid.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/GridCellIndex.h"
#include "kvtutility/Optional.h"

namespace kvt {
namespace Isosurfacing {

/// A cell near i_point that the field's zero set passes through: the cell containing the point when its
/// corners change sign, else the first such cell in expanding shells around it (at most i_shell_limit
/// shells, never beyond the farthest cell of the grid), else nothing. Evaluates the field once per
/// corner it needs, on the calling thread.
///
/// Throws std::invalid_argument "[Isosurfacing] Seed point must lie in grid to find seed cell index."
/// when the grid's box (boundary included) does not contain i_point, and "ExpandingCellShells: shells
/// count must be positive" when the point's cell has no surface and no shell may be searched (a limit of
/// 0 or a grid of one cell).
KVTISOSURFACING_EXPORT optional<Grid::CellIndex<3>> FindSeedCell(const IScalarField<3>& i_field,
                                                                 const Grid::RegularGrid<3, double>& i_grid,
                                                                 const Eigen::Vector3d& i_point,
                                                                 unsigned i_shell_limit);

} // namespace Isosurfacing
} // namespace kvt
