#include "kvtisosurfacing/SeededSurfaceMarchingCubes.h"

namespace kvt {
namespace Isosurfacing {
namespace detail {

const MarchingHypercubesTable<3>& GetSurfaceTable() {
  static const MarchingHypercubesTable<3> table;
  return table;
}

} // namespace detail
} // namespace Isosurfacing
} // namespace kvt
