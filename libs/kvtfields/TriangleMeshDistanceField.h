#pragma once

#include <memory>

#include <Eigen/Core>

#include "kvtfields/Clonable.h"
#include "kvtfields/IScalarField.h"
#include "kvtfields/kvtfields_export.h"
#include "kvtfields/queries/ClosestPointOnMeshQuery.h"
#include "kvtmesh/MeshDenseLayer.h"
#include "kvtmesh/SimplexMesh.h"
#include "kvtmesh/TriangleEdgeLayerNeighbors.h"

namespace kvt {

/// Signed distance to a triangle mesh with its gradient: positive on the side the triangle normals point
/// to, negative on the other (inside a closed, outward-oriented mesh). The sign comes from the nearest
/// feature: the triangle normal over the interior, the summed normals of the triangles sharing an edge,
/// the angle-weighted normal at a vertex. Copies share mesh, octree and normal layers; the mesh must not
/// change while fields built from it exist. Evaluation is const and lock-free from any number of threads.
/// A point with a non-finite coordinate has no nearest triangle: value and gradient are then NaN.
class KVTFIELDS_EXPORT TriangleMeshDistanceField
    : public Clonable<IScalarField<3>, TriangleMeshDistanceField> {
public:
  using Mesh = SimplexMesh<2, 3, float>;
  using NormalLayer = MeshDenseLayer<Eigen::Matrix<float, 3, 1>>;

  /// Builds the query, the edge neighbours and both normal layers from the mesh. Throws
  /// std::invalid_argument for a null mesh, a mesh without vertices or without triangles, and
  /// std::domain_error for a mesh whose extent is below about 0.02154 (see CalculateTransformToUnitCube).
  explicit TriangleMeshDistanceField(std::shared_ptr<const Mesh> ip_mesh);

  /// From parts built for the same mesh (not checked). Throws std::invalid_argument for a null mesh, a
  /// mesh without triangles, or a null layer.
  TriangleMeshDistanceField(std::shared_ptr<const Mesh> ip_mesh,
                            const ClosestPointOnMeshQuery<double>& i_query,
                            std::shared_ptr<const NormalLayer> ip_triangle_normals,
                            std::shared_ptr<const NormalLayer> ip_vertex_normals,
                            std::shared_ptr<const TriangleEdgeLayerNeighbors> ip_edge_neighbors);

  TriangleMeshDistanceField(const TriangleMeshDistanceField&) = default;
  TriangleMeshDistanceField& operator=(const TriangleMeshDistanceField&) = default;
  ~TriangleMeshDistanceField() override;

private:
  EvaluationAndGradient<3> EvaluateWithGradient_(const Eigen::Vector3d& i_point) const override;

  std::shared_ptr<const Mesh> mp_mesh;
  ClosestPointOnMeshQuery<double> m_query;
  std::shared_ptr<const TriangleEdgeLayerNeighbors> mp_edge_neighbors;
  std::shared_ptr<const NormalLayer> mp_triangle_normals;
  std::shared_ptr<const NormalLayer> mp_vertex_normals;
};

} // namespace kvt
