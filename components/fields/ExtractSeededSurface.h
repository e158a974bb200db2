#pragma once

#include <utility>

#include "kvtfields/IScalarField.h"
#include "kvtfields/grid/RegularGrid.h"
#include "kvtmath3d/Rect.h"
#include "kvtmesh/SimplexMesh.h"
#include "kvtutility/Optional.h"

namespace kvt
{
namespace Isosurfacing
{

/// The triangle mesh of the part of the field's zero level (negative inside) connected to the seed cell,
/// marched in parallel from cell to cell over the grid; triangles face outward (towards the positive side).
/// Points shared by neighbouring cells are one vertex. i_tolerance: +infinity places edge points by linear
/// interpolation, a finite value runs a false-position search along each crossed edge. The field is
/// evaluated from several threads at once. The order of triangles depends on scheduling. Each point lies at
/// least i_corner_clearance from the ends of its edge (VertexMergingMHCSimplexSink).
/// Throws kvt::bad_optional_access when the cell count does not fit 32 bits, std::invalid_argument
/// "[Isosurfacing] SSMC: grid must have at least 1 voxel." and "[Isosurfacing] SSMC: seed index must lie
/// within grid.", and whatever the field or the root search throws.
SimplexMesh<2, 3, float> ExtractSeededSurface(const IScalarField<3>& i_field,
                                              const Grid::RegularGrid<3, double>& i_grid,
                                              const Grid::CellIndex<3>& i_seed, double i_tolerance,
                                              double i_corner_clearance = 0.0);

/// Newton steps from i_start towards the zero level: the first point with |value| <= i_tolerance, with
/// its value and gradient, or no value once i_max_steps steps did not get there.
optional<std::pair<Eigen::Vector3d, EvaluationAndGradient<3>>>
ProjectToSurface(const IScalarField<3>& i_field, const Eigen::Vector3d& i_start, double i_tolerance,
                 unsigned i_max_steps);

} // namespace Isosurfacing
} // namespace kvt

namespace KTV
{

/// The zero surface of i_field inside i_box (mm), on a grid of n x n x n cells with n = floor(largest box
/// size / i_cell_size): the seed is the point 10 above the box centre, moved down by its field value and
/// projected onto the surface (tolerance 1e-4, at most 4000 steps); edge points by false position with
/// tolerance 1000, each at least 2.5e-4 from the grid's vertices along its edge, so that a reader welding
/// corners 1e-4 apart joins none of them. Throws kvt::bad_optional_access when the projection does not reach
/// the surface, std::invalid_argument "[Isosurfacing] SSMC: grid must have at least 1 voxel." when n is 0,
/// and what the grid and the extraction throw.
kvt::SimplexMesh<2, 3, float> meshFieldInBox(const kvt::Rect<3, double>& i_box,
                                             const kvt::IScalarField<3>& i_field, double i_cell_size);

} // namespace KTV
