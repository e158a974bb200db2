#pragma once

#include <array>
#include <utility>

#include <Eigen/Core>

#include "kvtisosurfacing/kvtisosurfacing_export.h"
#include "kvtmath3d/CubeElementIds.h"
#include "kvtmath3d/Rect.h"
#include "kvtoctree/IndexStack.h"

namespace kvt {
namespace Isosurfacing {
namespace dc_helpers {

using Segment = std::pair<Eigen::Vector3d, Eigen::Vector3d>;
using Triangle = std::array<Eigen::Vector3d, 3>;

/// The face of cell i_a (a cube face id of its own) that it shares with cell i_b of a 2 x 2 x 2 block:
/// the lower face when i_b lies below, the upper when above. Throws std::invalid_argument "[CubeSpace]
/// Cannot return space as orientation." unless the ids differ in exactly one axis.
KVTISOSURFACING_EXPORT CubeElementIds::Face CalculateCommonFace(CubeElementIds::Vertex i_a,
                                                                CubeElementIds::Vertex i_b);

/// True when the corner values differ in sign, a value of 0 counting as positive; NaN never flips.
KVTISOSURFACING_EXPORT bool EdgeHasSignFlip(double i_p, double i_q);

/// The box of an octree cell: origin (x, y, z) 2^-L, side 2^-L.
KVTISOSURFACING_EXPORT Rect<3, double> CalculateCellBox(const octree::IndexStack& i_address);

/// The edge i_edge of box i_box as a segment from its low to its high end.
KVTISOSURFACING_EXPORT Segment CalculateEdgeSegment(const Rect<3, double>& i_box,
                                                    CubeElementIds::Edge i_edge);

/// Closed segment against closed box (separating axes; a segment of length 0 is a containment test).
KVTISOSURFACING_EXPORT bool SegmentIntersectsBox(const Segment& i_segment, const Rect<3, double>& i_box);

/// Closed segment against closed triangle (Moller-Trumbore); |det| < 1e-8 (absolute) counts as a miss.
KVTISOSURFACING_EXPORT bool SegmentIntersectsTriangle(const Segment& i_segment, const Triangle& i_triangle);

/// Whether splitting quad i_quad along (q[t+1], q[t+3]) puts the sign-changing edge i_edge through the
/// quad without the two triangles folding back across it.
KVTISOSURFACING_EXPORT bool IsValidQuadSplit(const std::array<Eigen::Vector3d, 4>& i_quad, unsigned i_start,
                                             const Segment& i_edge);

} // namespace dc_helpers
} // namespace Isosurfacing
} // namespace kvt
