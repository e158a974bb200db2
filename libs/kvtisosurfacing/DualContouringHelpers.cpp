/*
 * Supplies the geometry and tests that dual contouring needs, as free functions without shared
 * state. Some turn cell addresses and cube element ids into boxes, segments and faces; others test
 * segments against boxes and triangles. The quad split test applies the triangle test twice, first
 * to the edge, then to the diagonal.
 */
#include "kvtisosurfacing/DualContouringHelpers.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Geometry>

#include "kvtmath3d/CubeElement.h"
#include "kvtmath3d/CubeFaceIterable.h"
#include "kvtmath3d/CubeSpace.h"
#include "kvtmath3d/CubeVertexIterable.h"

namespace kvt {
namespace Isosurfacing {
namespace dc_helpers {

CubeElementIds::Face CalculateCommonFace(CubeElementIds::Vertex i_a, CubeElementIds::Vertex i_b) {
  const CubeSpaceIds::Orientation axis = CubeSpace(i_a ^ i_b).GetAsOrientation();
  // The ids' common bits give the edge's position and their differing bit its direction. Cells 3
  // and 1 give id 17, the edge with ends 1 and 3; i_b = 1 is end 0, so the lower y face is
  // returned.
  const CubeElementIds::Edge edge =
      CubeElement<3>::CreateFromId(((i_a ^ i_b) << 3) | (i_a & i_b)).GetAsEdge();
  const unsigned side = CubeVertexIterable<CubeElementIds::Edge>(edge).IndexOf(i_b);
  return CubeFaceIterable<CubeElementIds::Cube>(axis)[side];
}

bool EdgeHasSignFlip(double i_p, double i_q) {
  const double product = i_p * i_q;
  // The second test handles a zero corner: (0, -1) flips, while (0, 1) and (0, 0) do not.
  return product < 0.0 || (product == 0.0 && (i_p < 0.0 || i_q < 0.0));
}

Rect<3, double> CalculateCellBox(const octree::IndexStack& i_address) {
  const double side = std::ldexp(1.0, -static_cast<int>(i_address.GetLevel()));
  const Grid::CellIndex<3> cell = i_address.GetGridCellIndex();
  return Rect<3, double>(Eigen::Vector3d(cell[0], cell[1], cell[2]) * side, Eigen::Vector3d::Constant(side));
}

Segment CalculateEdgeSegment(const Rect<3, double>& i_box, CubeElementIds::Edge i_edge) {
  const CubeElement<3> element(i_edge);
  Eigen::Vector3d centre;
  for (unsigned axis = 0; axis < 3; ++axis) {
    // Position 0 or 1 picks the low or high side; the spanned axis gets the midpoint, which is
    // replaced by the two ends below.
    centre[axis] =
        i_box.GetOrigin()[axis] + (2.0 * element.GetPosition(axis) + (element.SpansAxis(axis) ? 1.0 : 0.0)) *
                                      i_box.GetSize()[axis] / 2.0;
  }
  const unsigned axis = CubeSpace(element.GetSpan()).GetCoordinateIndex();
  Segment segment(centre, centre);
  segment.first[axis] = i_box.GetOrigin()[axis];
  segment.second[axis] = i_box.GetOrigin()[axis] + i_box.GetSize()[axis];
  return segment;
}

bool SegmentIntersectsBox(const Segment& i_segment, const Rect<3, double>& i_box) {
  const Eigen::Vector3d& p0 = i_segment.first;
  const Eigen::Vector3d& p1 = i_segment.second;
  const Eigen::Vector3d direction = p1 - p0;
  if (direction.norm() == 0.0) {
    return i_box.Contains(p0);
  }
  const Eigen::Vector3d half = i_box.GetSize() / 2.0;
  const Eigen::Vector3d centre = i_box.GetOrigin() + half;
  // Projects both shapes onto the axis and looks for a gap. The comparison is strict, so shapes
  // that only touch are not separated.
  const auto separates = [&](const Eigen::Vector3d& i_axis) {
    const double a = p0.dot(i_axis);
    const double b = p1.dot(i_axis);
    const double r =
        std::abs(i_axis.x()) * half.x() + std::abs(i_axis.y()) * half.y() + std::abs(i_axis.z()) * half.z();
    const double c = centre.dot(i_axis);
    const double lower = std::max(std::min(a, b), std::min(c - r, c + r));
    const double upper = std::min(std::max(a, b), std::max(c - r, c + r));
    return lower > upper;
  };
  for (int k = 0; k < 3; ++k) {
    const Eigen::Vector3d unit = Eigen::Vector3d::Unit(k);
    // A direction parallel to unit gives a zero cross product; all projections are then 0 and no
    // gap is found, so this needs no special case.
    if (separates(unit) || separates(direction.cross(unit))) {
      return false;
    }
  }
  return true;
}

bool SegmentIntersectsTriangle(const Segment& i_segment, const Triangle& i_triangle) {
  const Eigen::Vector3d e1 = i_triangle[1] - i_triangle[0];
  const Eigen::Vector3d e2 = i_triangle[2] - i_triangle[0];
  const Eigen::Vector3d direction = i_segment.second - i_segment.first;
  const Eigen::Vector3d p = direction.cross(e2);
  const double det = e1.dot(p);
  // The determinant vanishes when the segment is parallel to the triangle's plane or the triangle
  // has no area, so this also guards the divisions below.
  if (std::abs(det) < 1e-8) {
    return false;
  }
  const Eigen::Vector3d t = i_segment.first - i_triangle[0];
  const double u = t.dot(p) / det;
  if (u < 0.0 || u > 1.0) {
    return false;
  }
  const Eigen::Vector3d q = t.cross(e1);
  const double w = direction.dot(q) / det;
  if (w < 0.0 || u + w > 1.0) {
    return false;
  }
  const double s = e2.dot(q) / det;
  return 0.0 <= s && s <= 1.0;
}

bool IsValidQuadSplit(const std::array<Eigen::Vector3d, 4>& i_quad, unsigned i_start, const Segment& i_edge) {
  const auto q = [&](unsigned i_offset) -> const Eigen::Vector3d& {
    return i_quad[(i_start + i_offset) % 4];
  };
  // Once the edge hits one triangle, this diagonal must cross the triangle spanned by the edge and
  // the other triangle's far corner. In a unit square with i_start 0, an upright edge through
  // (0.25, 0.25) meets the diagonal's crossing at (0.5, 0.5), so the split is valid.
  const Segment diagonal(q(1), q(3));
  if (SegmentIntersectsTriangle(i_edge, {q(0), q(1), q(3)})) {
    return SegmentIntersectsTriangle(diagonal, {i_edge.first, i_edge.second, q(2)});
  }
  if (SegmentIntersectsTriangle(i_edge, {q(1), q(3), q(2)})) {
    return SegmentIntersectsTriangle(diagonal, {i_edge.first, i_edge.second, q(0)});
  }
  return false;
}

} // namespace dc_helpers
} // namespace Isosurfacing
} // namespace kvt
