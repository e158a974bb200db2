/*
 * Collects the points of marched simplices and keeps the one with the lowest QEF error inside a
 * node element. Each new point in the element is also compared with the node's twelve edges to
 * record which of them the surface reached. One mutex covers the whole of AddSimplex, since the
 * seen points, best point and edge flags change together.
 */
#include "kvtisosurfacing/TriangleProcessorFindOptimalQEFPoint.h"

#include <cmath>
#include <limits>

#include <Eigen/Geometry>

#include "kvtisosurfacing/QEFNodeGeometry.h"
#include "kvtmath3d/CubeEdgeIterable.h"

namespace kvt {

namespace {

/// Distance from a point to the segment (a, b).
double DistanceToSegment(const Eigen::Vector3d& i_point, const Eigen::Vector3d& i_a,
                         const Eigen::Vector3d& i_b) {
  const Eigen::Vector3d u = i_b - i_a;
  const Eigen::Vector3d d = i_point - i_a;
  const double b = d.dot(u);
  // Also catches a segment of zero length, where the dot product is 0, so the division below never
  // sees a zero denominator.
  if (b <= 0.0) {
    return d.norm();
  }
  if (b >= u.squaredNorm()) {
    return (i_point - i_b).norm();
  }
  // Cross product length over segment length: for a = (0,0,0), b = (2,0,0) and point (1,3,0) this
  // is sqrt(36 / 4) = 3.
  return std::sqrt(u.cross(d).squaredNorm() / u.squaredNorm());
}

} // namespace

TriangleProcessorFindOptimalQEFPoint::TriangleProcessorFindOptimalQEFPoint(
    const Rect<3, double>& i_node_rect, unsigned i_element, const Isosurfacing::QEFAccumulator& i_qef,
    const Grid::RegularGrid<3, double>& i_grid)
    : nodeRect(i_node_rect), element(i_element),
      elementRect(Isosurfacing::detail::ElementRect(i_node_rect, CubeElement<3>::CreateFromId(i_element))),
      qef(i_qef), grid(i_grid), seenPoints(8), bestError(std::numeric_limits<double>::infinity()) {
  seenPoints.max_load_factor(1.0f);
}

TriangleProcessorFindOptimalQEFPoint::~TriangleProcessorFindOptimalQEFPoint() = default;

void TriangleProcessorFindOptimalQEFPoint::AddSimplex(const Isosurfacing::MHCSimplex<3>& i_simplex) {
  std::lock_guard<std::mutex> lock(mutex);
  const CubeEdgeIterable<CubeElementIds::Cube> edges;
  for (const auto& point_on_edge : i_simplex.points) {
    const Eigen::Vector3d& p = point_on_edge.point;
    // Recorded before the containment test, so a repeated point outside the element is skipped
    // here too.
    if (!seenPoints.insert(p).second) {
      continue;
    }
    if (!elementRect.Contains(p)) {
      continue;
    }
    const double error = qef.CalculateError(p);
    // Starting from infinity, the first finite error wins; on a tie the earlier point stays, and a
    // NaN error is never taken.
    if (error < bestError) {
      bestPoint = p;
      bestError = error;
    }
    // No early exit, because a point on a node corner touches several edges. Bit k follows the
    // order of CubeEdgeIterable.
    for (unsigned k = 0; k < 12; ++k) {
      const auto ends = Isosurfacing::detail::EdgeEnds(nodeRect, CubeElement<3>(edges[k]));
      if (DistanceToSegment(p, ends.first, ends.second) < 2.220446049250313e-16) {
        touchedEdges.set(k);
      }
    }
  }
}

} // namespace kvt
