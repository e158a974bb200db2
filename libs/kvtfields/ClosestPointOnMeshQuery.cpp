/*
 * Finds the mesh triangle nearest to a point by visiting octree nodes in order of distance and
 * lowering the distance limit at each improvement. Setup has a fixed order: the vertex box gives
 * the unit-cube transform, and the transform lays out the octree. Nodes are measured in unit-cube
 * units but triangles in world units, so world squared distances are multiplied by the squared
 * scale before they meet the limit. Visited marks live in a per-thread table, not in the query
 * object.
 */
#include "kvtfields/ClosestPointOnMeshQuery.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "kvtfields/CalculateTransformToUnitCube.h"
#include "kvtfields/ClosestPointOnTriangleQuery.h"
#include "kvtmath3d/Rect.h"
#include "kvtmesh/CreateTriangleOctree.h"
#include "kvtoctree/DistanceOrderedTraversal.h"
#include "kvtoctree/IndexStack.h"
#include "kvtoctree/SquaredDistanceToPoint.h"

namespace kvt {

namespace {

// Marks triangles already tested in the current query. A triangle listed in several leaves is tested
// once. Each query takes a new epoch instead of clearing one flag per triangle, so a query costs what it
// visits, not the size of the mesh. One table per thread; queries do not nest.
class VisitedTriangles {
public:
  static VisitedTriangles& ForThisThread(std::size_t i_triangle_count) {
    thread_local VisitedTriangles table;
    table.Begin(i_triangle_count);
    return table;
  }

  /// True the first time a triangle is seen in the current query.
  bool Visit(unsigned int i_triangle) {
    std::uint32_t& stamp = m_stamps[i_triangle];
    if (stamp == m_epoch) {
      return false;
    }
    stamp = m_epoch;
    return true;
  }

private:
  void Begin(std::size_t i_triangle_count) {
    // The table only grows. New entries are 0, which is never the current epoch once Begin has
    // returned, so they read as not yet seen.
    if (m_stamps.size() < i_triangle_count) {
      m_stamps.resize(i_triangle_count, 0);
    }
    // When the 32-bit counter wraps to 0, stamps left by old queries could equal a coming epoch,
    // so they are cleared and counting restarts at 1.
    if (++m_epoch == 0) {
      std::fill(m_stamps.begin(), m_stamps.end(), 0);
      m_epoch = 1;
    }
  }

