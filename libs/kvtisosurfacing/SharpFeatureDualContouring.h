#pragma once

#include <Eigen/Core>

#include "kvtfields/IScalarField.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/Rect.h"
#include "kvtmesh/SimplexMesh.h"

namespace kvt {
namespace Isosurfacing {

/// The zero set of i_field (world coordinates) as a triangle mesh that keeps sharp edges and corners,
/// restricted to the surface sheet through i_seed: i_region's sampling cube of edge W (Calculate
/// TransformToUnitCube) is divided uniformly into cells of edge W / 2^level, the coarsest not larger
/// than i_feature_size (world units), the QEF data of the sheet's cells are computed (i_vertex_tolerance
/// bounds |field| at edge crossings and vertices) and dual-contoured. World coordinates, floats.
/// A feature size of W, 0 or NaN gives level 0 and an empty mesh.
///
/// Throws std::invalid_argument "The vertex tolerance should be >= 0." first, the region errors, and
/// "The feature size should be in the range [0, W]." (W printed like a default output stream) for a
/// feature size below 0, above W, or so small (below W / 2^31) that an octree address cannot hold the
/// level; a vertex tolerance of 0 fails with the QEF edge message.
KVTISOSURFACING_EXPORT SimplexMesh<2, 3, float>
SharpFeatureDualContouring(const IScalarField<3>& i_field, const Rect<3, double>& i_region,
                           const Eigen::Vector3d& i_seed, double i_feature_size, double i_vertex_tolerance);

namespace detail {

/// ceil(log2(i_edge / i_feature_size)) as an unsigned level; 0 when that is not finite (feature size 0
/// or NaN). May exceed 31; the caller checks.
KVTISOSURFACING_EXPORT unsigned long long CalculateFeatureLevel(double i_edge, double i_feature_size);

} // namespace detail
} // namespace Isosurfacing
} // namespace kvt
