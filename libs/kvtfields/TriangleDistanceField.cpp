/*
 * Computes the distance to a triangle from a single closest-point query per call. The barycentric
 * weights it returns then choose how the gradient is formed: from the offset to the nearest point
 * on the boundary, or from the plane's normal in the interior.
 */
#include "kvtfields/TriangleDistanceField.h"

#include <cmath>

#include "kvtmesh/Subsimplex.h"

namespace kvt {

// m_query is built from the vertex members, so they must stay declared before it.
TriangleDistanceField::TriangleDistanceField(const SubsimplexLayer<2, 0, Eigen::Vector3d>& i_vertices)
    : m_v0(i_vertices[0]), m_v1(i_vertices[1]), m_v2(i_vertices[2]), m_query(m_v0, m_v1, m_v2) {}

TriangleDistanceField::~TriangleDistanceField() = default;

double TriangleDistanceField::Evaluate_(const Eigen::Vector3d& i_point) const {
  return std::sqrt(m_query.FindClosestPoint(i_point).squared_distance);
}

EvaluationAndGradient<3> TriangleDistanceField::EvaluateWithGradient_(const Eigen::Vector3d& i_point) const {
  const auto closest = m_query.FindClosestPoint(i_point);
  const double value = std::sqrt(closest.squared_distance);
  const auto& w = closest.weights;
  // The test is exact: a weight of 0 puts the nearest point on the edge opposite that vertex, two
  // zeros on a vertex.
  if (w[0] == 0.0 || w[1] == 0.0 || w[2] == 0.0) {
    const Eigen::Vector3d nearest =
        w[0] * m_query.GetVertex0() + w[1] * m_query.GetVertex1() + w[2] * m_query.GetVertex2();
    Eigen::Vector3d gradient = i_point - nearest;
    const double squared_length = gradient.squaredNorm();
    if (squared_length > 0.0) {
      gradient /= std::sqrt(squared_length);
    }
    return {value, gradient};
  }
  const Eigen::Vector3d vertices[3] = {m_v0, m_v1, m_v2};
  const auto edge01 = Subsimplex<2, 1>::Edge01();
  const auto edge20 = Subsimplex<2, 1>::Edge20();
  const Eigen::Vector3d along01 = vertices[edge01.GetSecond()] - vertices[edge01.GetFirst()];
  const Eigen::Vector3d along20 = vertices[edge20.GetSecond()] - vertices[edge20.GetFirst()];
  const Eigen::Vector3d normal = along01.cross(-along20).normalized();
  // The flip makes the winding irrelevant off the plane. An interior point on the triangle has dot
  // product 0 and gets the unflipped normal, not zero.
  return {value, (i_point - m_v0).dot(normal) < 0.0 ? Eigen::Vector3d(-normal) : normal};
}

} // namespace kvt
