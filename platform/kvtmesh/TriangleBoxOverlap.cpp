/*
 * Decides whether a triangle meets an axis-aligned box by looking for an axis on which their
 * projections are apart. The triangle is moved so that the box is centred at the origin, then the
 * cheap box axes are tried before the normal and the edge cross products. One separating axis is
 * enough to answer false.
 */
#include "kvtmesh/TriangleBoxOverlap.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Geometry>

namespace kvt
{
namespace detail
{

namespace
{

bool SeparatedAlong(const Eigen::Vector3d& i_axis, const Eigen::Vector3d& i_half_size,
                    const Eigen::Vector3d& i_a, const Eigen::Vector3d& i_b, const Eigen::Vector3d& i_c)
{
    const double pa = i_axis.dot(i_a);
    const double pb = i_axis.dot(i_b);
    const double pc = i_axis.dot(i_c);
    // The centred box projects to [-radius, radius]. A zero axis, from an edge parallel to a box
    // axis, gives 0 > 0 and so never separates.
    const double radius = i_half_size.dot(i_axis.cwiseAbs());
    return std::min({pa, pb, pc}) > radius || std::max({pa, pb, pc}) < -radius;
}

} // namespace

bool TriangleOverlapsBox(const Eigen::Vector3d& i_centre, const Eigen::Vector3d& i_half_size,
                         const Eigen::Vector3d& i_a, const Eigen::Vector3d& i_b, const Eigen::Vector3d& i_c)
{
    const Eigen::Vector3d a = i_a - i_centre;
    const Eigen::Vector3d b = i_b - i_centre;
    const Eigen::Vector3d c = i_c - i_centre;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::min({a[axis], b[axis], c[axis]}) > i_half_size[axis] ||
            std::max({a[axis], b[axis], c[axis]}) < -i_half_size[axis])
        {
            return false;
        }
    }
    const Eigen::Vector3d edges[3] = {b - a, c - b, a - c};
    const Eigen::Vector3d normal = edges[0].cross(c - a);
    // All three corners project equally onto the normal, so testing a is enough.
    if (std::abs(normal.dot(a)) > i_half_size.dot(normal.cwiseAbs()))
    {
        return false;
    }
    for (const auto& edge : edges)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            if (SeparatedAlong(Eigen::Vector3d::Unit(axis).cross(edge), i_half_size, a, b, c))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace detail
} // namespace kvt
