/*
 * Builds small triangle meshes of known shape and measures them by brute force. The builders
 * return a freshly allocated mesh, with vertices added in a fixed order because the triangle
 * tables refer to them by number. The measuring functions visit each triangle in turn and convert
 * the float vertices to double before any arithmetic, so their cost grows linearly with the mesh.
 * The distance has no sign, while the winding number depends on the triangles' orientation.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include <Eigen/Core>
#include <Eigen/Geometry>

#include "kvtmesh/SimplexMesh.h"

namespace fixtures {

using Mesh = kvt::SimplexMesh<2, 3, float>;

// Closed: unit cube [0, 1]^3, triangles counter-clockwise seen from outside.
inline std::shared_ptr<Mesh> MakeCube() {
  auto mesh = std::make_shared<Mesh>();
  // Bits 0, 1 and 2 of the vertex number are x, y and z, so vertex 5 is (1, 0, 1). The quad table
  // depends on this numbering.
  for (int v = 0; v < 8; ++v)
    mesh->AddVertex(Eigen::Vector3f(float(v & 1), float((v >> 1) & 1), float((v >> 2) & 1)));
  const unsigned quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& q : quads) {
    // Both halves share the diagonal q[0]-q[2] and keep the quad's turning direction. For the
    // first quad, (0, 1, 0) x (1, 1, 0) = (0, 0, -1), which is outward at z = 0.
    mesh->AddTriangle(q[0], q[1], q[2]);
    mesh->AddTriangle(q[0], q[2], q[3]);
  }
  return mesh;
}

// Closed: icosahedron of radius i_radius subdivided i_levels times, outward orientation.
inline std::shared_ptr<Mesh> MakeIcosphere(int i_levels, float i_radius = 1.0f) {
  // Golden ratio, about 1.618. The twelve points built from 1 and t are equally far from the
  // origin, so normalizing only scales the solid.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Eigen::Vector3f> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                         {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                         {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : points)
    p.normalize();
  std::vector<std::array<unsigned, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // Each level replaces a face by four: 20 faces and 12 vertices become 80 and 42, then 320 and
  // 162. With i_levels at zero or below, the plain icosahedron remains.
  for (int level = 0; level < i_levels; ++level) {
    // Two neighbouring faces ask for the midpoint of their common edge, and the map hands both the
    // same vertex. Without it the edge would get two vertices and the mesh would no longer be
    // closed by index.
    std::map<std::pair<unsigned, unsigned>, unsigned> midpoints;
    const auto midpoint = [&](unsigned a, unsigned b) {
      // Ordering the ends makes (a, b) and (b, a) one key, since neighbours run along the edge in
      // opposite directions. The pair refers to the parameters a and b, so it is valid only within
      // this call.
      const auto key = std::minmax(a, b);
      auto it = midpoints.find(key);
      if (it != midpoints.end())
        return it->second;
      // Pushes the midpoint out to the unit sphere; the radius is applied only when the vertices
      // go into the mesh.
      points.push_back((points[a] + points[b]).normalized());
      return midpoints[key] = static_cast<unsigned>(points.size() - 1);
    };
    std::vector<std::array<unsigned, 3>> next;
    for (const auto& f : faces) {
      const unsigned ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]), ca = midpoint(f[2], f[0]);
      // Three corner triangles and the middle one, each turning the same way as f, so the
      // orientation stays outward.
      next.push_back({f[0], ab, ca});
      next.push_back({f[1], bc, ab});
      next.push_back({f[2], ca, bc});
      next.push_back({ab, bc, ca});
    }
    faces = std::move(next);
  }
  auto mesh = std::make_shared<Mesh>();
  for (const auto& p : points)
    mesh->AddVertex(i_radius * p);
  for (const auto& f : faces)
    mesh->AddTriangle(f[0], f[1], f[2]);
  return mesh;
}

// Open: the square [0, 2] x [0, 2] at z = 0 as two triangles with normal +z.
inline std::shared_ptr<Mesh> MakeOpenQuad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->AddVertex(Eigen::Vector3f(0, 0, 0));
  mesh->AddVertex(Eigen::Vector3f(2, 0, 0));
  mesh->AddVertex(Eigen::Vector3f(2, 2, 0));
  mesh->AddVertex(Eigen::Vector3f(0, 2, 0));
  mesh->AddTriangle(0, 1, 2);
  mesh->AddTriangle(0, 2, 3);
  return mesh;
}

// Independent nearest distance to one triangle: plane projection when inside, else the nearest side.
inline double OracleSquaredDistance(const Eigen::Vector3d& p, const Eigen::Vector3d& a,
                                    const Eigen::Vector3d& b, const Eigen::Vector3d& c) {
  const auto segment = [&](const Eigen::Vector3d& s, const Eigen::Vector3d& e) {
    const Eigen::Vector3d d = e - s;
    const double len2 = d.squaredNorm();
    // A side of zero length takes t = 0 and measures to its start instead of dividing by zero.
    const double t = len2 > 0 ? std::clamp((p - s).dot(d) / len2, 0.0, 1.0) : 0.0;
    return (s + t * d - p).squaredNorm();
  };
  double best = std::min({segment(a, b), segment(b, c), segment(c, a)});
  const Eigen::Vector3d n = (b - a).cross(c - a);
  // A triangle with practically no area has no usable normal; its sides alone then give the
  // distance.
  if (n.squaredNorm() > 1e-30) {
    // n is not of unit length, hence the division by its squared norm. The foot q counts as inside
    // when it lies on the inner side of, or on, all three edges.
    const Eigen::Vector3d q = p - n * ((p - a).dot(n) / n.squaredNorm());
    if ((b - a).cross(q - a).dot(n) >= 0 && (c - b).cross(q - b).dot(n) >= 0 &&
        (a - c).cross(q - c).dot(n) >= 0) {
      best = std::min(best, (q - p).squaredNorm());
    }
  }
  return best;
}

// Unsigned distance to the nearest triangle, with the root taken once at the end. A mesh without
// triangles gives infinity.
inline double OracleMeshDistance(const Mesh& i_mesh, const Eigen::Vector3d& i_point) {
  double best = std::numeric_limits<double>::infinity();
  for (const auto& t : i_mesh.GetTriangles()) {
    best = std::min(best, OracleSquaredDistance(i_point, i_mesh.GetVertices()[t[0]].cast<double>(),
                                                i_mesh.GetVertices()[t[1]].cast<double>(),
                                                i_mesh.GetVertices()[t[2]].cast<double>()));
  }
  return std::sqrt(best);
}

// Generalised winding number of a closed mesh around a point: about 1 inside, 0 outside.
inline double WindingNumber(const Mesh& i_mesh, const Eigen::Vector3d& i_point) {
  double total = 0.0;
  for (const auto& t : i_mesh.GetTriangles()) {
    const Eigen::Vector3d a = i_mesh.GetVertices()[t[0]].cast<double>() - i_point;
    const Eigen::Vector3d b = i_mesh.GetVertices()[t[1]].cast<double>() - i_point;
    const Eigen::Vector3d c = i_mesh.GetVertices()[t[2]].cast<double>() - i_point;
    const double la = a.norm(), lb = b.norm(), lc = c.norm();
    // Adds the signed solid angle of the triangle seen from the point. atan2 keeps the right
    // quadrant when the second argument is negative, which happens for a triangle seen under more
    // than half of the full sphere. From the cube's centre the angles add up to 4 pi, giving 1.
    total +=
        2.0 * std::atan2(a.dot(b.cross(c)), la * lb * lc + a.dot(b) * lc + b.dot(c) * la + c.dot(a) * lb);
  }
  return total / (4.0 * M_PI);
}

} // namespace fixtures
