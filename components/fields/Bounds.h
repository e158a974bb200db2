#pragma once

#include "kvtmath3d/Range.h"
#include "kvtmath3d/Rect.h"
#include "kvtmesh/SimplexMesh.h"

namespace kvt
{

/// Grows io_box to hold i_other: an empty i_other changes nothing, an empty io_box becomes i_other.
void ExtendRect(Rect<3, double>& io_box, const Rect<3, double>& i_other);

/// The box grown by i_margin on every side (origin - margin, size + 2 margin). An empty box stays empty,
/// and so does a box shrunk past its smallest size.
Rect<3, double> GrowRect(const Rect<3, double>& i_box, double i_margin);

/// The bounds of a triangle mesh's vertices; empty without vertices.
Rect<3, float> MeshBounds(const SimplexMesh<2, 3, float>& i_mesh);

/// The empty range (0, -1).
inline Range<double> CreateEmptyRange()
{
    return Range<double>(0.0, -1.0);
}

/// Grows io_range to hold i_value; an empty range becomes (i_value, i_value).
void ExtendRange(Range<double>& io_range, double i_value);

} // namespace kvt
