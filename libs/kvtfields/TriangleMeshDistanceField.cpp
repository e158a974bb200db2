/*
 * Turns a closest-point query on a triangle mesh into a signed distance with its gradient. Either
 * constructor leaves the object with a query, edge neighbours and two normal layers, which
 * evaluation only reads. Evaluation takes the nearest triangle and its barycentric weights from
 * the query, classifies the hit as vertex, edge or interior, and lets that feature's normal decide
 * the sign.
 */
#include "kvtfields/TriangleMeshDistanceField.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "kvtmesh/MeshNormals.h"
#include "kvtmesh/Subsimplex.h"

namespace kvt {

// mp_mesh is declared before m_query, so it copies the pointer before the query's initializer
// moves from it.
TriangleMeshDistanceField::TriangleMeshDistanceField(std::shared_ptr<const Mesh> ip_mesh)
    : mp_mesh(ip_mesh), m_query(std::move(ip_mesh)) {
  mp_edge_neighbors = std::make_shared<const TriangleEdgeLayerNeighbors>(*mp_mesh);
  auto triangle_normals = std::make_shared<const NormalLayer>(CalculateTriangleNormals(*mp_mesh));
  mp_vertex_normals =
      std::make_shared<const NormalLayer>(CalculateAngleWeightedNormals(*mp_mesh, *triangle_normals));
  mp_triangle_normals = std::move(triangle_normals);
  if (mp_mesh->GetNumberOfTriangles() == 0) {
    throw std::invalid_argument("The given mesh should have more than zero triangles.");
  }
}

TriangleMeshDistanceField::TriangleMeshDistanceField(
    std::shared_ptr<const Mesh> ip_mesh, const ClosestPointOnMeshQuery<double>& i_query,
    std::shared_ptr<const NormalLayer> ip_triangle_normals,
    std::shared_ptr<const NormalLayer> ip_vertex_normals,
    std::shared_ptr<const TriangleEdgeLayerNeighbors> ip_edge_neighbors)
    : mp_mesh(std::move(ip_mesh)), m_query(i_query), mp_edge_neighbors(std::move(ip_edge_neighbors)),
      mp_triangle_normals(std::move(ip_triangle_normals)), mp_vertex_normals(std::move(ip_vertex_normals)) {
  // The checks read the members because the parameters have been moved from; this one must precede
  // the triangle count, which dereferences the mesh.
  if (!mp_mesh) {
    throw std::invalid_argument("The given mesh cannot be a null pointer.");
  }
  if (mp_mesh->GetNumberOfTriangles() == 0) {
    throw std::invalid_argument("The given mesh should have more than zero triangles.");
  }
  if (!mp_edge_neighbors) {
    throw std::invalid_argument("The given triangle edge neighbor layer cannot be a null pointer.");
  }
  if (!mp_triangle_normals) {
    throw std::invalid_argument("The given triangle normal layer cannot be a null pointer.");
  }
  if (!mp_vertex_normals) {
    throw std::invalid_argument("The given vertex normal layer cannot be a null pointer.");
  }
}

TriangleMeshDistanceField::~TriangleMeshDistanceField() = default;

EvaluationAndGradient<3>
TriangleMeshDistanceField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  const auto info = m_query.FindClosestPoint(i_point);
  if (!info) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, Eigen::Vector3d::Constant(nan)};
  }
  const double value = std::sqrt(info->squared_distance);
  const auto& triangle = mp_mesh->GetTriangles()[info->triangle];
  const auto& vertices = mp_mesh->GetVertices();
  const Eigen::Vector3d v0 = vertices[triangle[0]].cast<double>();
  const Eigen::Vector3d v1 = vertices[triangle[1]].cast<double>();
  const Eigen::Vector3d v2 = vertices[triangle[2]].cast<double>();
  // Weights of v1 and v2; the nearest point is v0 + e * (v1 - v0) + g * (v2 - v0).
  const double e = info->w1;
  const double g = info->w2;

  const auto vertex_feature = [&](unsigned int i_vertex, const Eigen::Vector3d& i_nearest) {
    return std::make_pair(i_nearest, Eigen::Vector3d((*mp_vertex_normals)[i_vertex].cast<double>()));
  };
  const auto edge_feature = [&](Subsimplex<2, 1> i_edge, const Eigen::Vector3d& i_nearest) {
    // The sum is left unnormalized since only the sign of its dot product is used. An edge without
    // neighbours keeps this triangle's normal.
    Eigen::Vector3d normal = (*mp_triangle_normals)[info->triangle].cast<double>();
    for (unsigned int neighbor : mp_edge_neighbors->GetNeighbors({info->triangle, i_edge})) {
      normal += (*mp_triangle_normals)[neighbor].cast<double>();
    }
    return std::make_pair(i_nearest, normal);
  };

  std::pair<Eigen::Vector3d, Eigen::Vector3d> feature; // nearest point, normal that decides the sign
  // Corners must be tested before the edges containing them: e = 1, g = 0 would otherwise match
  // the g == 0 edge. Comparisons are exact, so weights that miss them all count as interior.
  if (e == 0.0 && g == 0.0) {
    feature = vertex_feature(triangle[0], v0);
  } else if (e == 0.0 && g == 1.0) {
    feature = vertex_feature(triangle[2], v2);
  } else if (e == 0.0) {
    feature = edge_feature(Subsimplex<2, 1>::Edge20(), v0 + g * (v2 - v0));
  } else if (e == 1.0) {
    feature = vertex_feature(triangle[1], v1);
  } else if (g == 0.0) {
    feature = edge_feature(Subsimplex<2, 1>::Edge01(), v0 + e * (v1 - v0));
  } else if (e + g == 1.0) {
    feature = edge_feature(Subsimplex<2, 1>::Edge12(), v1 + g * (v2 - v1));
  } else {
    // The normal serves directly as gradient, so it stays defined even at distance zero.
    const Eigen::Vector3d normal = (*mp_triangle_normals)[info->triangle].cast<double>();
    return {(i_point - v0).dot(normal) < 0.0 ? -value : value, normal};
  }

  Eigen::Vector3d gradient = i_point - feature.first;
  const double squared_length = gradient.squaredNorm();
  // A point exactly on a vertex or edge keeps a zero gradient and takes the non-negative return
  // below.
  if (squared_length > 0.0) {
    gradient /= std::sqrt(squared_length);
  }
  // Behind the surface both flip: nearest point at the origin, normal (0, 0, 1) and query (0, 0,
  // -2) give -2 with gradient (0, 0, 1).
  if (gradient.dot(feature.second) < 0.0) {
    return {-value, -gradient};
  }
  return {value, gradient};
}

} // namespace kvt
