/*
 * Computes, for one octree node, a representative point for each edge, each face and the whole
 * cube, starting from the field values at the corners. Edges take a root of the field along them;
 * faces and the cube minimise the distance to the planes at the edge crossings and pull the result
 * onto the surface. If that misses the surface or leaves the element under clamping, a small
 * marching grid is searched, with the unpulled minimiser or a corner as last resort. QEFData fills
 * corners first, then edges, because edges read the corners, and faces and the cube read both.
 */
#include "kvtisosurfacing/QEFData.h"

#include <bitset>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "kvtisosurfacing/CreateGridForRoi.h"
#include "kvtisosurfacing/FindSeedCell.h"
#include "kvtisosurfacing/QEFAccumulator.h"
#include "kvtisosurfacing/QEFNodeGeometry.h"
#include "kvtisosurfacing/SeededSurfaceMarchingCubes.h"
#include "kvtisosurfacing/TriangleProcessorFindOptimalQEFPoint.h"
#include "kvtmath3d/CubeEdgeIterable.h"
#include "kvtmath3d/CubeFaceIterable.h"
#include "kvtmath3d/CubeSpace.h"
#include "kvtmath3d/CubeVertexIterable.h"
#include "kvtmath3d/RootFinding.h"

namespace kvt {
namespace Isosurfacing {

namespace {

// Solve applies this to the normal matrix, so it cuts squared singular values of the stacked
// normals.
constexpr double g_singular_value_tolerance = 0.02;
constexpr int g_pull_steps = 10;

/// Newton steps onto the surface; with i_fixed_axis below 3 the gradient's component on that axis is
/// dropped, so the point stays in its plane. Returns |f| at the final point.
double PullOntoSurface(const IScalarField<3>& i_field, Eigen::Vector3d& io_point, unsigned i_fixed_axis,
                       double i_tolerance) {
  auto sample = i_field.EvaluateWithGradient(io_point);
  if (i_fixed_axis < 3) {
    sample.gradient[i_fixed_axis] = 0.0;
  }
  for (int step = 0; step < g_pull_steps; ++step) {
    if (std::abs(sample.evaluation) <= i_tolerance) {
      break;
    }
    const double squared = sample.gradient.squaredNorm();
    // Stops on a zero gradient, where the step would divide by zero, and on NaN.
    if (!(squared > 0.0)) {
      break;
    }
    // Steps against the gradient by f / |gradient|: f = 0.5 with gradient (0, 0, 2) moves z by
    // -0.5 * 2 / 4 = -0.25.
    io_point -= sample.evaluation * sample.gradient / squared;
    sample = i_field.EvaluateWithGradient(io_point);
    if (i_fixed_axis < 3) {
      sample.gradient[i_fixed_axis] = 0.0;
    }
  }
  return std::abs(sample.evaluation);
}

/// The corner among i_corners with the smallest |value| (the first on ties).
template <typename Corners>
Eigen::Vector3d SmallestCorner(const Rect<3, double>& i_node, const Corners& i_corners,
                               const std::array<QEFVertexData, 8>& i_values) {
  unsigned best = i_corners[0];
  for (const CubeElementIds::Vertex v : i_corners) {
    if (std::abs(i_values[v].value) < std::abs(i_values[best].value)) {
      best = v;
    }
  }
  return detail::VertexPosition(i_node, best);
}

/// The surface search: marches the surface from the crossings of i_edges (those the marching has not
/// reached yet) on i_grid and returns the best-scoring point inside the element, if any. An edge whose
/// crossing finds no seed cell is skipped.
template <typename Edges>
optional<Eigen::Vector3d> SearchSurface(const IScalarField<3>& i_field, const Rect<3, double>& i_node,
                                        unsigned i_element, const QEFAccumulator& i_qef,
                                        const Grid::RegularGrid<3, double>& i_grid, const Edges& i_edges,
                                        const std::array<QEFEdgeData, 12>& i_edge_data, double i_tolerance) {
  TriangleProcessorFindOptimalQEFPoint processor(i_node, i_element, i_qef, i_grid);
  const CubeEdgeIterable<CubeElementIds::Cube> cube_edges;
  std::bitset<12> covered;
  for (const CubeElementIds::Edge edge : i_edges) {
    const unsigned index = cube_edges.IndexOf(edge);
    const QEFEdgeData& data = i_edge_data[index];
    if (covered[index] || !data.HasCrossing()) {
      continue;
    }
    const Eigen::Vector3d seed = i_grid.GetGeometry().Clamp(data.point);
    const optional<Grid::CellIndex<3>> cell = FindSeedCell(i_field, i_grid, seed, 3);
    if (!cell) {
      continue;
    }
    SeededSurfaceMarchingCubes(i_field, processor, *cell, i_tolerance);
    // Edges the marching has touched lie on a part of the surface already searched, so the loop
    // skips them as seeds.
    covered |= processor.GetTouchedEdges();
  }
  return processor.GetBestPoint();
}

/// What a search that found nothing inside the element leaves: the QEF point when it lies in the
/// element, else the corner of smallest |value|.
Eigen::Vector3d SearchFallback(const Eigen::Vector3d& i_qef_point, const Rect<3, double>& i_element_rect,
                               const Eigen::Vector3d& i_corner) {
  return i_element_rect.Contains(i_qef_point) ? i_qef_point : i_corner;
}

} // namespace

QEFVertexData::QEFVertexData(const IScalarField<3>& i_field, const octree::IndexStack& i_node,
                             CubeElementIds::Vertex i_vertex)
    : value(i_field.Evaluate(detail::VertexPosition(detail::NodeRect(i_node), i_vertex))) {}

// A zero point and a NaN normal stand for an edge without a usable crossing; the constructor below
// starts from this state and its early returns keep the normal NaN.
QEFEdgeData::QEFEdgeData()
    : point(Eigen::Vector3d::Zero()),
      normal(Eigen::Vector3d::Constant(std::numeric_limits<double>::quiet_NaN())) {}

QEFEdgeData::QEFEdgeData(const IScalarField<3>& i_field, const octree::IndexStack& i_node,
                         CubeElementIds::Edge i_edge, const std::array<QEFVertexData, 8>& i_values,
                         double i_tolerance)
    : QEFEdgeData() {
  // Written so that NaN is refused as well. The check comes before the sign test, so it throws
  // even for an edge without a crossing.
  if (!(i_tolerance > 0.0)) {
    throw std::invalid_argument("[QEFData] Edge calculation tolerance must be strictly positive.");
  }
  const CubeVertexIterable<CubeElementIds::Edge> ends(i_edge);
  const double f0 = i_values[CubeVertexIterable<CubeElementIds::Cube>::IndexOf(ends[0])].value;
  const double f1 = i_values[CubeVertexIterable<CubeElementIds::Cube>::IndexOf(ends[1])].value;
  // A zero end does not count as an equal sign: 0 and 3 give product 0 and go on to the root
  // search.
  if (f0 * f1 > 0.0) {
    return;
  }
  const auto segment = detail::EdgeEnds(detail::NodeRect(i_node), CubeElement<3>(i_edge));
  // The ends answer from the stored corner values, which saves evaluations and keeps the signs the
  // test above saw.
  const auto along_edge = [&](double i_t) {
    if (i_t == 0.0) {
      return f0;
    }
    if (i_t == 1.0) {
      return f1;
    }
    return i_field.Evaluate((1.0 - i_t) * segment.first + i_t * segment.second);
  };
  const double t = RootFinding::RegulaFalsi(along_edge, Range<double>(0.0, 1.0), i_tolerance);
  point = (1.0 - t) * segment.first + t * segment.second;
  if (point.hasNaN()) {
    return;
  }
  const Eigen::Vector3d gradient = i_field.EvaluateWithGradient(point).gradient;
  // A zero gradient is kept as it is; its plane then adds no constraint, only a point to the mass
  // point.
  normal = gradient.squaredNorm() > 0.0 ? Eigen::Vector3d(gradient.normalized()) : gradient;
}

QEFFaceData::QEFFaceData(const IScalarField<3>& i_field, const octree::IndexStack& i_node,
                         CubeElementIds::Face i_face, const std::array<QEFEdgeData, 12>& i_edges,
                         const std::array<QEFVertexData, 8>& i_values, QEFClampBehavior i_clamp,
                         double i_tolerance) {
  const CubeElement<3> face(i_face);
  // The axis missing from the face's span: a face in x and y has span 3, and 7 ^ 3 = 4 is z, index
  // 2.
  const unsigned fixed_axis = CubeSpace(7u ^ face.GetSpan()).GetCoordinateIndex();
  const Rect<3, double> node = detail::NodeRect(i_node);
  const Rect<3, double> face_rect = detail::ElementRect(node, face);
  const CubeEdgeIterable<CubeElementIds::Face> face_edges(i_face);
  const CubeEdgeIterable<CubeElementIds::Cube> cube_edges;

  QEFAccumulator qef;
  int planes = 0;
  for (const CubeElementIds::Edge edge : face_edges) {
    const QEFEdgeData& data = i_edges[cube_edges.IndexOf(edge)];
    if (!data.HasCrossing()) {
      continue;
    }
    // Dropping the fixed component leaves the QEF without a constraint on that axis, so the
    // solution keeps the mass point's coordinate there, which is the face's own.
    Eigen::Vector3d projected = data.normal;
    projected[fixed_axis] = 0.0;
    if (projected.squaredNorm() > 0.0) {
      projected.normalize();
    }
    qef.AddPlane(data.point, projected);
    ++planes;
  }
  const Eigen::Vector3d corner =
      SmallestCorner(node, CubeVertexIterable<CubeElementIds::Face>(i_face), i_values);
  // Solve would divide by a point count of zero here.
  if (planes == 0) {
    point = corner;
    return;
  }
  const Eigen::Vector3d qef_point = qef.Solve(g_singular_value_tolerance).point;
  Eigen::Vector3d x = qef_point;
  const double residual = PullOntoSurface(i_field, x, fixed_axis, i_tolerance);
  // DoNotClamp accepts a point outside the face as long as it is on the surface; otherwise leaving
  // the face leads to the search below.
  if (residual < i_tolerance && (i_clamp == QEFClampBehavior::DoNotClamp || face_rect.Contains(x))) {
    point = x;
    return;
  }

  // The search region is the face grown by a quarter of the node and clipped to the node: for a
  // node of size 4, d is 1 and the region is 4 by 4 by 1.
  const double d = node.GetSize()[0] / 4.0;
  const Rect<3, double> grown(face_rect.GetOrigin() - Eigen::Vector3d::Constant(d),
                              face_rect.GetSize() + Eigen::Vector3d::Constant(2.0 * d));
  const Grid::RegularGrid<3, double> grid = CreateGridForRoi(grown.Intersect(node), d);
  const optional<Eigen::Vector3d> best =
      SearchSurface(i_field, node, i_face, qef, grid, face_edges, i_edges, i_tolerance);
  point = best ? *best : SearchFallback(qef_point, face_rect, corner);
}

QEFCubeData::QEFCubeData(const IScalarField<3>& i_field, const octree::IndexStack& i_node,
                         const std::array<QEFEdgeData, 12>& i_edges,
                         const std::array<QEFVertexData, 8>& i_values, QEFClampBehavior i_clamp,
                         double i_tolerance) {
  const Rect<3, double> node = detail::NodeRect(i_node);
  QEFAccumulator qef;
  int planes = 0;
  for (const QEFEdgeData& data : i_edges) {
    if (data.HasCrossing()) {
      qef.AddPlane(data.point, data.normal);
      ++planes;
    }
  }
  const Eigen::Vector3d corner = SmallestCorner(node, CubeVertexIterable<CubeElementIds::Cube>(), i_values);
  if (planes == 0) {
    point = corner;
    rank = 0;
    return;
  }
  const QEFSolution solution = qef.Solve(g_singular_value_tolerance);
  // Set before the pull because an accepted pull replaces the point but keeps this rank.
  point = solution.point;
  rank = solution.rank;
  Eigen::Vector3d x = solution.point;
  const double residual = PullOntoSurface(i_field, x, 3, i_tolerance);
  if (residual <= i_tolerance && (i_clamp == QEFClampBehavior::DoNotClamp || node.Contains(x))) {
    point = x;
    return;
  }

  // Four cells along each side match the step the faces use on a cubic node.
  const Grid::RegularGrid<3, double> grid(node, Size<3, unsigned int>(4, 4, 4));
  const optional<Eigen::Vector3d> best =
      SearchSurface(i_field, node, CubeElementIds::CubeXYZ, qef, grid,
                    CubeEdgeIterable<CubeElementIds::Cube>(), i_edges, i_tolerance);
  point = best ? *best : SearchFallback(solution.point, node, corner);
  // Replaces the QEF's rank whenever the search was needed, even if a fallback supplied the point,
  // so the node counts as smooth.
  rank = 1;
}

QEFData::QEFData(const IScalarField<3>& i_field, const octree::IndexStack& i_node, double i_tolerance,
                 QEFClampBehavior i_clamp) {
  for (unsigned v = 0; v < 8; ++v) {
    vertices[v] = QEFVertexData(i_field, i_node, static_cast<CubeElementIds::Vertex>(v));
  }
  const CubeEdgeIterable<CubeElementIds::Cube> cube_edges;
  for (unsigned k = 0; k < 12; ++k) {
    // Stored in cube_edges order, since the faces and the search look edges up by IndexOf.
    edges[k] = QEFEdgeData(i_field, i_node, cube_edges[k], vertices, i_tolerance);
  }
  const CubeFaceIterable<CubeElementIds::Cube> cube_faces;
  for (unsigned k = 0; k < 6; ++k) {
    faces[k] = QEFFaceData(i_field, i_node, cube_faces[k], edges, vertices, i_clamp, i_tolerance);
  }
  cube = QEFCubeData(i_field, i_node, edges, vertices, i_clamp, i_tolerance);
}

} // namespace Isosurfacing
} // namespace kvt
