#pragma once

#include <Eigen/Core>
#include <Eigen/Geometry>

#include "kvtmesh/MeshDenseLayer.h"
#include "kvtmesh/SimplexMesh.h"
#include "kvtmesh/kvtmesh_export.h"

namespace kvt
{

/// One unit normal per triangle, (V1 - V0) x (V2 - V0) normalised: for a mesh whose triangles run
/// counter-clockwise seen from outside it points outwards, the side where a mesh distance field is
/// positive. A triangle without area gets the zero vector.
KVTMESH_EXPORT MeshDenseLayer<Eigen::Matrix<float, 3, 1>>
CalculateTriangleNormals(const SimplexMesh<2, 3, float>& i_mesh);

/// One unit normal per vertex: the triangle normals of the triangles around the vertex, each weighted
/// by the triangle's angle at the vertex. A vertex used by no triangle (or only by triangles without
/// area) gets the zero vector. i_triangle_normals must come from CalculateTriangleNormals of i_mesh.
KVTMESH_EXPORT MeshDenseLayer<Eigen::Matrix<float, 3, 1>>
CalculateAngleWeightedNormals(const SimplexMesh<2, 3, float>& i_mesh,
                              const MeshDenseLayer<Eigen::Matrix<float, 3, 1>>& i_triangle_normals);

} // namespace kvt
