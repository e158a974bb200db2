/*
 * Judges triangle meshes for tests in three ways: whether the edges close up, how much volume is
 * enclosed, and how far a point lies from the surface. The two edge checks count directed edges in
 * each triangle's winding order and name the first offending edge in their assertion result. The
 * mesh distance takes the minimum over a separate point-to-triangle routine. Vertices are stored
 * as float, but volume and distance are computed in double.
 */
#pragma once

#include <algorithm>
#include <limits>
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
  // The key is ordered, so 3-7 and 7-3 are separate entries. An empty mesh leaves the map empty
  // and passes, so callers need their own check that there are triangles.
  std::map<std::pair<unsigned, unsigned>, int> directed;
  for (std::size_t t = 0; t < i_mesh.GetNumberOfTriangles(); ++t) {
    const auto& triangle = i_mesh.GetTriangles()[t];
    for (unsigned k = 0; k < 3; ++k) {
      ++directed[{triangle[k], triangle[(k + 1) % 3]}];
    }
  }
  for (const auto& [edge, count] : directed) {
    // A count of 2 means that two triangles run along the edge in the same direction, through
    // flipped winding or a surface touching itself there.
    if (count != 1) {
      return ::testing::AssertionFailure()
             << "edge " << edge.first << "-" << edge.second << " used " << count;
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
    // Signed volume of the tetrahedron from the origin to the triangle: (1,0,0), (0,1,0), (0,0,1)
    // gives 1/6. The choice of origin cancels out only when the mesh is closed.
    volume += a.dot(b.cross(c)) / 6.0;
  }
  return volume;
}

} // namespace test_fields
} // namespace kvt

namespace kvt {
namespace test_fields {

/// Every directed edge is matched by as many reverse edges: a closed, consistently wound surface that
/// may touch itself at welded vertices.
inline ::testing::AssertionResult IsClosedWithBalancedEdges(const SimplexMesh<2, 3, float>& i_mesh) {
  std::map<std::pair<unsigned, unsigned>, int> directed;
  for (std::size_t t = 0; t < i_mesh.GetNumberOfTriangles(); ++t) {
    const auto& triangle = i_mesh.GetTriangles()[t];
    for (unsigned k = 0; k < 3; ++k) {
      ++directed[{triangle[k], triangle[(k + 1) % 3]}];
    }
  }
  for (const auto& [edge, count] : directed) {
    // Counts above 1 are accepted here as long as both directions agree: 2 against 2 passes, 2
    // against 1 fails.
    const auto reverse = directed.find({edge.second, edge.first});
    if (reverse == directed.end() || reverse->second != count) {
      return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " is unbalanced";
    }
  }
  return ::testing::AssertionSuccess();
}

/// Distance from a point to a triangle (closest point by regions).
inline double PointTriangleDistance(const Eigen::Vector3d& p, const Eigen::Vector3d& a,
                                    const Eigen::Vector3d& b, const Eigen::Vector3d& c) {
  // The corner and edge regions are tested first, each returning early; the interior formula at
  // the end holds only once all of them are ruled out.
  const Eigen::Vector3d ab = b - a, ac = c - a, ap = p - a;
  const double d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0)
    return ap.norm();
  const Eigen::Vector3d bp = p - b;
  const double d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3)
    return bp.norm();
  const double vc = d1 * d4 - d3 * d2;
  // Since d1 - d3 equals |ab|², the quotient is the position along ab. With a at the origin, b =
  // (1,0,0), c = (0,1,0) and p = (0.25,-1,0), d1 = 0.25 and d3 = -0.75 give (0.25,0,0) and
  // distance 1.
  if (vc <= 0 && d1 >= 0 && d3 <= 0)
    return (p - (a + d1 / (d1 - d3) * ab)).norm();
  const Eigen::Vector3d cp = p - c;
  const double d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6)
    return cp.norm();
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0)
    return (p - (a + d2 / (d2 - d6) * ac)).norm();
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    return (p - (b + (d4 - d3) / ((d4 - d3) + (d5 - d6)) * (c - b))).norm();
  }
  // Inside the triangle, vb and vc divided by the sum are the barycentric weights of b and c.
  const double denominator = 1.0 / (va + vb + vc);
  return (p - (a + ab * vb * denominator + ac * vc * denominator)).norm();
}

/// Distance from a point to the nearest triangle of the mesh.
inline double DistanceToMesh(const SimplexMesh<2, 3, float>& i_mesh, const Eigen::Vector3d& i_point) {
  // Stays infinite for a mesh without triangles, so an upper bound on the distance then fails.
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t t = 0; t < i_mesh.GetNumberOfTriangles(); ++t) {
    const auto& tr = i_mesh.GetTriangles()[t];
    best = std::min(best, PointTriangleDistance(i_point, i_mesh.GetVertices()[tr[0]].cast<double>(),
                                                i_mesh.GetVertices()[tr[1]].cast<double>(),
                                                i_mesh.GetVertices()[tr[2]].cast<double>()));
  }
  return best;
}

} // namespace test_fields
} // namespace kvt
