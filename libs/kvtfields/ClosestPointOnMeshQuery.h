#pragma once

#include <limits>
#include <memory>
#include <vector>

#include <Eigen/Core>

#include "kvtfields/kvtfields_export.h"
#include "kvtmath3d/AffineTransform.h"
#include "kvtmesh/SimplexMesh.h"
#include "kvtoctree/Tree.h"
#include "kvtutility/Optional.h"

namespace kvt {

template <typename Scalar> class ClosestPointOnMeshQuery;

/// Nearest point of a triangle mesh to a point: a best-first search over a triangle octree laid out in a
/// unit-cube frame. Node bounds are compared in unit-cube coordinates (single-precision transform),
/// triangle distances are exact in world coordinates (double). Mesh and octree are shared by copies and
/// only read: any number of threads may query one object at once.
template <> class KVTFIELDS_EXPORT ClosestPointOnMeshQuery<double> {
public:
  using Mesh = SimplexMesh<2, 3, float>;
  using TriangleOctree = octree::Tree<std::vector<unsigned int>>;

  /// The answer: triangle, barycentric weights of its stored vertices 0, 1, 2 (w0 = 1 - w1 - w2), and the
  /// squared distance in world units.
  struct ClosestPointInfo {
    unsigned int triangle;
    double w0, w1, w2;
    double squared_distance;
  };

  /// Builds the unit-cube transform of the mesh's vertex bounding box and the triangle octree
  /// (at most 100 triangles per leaf, 8 levels). Throws std::invalid_argument for a null mesh
  /// ("The given mesh cannot be a null pointer.") or a mesh without vertices, std::domain_error when the
  /// vertices span less than about 0.02154 world units.
  explicit ClosestPointOnMeshQuery(std::shared_ptr<const Mesh> ip_mesh);

  /// From parts built for the same mesh. Throws std::invalid_argument for a null mesh or octree.
  ClosestPointOnMeshQuery(std::shared_ptr<const Mesh> ip_mesh,
                          std::shared_ptr<const TriangleOctree> ip_triangle_octree,
                          const AffineTransform<float>& i_transform);

  /// The nearest triangle whose distance to i_point (world coordinates) is below i_maximum_distance (world
  /// units, +inf for no limit). Of triangles at exactly the same distance the first one examined wins.
  /// Empty when no triangle qualifies, which includes a point with a non-finite coordinate.
  optional<ClosestPointInfo>
  FindClosestPoint(const Eigen::Vector3d& i_point,
                   double i_maximum_distance = std::numeric_limits<double>::infinity()) const;

  const std::shared_ptr<const Mesh>& GetMesh() const { return mp_mesh; }

  const std::shared_ptr<const TriangleOctree>& GetTriangleOctree() const { return mp_triangle_octree; }
  const AffineTransform<float>& GetTransform() const { return m_transform; }

private:
  struct TriangleBounds {
    Eigen::Vector3d low, high;
    double margin; // covers rounding between a box bound and the exact triangle distance
  };

  std::shared_ptr<const Mesh> mp_mesh;
  std::shared_ptr<const TriangleOctree> mp_triangle_octree;
  AffineTransform<float> m_transform;
  // World boxes of the triangles: a triangle whose box is not nearer than the best so far cannot replace
  // it and is not tested. Built from the mesh, shared by copies.
  std::shared_ptr<const std::vector<TriangleBounds>> mp_bounds;
};

} // namespace kvt
