#pragma once

#include <map>
#include <utility>

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include "kvtmesh/SimplexMesh.h"

namespace kvt {
namespace test_fields {

/// Every directed edge of the mesh appears once and its reverse once: a closed, consistently wound
/// surface.
inline ::testing::AssertionResult IsClosedAndConsistent(const SimplexMesh<2, 3, float>& i_mesh) {
  std::map<std::pair<unsigned, unsigned>, int> directed;
  for (std::size_t t = 0; t < i_mesh.GetNumberOfTriangles(); ++t) {
    const auto& triangle = i_mesh.GetTriangles()[t];
    for (unsigned k = 0; k < 3; ++k) {
      ++directed[{triangle[k], triangle[(k + 1) % 3]}];
    }
  }
  for (const auto& [edge, count] : directed) {
    if (count != 1) {
      return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " used " << count;
    }
    if (!directed.count({edge.second, edge.first})) {
      return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " has no twin";
    }
  }
  return ::testing::AssertionSuccess();
}

/// Signed volume enclosed by the mesh (positive for outward normals).
inline double EnclosedVolume(const SimplexMesh<2, 3, float>& i_mesh) {
  double volume = 0.0;
  for (std::size_t t = 0; t < i_mesh.GetNumberOfTriangles(); ++t) {
    const auto& triangle = i_mesh.GetTriangles()[t];
    const Eigen::Vector3d a = i_mesh.GetVertices()[triangle[0]].cast<double>();
    const Eigen::Vector3d b = i_mesh.GetVertices()[triangle[1]].cast<double>();
    const Eigen::Vector3d c = i_mesh.GetVertices()[triangle[2]].cast<double>();
    volume += a.dot(b.cross(c)) / 6.0;
  }
  return volume;
}

}  // namespace test_fields
}  // namespace kvt