  std::vector<std::uint32_t> m_stamps;
  std::uint32_t m_epoch = 0;
};

// Hands the pointer back so that the null check can run in the initializer list, where
// TransformOfVertices dereferences the mesh before the constructor body starts.
std::shared_ptr<const ClosestPointOnMeshQuery<double>::Mesh>
CheckedMesh(std::shared_ptr<const ClosestPointOnMeshQuery<double>::Mesh> ip_mesh) {
  if (!ip_mesh) {
    throw std::invalid_argument("The given mesh cannot be a null pointer.");
  }
  return ip_mesh;
}

AffineTransform<float> TransformOfVertices(const ClosestPointOnMeshQuery<double>::Mesh& i_mesh) {
  Rect<3, float> region = Rect<3, float>::CreateEmpty();
  for (const auto& vertex : i_mesh.GetVertices()) {
    region.Extend(vertex);
  }
  return CalculateTransformToUnitCube(region);
}

// Bounds is a template parameter because TriangleBounds is private to the query class: this free
// function cannot name it, but the constructors can pass it. Entry i belongs to triangle i, which
// is how FindClosestPoint indexes the result.
template <typename Bounds>
std::shared_ptr<const std::vector<Bounds>> BoundsOf(const ClosestPointOnMeshQuery<double>::Mesh& i_mesh) {
  auto bounds = std::make_shared<std::vector<Bounds>>();
  bounds->reserve(i_mesh.GetNumberOfTriangles());
  const auto& vertices = i_mesh.GetVertices();
  for (const auto& triangle : i_mesh.GetTriangles()) {
    const Eigen::Vector3d a = vertices[triangle[0]].template cast<double>();
    const Eigen::Vector3d b = vertices[triangle[1]].template cast<double>();
    const Eigen::Vector3d c = vertices[triangle[2]].template cast<double>();
    const Eigen::Vector3d low = a.cwiseMin(b).cwiseMin(c);
    const Eigen::Vector3d high = a.cwiseMax(b).cwiseMax(c);
    bounds->push_back({low, high, 1e-12 * (high - low).squaredNorm()});
  }
  return bounds;
}

} // namespace

ClosestPointOnMeshQuery<double>::ClosestPointOnMeshQuery(std::shared_ptr<const Mesh> ip_mesh)
    : mp_mesh(CheckedMesh(std::move(ip_mesh))), m_transform(TransformOfVertices(*mp_mesh)) {
  mp_triangle_octree = CreateTriangleOctree(*mp_mesh, m_transform, 100, 8);
  mp_bounds = BoundsOf<TriangleBounds>(*mp_mesh);
}

// The transform must be the one the octree was laid out with, since it places the query point
// among the nodes; this is not checked.
ClosestPointOnMeshQuery<double>::ClosestPointOnMeshQuery(
    std::shared_ptr<const Mesh> ip_mesh, std::shared_ptr<const TriangleOctree> ip_triangle_octree,
    const AffineTransform<float>& i_transform)
    : mp_mesh(std::move(ip_mesh)), mp_triangle_octree(std::move(ip_triangle_octree)),
      m_transform(i_transform) {
  if (!mp_mesh) {
    throw std::invalid_argument("ip_mesh cannot be a null pointer");
  }
  if (!mp_triangle_octree) {
    throw std::invalid_argument("ip_triangle_octree cannot be a null pointer");
  }
  mp_bounds = BoundsOf<TriangleBounds>(*mp_mesh);
}

optional<ClosestPointOnMeshQuery<double>::ClosestPointInfo>
ClosestPointOnMeshQuery<double>::FindClosestPoint(const Eigen::Vector3d& i_point,
                                                  double i_maximum_distance) const {
  using ConstStepper = octree::Stepper<const TriangleOctree::NodeType>;
  ConstStepper stepper = mp_triangle_octree->GetStepper();
  const Eigen::Vector3d unit_point = m_transform.TransformPoint(i_point.cast<float>()).cast<double>();
  // One matrix entry stands for the whole scale, which requires a uniform scale without rotation.
  // With scale 0.5, a world squared distance of 16 becomes 16 * 0.25 = 4.
  const double scale = static_cast<double>(m_transform.GetMatrix()(0, 0));
  const double scale_squared = scale * scale;
  auto metric = std::make_shared<const octree::SquaredDistanceToPoint>(unit_point);

  double maximum_metric = std::numeric_limits<double>::infinity();
  if (i_maximum_distance < std::numeric_limits<double>::infinity()) {
    const double unit_distance = scale * i_maximum_distance;
    // The box encloses the ball of allowed distances. With scale 0.5 and a limit of 4 it reaches 2
    // to each side of the point, its edge is 4, and the squared limit is 4.
    const Rect<3, double> search_box(unit_point - Eigen::Vector3d::Constant(unit_distance),
                                     Eigen::Vector3d::Constant(2.0 * unit_distance));
    stepper.MoveToDescendant(octree::IndexStack(search_box));
    maximum_metric = unit_distance * unit_distance;
  }

  optional<ClosestPointInfo> result;
  const auto& vertices = mp_mesh->GetVertices();
  const auto& triangles = mp_mesh->GetTriangles();
  const auto& bounds = *mp_bounds;
  VisitedTriangles& visited = VisitedTriangles::ForThisThread(triangles.size());

  octree::DistanceOrderedTraversal<ConstStepper> traversal(stepper, metric, maximum_metric);
  const auto end = traversal.end();
  for (; traversal != end; ++traversal) {
    const auto& node = (*traversal).GetNode();
    if (!node.IsLeaf()) {
      continue;
    }
    for (unsigned int t : node.GetData()) {
      if (!visited.Visit(t)) {
        continue;
      }
      // Squared distance to the triangle's box, a lower bound of the distance to the triangle. With the
      // margin (relative 1e-6, absolute 1e-12 of the box's squared diagonal) rounding cannot make a
      // skipped triangle one that the exact test would have accepted: results are those of testing all.
      const TriangleBounds& box = bounds[t];
      // Per axis, at most one difference is positive, and the clamp at 0 covers a point between
      // the faces. For a box from 0 to 1 and a point at 3, the axis gives max(-3, 2, 0) = 2.
      const double box_squared_distance =
          (box.low - i_point).cwiseMax(i_point - box.high).cwiseMax(0.0).squaredNorm();
      if (box_squared_distance * scale_squared >
          1.000001 * traversal.GetMaximumDistanceMetric() + box.margin * scale_squared) {
        continue;
      }
      const auto& triangle = triangles[t];
      const ClosestPointOnTriangleQuery<double> query(vertices[triangle[0]].cast<double>(),
                                                      vertices[triangle[1]].cast<double>(),
                                                      vertices[triangle[2]].cast<double>());
      const auto closest = query.FindClosestPoint(i_point);
      const double unit_squared_distance = closest.squared_distance * scale_squared;
      // The comparison is strict, so a triangle exactly at the limit is rejected and a NaN
      // distance never becomes the result.
      if (traversal.GetMaximumDistanceMetric() > unit_squared_distance) {
        result = ClosestPointInfo{t, closest.weights[0], closest.weights[1], closest.weights[2],
                                  closest.squared_distance};
        traversal.SetMaximumDistanceMetric(unit_squared_distance);
      }
    }
  }
  return result;
}

} // namespace kvt
