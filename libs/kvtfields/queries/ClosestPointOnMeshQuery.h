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

/// Nearest point of a triangle mesh to a point: a nearest-first search over a flat tree of triangle boxes
/// (world coordinates, double) whose leaves hold a few triangles with their corners. Triangle distances
/// are exact in world coordinates (double) and compared in the unit-cube frame of the mesh. The triangle
/// octree of that frame is made on first request. Mesh and indexes are shared by copies and only read:
/// any number of threads may query one object at once.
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

  /// Builds the unit-cube transform of the mesh's vertex bounding box and the search tree; the triangle
  /// octree (at most 100 triangles per leaf, 8 levels) follows on first request. Throws std::invalid_argument
  /// for a null mesh
  /// ("The given mesh cannot be a null pointer.") or a mesh without vertices, std::domain_error when the
  /// vertices span less than about 0.02154 world units.
  explicit ClosestPointOnMeshQuery(std::shared_ptr<const Mesh> ip_mesh);

  /// From parts built for the same mesh. Throws std::invalid_argument for a null mesh or octree.
  ClosestPointOnMeshQuery(std::shared_ptr<const Mesh> ip_mesh,
                          std::shared_ptr<const TriangleOctree> ip_triangle_octree,
                          const AffineTransform<float>& i_transform);

  /// The nearest triangle whose distance to i_point (world coordinates) is below i_maximum_distance (world
  /// units, +inf for no limit). Of triangles at exactly the same distance the first one examined wins
  /// (nearest boxes first).
  /// Empty when no triangle qualifies, which includes a point with a non-finite coordinate.
  optional<ClosestPointInfo>
  FindClosestPoint(const Eigen::Vector3d& i_point,
                   double i_maximum_distance = std::numeric_limits<double>::infinity()) const;

  const std::shared_ptr<const Mesh>& GetMesh() const { return mp_mesh; }

  const std::shared_ptr<const TriangleOctree>& GetTriangleOctree() const;
  const AffineTransform<float>& GetTransform() const { return m_transform; }

  struct SearchTree;

private:
  std::shared_ptr<const Mesh> mp_mesh;
  AffineTransform<float> m_transform;
  // The search tree and the octree, shared by copies.
  std::shared_ptr<SearchTree> mp_tree;
};

} // namespace kvt
