#pragma once

#include <Eigen/Core>

#include "kvtmesh/kvtmesh_export.h"

namespace kvt
{
namespace detail
{

/// True when the triangle (a, b, c) meets the axis-aligned box with the given centre and half sizes,
/// by the separating-axis test (box axes, triangle normal, and the nine cross products of box axes and
/// triangle edges). Touching counts as meeting; a triangle without area is tested by its box and edge axes.
KVTMESH_EXPORT bool TriangleOverlapsBox(const Eigen::Vector3d& i_centre, const Eigen::Vector3d& i_half_size,
                                        const Eigen::Vector3d& i_a, const Eigen::Vector3d& i_b,
                                        const Eigen::Vector3d& i_c);

} // namespace detail
} // namespace kvt
