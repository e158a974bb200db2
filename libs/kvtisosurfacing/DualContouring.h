#pragma once

#include "kvtfields/IScalarField.h"
#include "kvtfields/SampleFieldToOctree.h"
#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/AffineTransform.h"
#include "kvtmath3d/Rect.h"
#include "kvtmesh/SimplexMesh.h"

namespace kvt {
namespace Isosurfacing {

/// The zero set of i_field inside i_region (world coordinates) as a triangle mesh in world coordinates,
/// by adaptive dual contouring: the region's sampling cube (CalculateTransformToUnitCube) is sampled
/// into an octree of corner values, split to i_minimum_level everywhere and further, up to
/// i_maximum_level, where trilinear interpolation of the corners misses the field by i_maximum_error or
/// more at an edge midpoint, face centre or the centre. Triangles face from negative to positive values.
/// No sign change gives an empty mesh. Throws the region errors of CalculateTransformToUnitCube and
/// std::invalid_argument for levels above 32 or a minimum above the maximum; field errors propagate.
KVTISOSURFACING_EXPORT SimplexMesh<2, 3, float>
DualContouring(const IScalarField<3>& i_field, const Rect<3, double>& i_region, unsigned i_minimum_level,
               unsigned i_maximum_level, double i_maximum_error);

/// Dual contouring of a sampled tree in unit-cube coordinates; vertices are mapped by i_to_world.
KVTISOSURFACING_EXPORT SimplexMesh<2, 3, float> ContourTree(const CornerValueTree& i_tree,
                                                            const AffineTransform<double>& i_to_world);

} // namespace Isosurfacing
} // namespace kvt
