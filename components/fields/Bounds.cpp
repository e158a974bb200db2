/*
 * Grows boxes and ranges step by step, starting from an empty one. Emptiness is tested before any
 * arithmetic, because the stored corners of an empty box or range are not real bounds and would
 * leak into the result.
 */
#include "components/fields/Bounds.h"

#include <algorithm>

namespace kvt
{

void ExtendRect(Rect<3, double>& io_box, const Rect<3, double>& i_other)
{
    if (i_other.IsEmpty())
    {
        return;
    }
    if (io_box.IsEmpty())
    {
        io_box = i_other;
        return;
    }
    const Eigen::Vector3d origin = io_box.GetOrigin().cwiseMin(i_other.GetOrigin());
    // Rect takes a size, so the far corner is merged first and turned into a size afterwards.
    const Eigen::Vector3d far_corner = io_box.GetFarCorner().cwiseMax(i_other.GetFarCorner());
    io_box = Rect<3, double>(origin, far_corner - origin);
}

Rect<3, double> GrowRect(const Rect<3, double>& i_box, double i_margin)
{
    if (i_box.IsEmpty())
    {
        return i_box;
    }
    const Eigen::Vector3d origin = i_box.GetOrigin().array() - i_margin;
    const Eigen::Vector3d size = i_box.GetSize().array() + 2.0 * i_margin;
    // A size of 4 with margin -3 gives -2, hence empty; margin -2 gives 0 and is kept.
    if ((size.array() < 0.0).any())
    {
        return Rect<3, double>::CreateEmpty();
    }
    return Rect<3, double>(origin, size);
}

Rect<3, float> MeshBounds(const SimplexMesh<2, 3, float>& i_mesh)
{
    Rect<3, float> bounds = Rect<3, float>::CreateEmpty();
    for (const Eigen::Vector3f& vertex : i_mesh.GetVertices())
    {
        bounds.Extend(vertex);
    }
    return bounds;
}

void ExtendRange(Range<double>& io_range, double i_value)
{
    // Without this case, adding 5 to the empty range (0, -1) would give (0, 5).
    if (io_range.IsEmpty())
    {
        io_range = Range<double>(i_value, i_value);
        return;
    }
    io_range = Range<double>(std::min(io_range.GetMin(), i_value), std::max(io_range.GetMax(), i_value));
}

} // namespace kvt
