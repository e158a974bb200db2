/*
 * Fits cubic voxels around a region by rounding the cell counts up and sharing the excess equally
 * between both sides.
 */
#include "kvtisosurfacing/CreateGridForRoi.h"

#include <cmath>
#include <stdexcept>

#include "kvtfields/grid/CheckCellCounts.h"

namespace kvt {
namespace Isosurfacing {

Grid::RegularGrid<3, double> CreateGridForRoi(const Rect<3, double>& i_roi, double i_voxel_size) {
  if (i_roi.IsEmpty()) {
    throw std::invalid_argument("[Isosurfacing] Cannot create a grid for empty roi.");
  }
  // Written as a negation so that NaN is rejected too.
  if (!(i_voxel_size > 0.0)) {
    throw std::invalid_argument("[Isosurfacing] Cannot create a grid with voxel size <= 0.");
  }
  Size<3, unsigned int>::Vector cells;
  Eigen::Vector3d extent;
  Eigen::Vector3d origin;
  for (int axis = 0; axis < 3; ++axis) {
    const double size = i_roi.GetSize()[axis];
    // Size 1 with voxel 0.3 gives 4 cells, an extent of 1.2 and an origin moved back by 0.1.
    cells[axis] = static_cast<unsigned>(std::ceil(size / i_voxel_size));
    extent[axis] = cells[axis] * i_voxel_size;
    origin[axis] = i_roi.GetOrigin()[axis] - (extent[axis] - size) / 2.0;
  }
  Grid::CheckCellCounts(cells);
  return Grid::RegularGrid<3, double>(Rect<3, double>(origin, extent), Size<3, unsigned int>(cells));
}

} // namespace Isosurfacing
} // namespace kvt
