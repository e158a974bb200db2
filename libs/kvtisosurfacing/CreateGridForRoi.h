#pragma once

#include "kvtfields/grid/RegularGrid.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/Rect.h"

namespace kvt {
namespace Isosurfacing {

/// A grid of cubic voxels of edge i_voxel_size (world units) that covers i_roi and is centred on it: per
/// axis ceil(size / voxel) cells. Throws std::invalid_argument "[Isosurfacing] Cannot create a grid for
/// empty roi." for a negative size, "[Isosurfacing] Cannot create a grid with voxel size <= 0." for a
/// voxel size not above 0, and "i_size_cells cannot be empty" for a roi of size 0 along an axis.
KVTISOSURFACING_EXPORT Grid::RegularGrid<3, double> CreateGridForRoi(const Rect<3, double>& i_roi,
                                                                     double i_voxel_size);

} // namespace Isosurfacing
} // namespace kvt
