#pragma once

#include "kvtmesh/SimplexMesh.h"
#include "kvtmesh/SurfaceOfRevolution.h"

namespace kvt
{

/// The triangle mesh of a surface of revolution. Every generatrix point (x = radius, y = axial position)
/// becomes a ring of i_segments vertices (x cos t, y, x sin t) for t = 2 pi k / i_segments, placed by the
/// description's transform; a point on the axis (x = 0) becomes a single pole vertex. Consecutive equal
/// points are taken once and edges lying on the axis add no triangles. A closed generatrix (its path
/// ends where it starts) that is a simple loop gives a closed mesh, oriented so that its normals point
/// outwards (positive enclosed volume); an open one keeps the winding of its path order.
/// Throws std::invalid_argument when i_segments is below 3.
SimplexMesh<2, 3, float> CreateSurfaceOfRevolutionMesh(const SurfaceOfRevolution<float>& i_surface,
                                                       unsigned int i_segments);

} // namespace kvt
