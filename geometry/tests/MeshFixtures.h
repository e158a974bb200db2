#pragma once
// Meshes built in code for the octree and mesh tests: a closed icosphere, a noisy closed blob
// and small hand-made cases; and the checks of triangle meshes the tests share.

#include "geometry/mesh/MeshView.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/IndexTriple.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace KTV
{
namespace test
{

struct FixtureMesh : MeshView
{
    std::vector<Point3> vertices;
    std::vector<IndexTriple> faces;
    const std::vector<Point3>& getVertexList() const override { return vertices; }
    const std::vector<IndexTriple>& getFaceList() const override { return faces; }
};

// Closed sphere of the given radius: an icosahedron subdivided `levels` times (20 * 4^levels faces).
inline FixtureMesh icosphere(int levels, double radius)
{
    FixtureMesh m;
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    const double raw[12][3] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                               {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    auto push = [&](double x, double y, double z)
    {
        const double len = std::sqrt(x * x + y * y + z * z);
        m.vertices.emplace_back(radius * x / len, radius * y / len, radius * z / len);
        return static_cast<int>(m.vertices.size()) - 1;
    };
    for (const auto& p : raw)
        push(p[0], p[1], p[2]);
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces)
        m.faces.emplace_back(f[0], f[1], f[2]);
    for (int level = 0; level < levels; ++level)
    {
        std::map<std::pair<int, int>, int> middle;
        auto mid = [&](int a, int b)
        {
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto it = middle.find(key);
            if (it != middle.end())
                return it->second;
            const Point3& p = m.vertices[a];
            const Point3& q = m.vertices[b];
            const int i = push((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2);
            middle[key] = i;
            return i;
        };
        std::vector<IndexTriple> next;
        for (const IndexTriple& f : m.faces)
        {
            const int a = mid(f[0], f[1]), b = mid(f[1], f[2]), c = mid(f[2], f[0]);
            next.emplace_back(f[0], a, c);
            next.emplace_back(f[1], b, a);
            next.emplace_back(f[2], c, b);
            next.emplace_back(a, b, c);
        }
        m.faces.swap(next);
    }
    return m;
}

// Closed latitude-longitude sphere of radius 2 with random radial noise (relative amplitude
// `roughness`), shifted off the origin.
inline FixtureMesh noisyBlob(int rings, int segments, unsigned seed, double roughness = 0.15)
{
    FixtureMesh m;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-roughness, roughness);
    const double pi = 3.14159265358979323846;
    const Point3 centre(3.0, -2.0, 1.5);
    m.vertices.emplace_back(centre.x, centre.y, centre.z + 2.0);
    for (int r = 1; r < rings; ++r)
    {
        const double theta = pi * r / rings;
        for (int s = 0; s < segments; ++s)
        {
            const double phi = 2 * pi * s / segments;
            const double radius = 2.0 * (1.0 + noise(random));
            m.vertices.emplace_back(centre.x + radius * std::sin(theta) * std::cos(phi),
                                    centre.y + radius * std::sin(theta) * std::sin(phi),
                                    centre.z + radius * std::cos(theta));
        }
    }
    m.vertices.emplace_back(centre.x, centre.y, centre.z - 2.0);
    const int south = static_cast<int>(m.vertices.size()) - 1;
    auto at = [segments](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s)
        m.faces.emplace_back(0, at(1, s), at(1, s + 1));
    for (int r = 1; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            m.faces.emplace_back(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            m.faces.emplace_back(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    for (int s = 0; s < segments; ++s)
        m.faces.emplace_back(south, at(rings - 1, s + 1), at(rings - 1, s));
    return m;
}

// The triangles of a mesh as index triples, in mesh order.
inline std::vector<std::array<int, 3>> triangles(const TriangleMesh& mesh)
{
    std::vector<std::array<int, 3>> out;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        std::array<int, 3> v;
        mesh.getTriangle(t, v[0], v[1], v[2]);
        out.push_back(v);
    }
    return out;
}

// Enclosed volume, positive when the faces turn outwards.
inline double signedVolume(const TriangleMesh& mesh)
{
    double volume = 0;
    for (const auto& t : triangles(mesh))
    {
        const Vector3 a(mesh.getVertex(t[0])), b(mesh.getVertex(t[1])), c(mesh.getVertex(t[2]));
        volume += a.dot(b.cross(c)) / 6;
    }
    return volume;
}

// Every directed edge is used once and its reverse once: closed and consistently oriented. With
// a weld distance, vertices that round to the same point count as one and edges they collapse
// are left out; without one, the vertex indices decide.
inline bool isClosedAndConsistent(const TriangleMesh& mesh, double weld = 0.0)
{
    std::vector<int> id(static_cast<std::size_t>(mesh.getNumberOfVertices()));
    std::map<std::tuple<long long, long long, long long>, int> welded;
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
    {
        const Point3 p = mesh.getVertex(i);
        id[static_cast<std::size_t>(i)] =
            weld > 0 ? welded
                           .emplace(std::make_tuple(std::llround(p.x / weld), std::llround(p.y / weld),
                                                    std::llround(p.z / weld)),
                                    static_cast<int>(welded.size()))
                           .first->second
                     : i;
    }
    std::map<std::pair<int, int>, int> directed;
    for (const auto& t : triangles(mesh))
        for (int e = 0; e < 3; ++e)
        {
            const int a = id[static_cast<std::size_t>(t[e])],
                      b = id[static_cast<std::size_t>(t[(e + 1) % 3])];
            if (a != b || weld <= 0)
                ++directed[std::make_pair(a, b)];
        }
    for (const auto& entry : directed)
    {
        const auto reverse = directed.find(std::make_pair(entry.first.second, entry.first.first));
        if (entry.second != 1 || reverse == directed.end() || reverse->second != 1)
            return false;
    }
    return !directed.empty();
}

// Closed solids that single precision spoils: sound in double (closed, outward, no triangle of an
// area below 1e-12 mm^2), each with a fault once every corner is rounded to float.
// A double cone (rim of 12 points of radius 1 at z = 0, apexes at z = 1 and -1) with a rim point
// spliced in 1e-9 mm after (1, 0, 0): in float the two are one point and the two slivers on the
// rim edge between them collapse.
inline TriangleMesh biconeSplitBelowFloat()
{
    TriangleMesh mesh;
    mesh.addVertex(Point3(1.0, 0.0, 0.0));
    mesh.addVertex(Point3(1.0 + 1e-9, 0.0, 0.0));
    for (int k = 1; k < 12; ++k)
        mesh.addVertex(Point3(std::cos(M_PI * k / 6.0), std::sin(M_PI * k / 6.0), 0.0));
    mesh.addVertex(Point3(0.0, 0.0, 1.0));
    mesh.addVertex(Point3(0.0, 0.0, -1.0));
    for (int k = 0; k < 13; ++k)
    {
        const int a = k, b = (k + 1) % 13;
        mesh.addTriangle(a, b, 13);
        mesh.addTriangle(b, a, 14);
    }
    return mesh;
}

// The box [0, 2] x [10, 11] x [0, 1] with a point 1e-9 mm in front of the middle of its lower front
// edge: the front side is a fan from it, and the sliver between it and the edge closes the box. In
// float the point lies on the edge and the sliver is flat.
inline TriangleMesh boxWithSliverFlatInFloat()
{
    TriangleMesh mesh;
    for (int i = 0; i < 8; ++i)
        mesh.addVertex(Point3(2.0 * (i & 1), 10.0 + ((i >> 1) & 1), (i >> 2) & 1));
    mesh.addVertex(Point3(1.0, 10.0 - 1e-9, 0.0));
    const int faces[][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 8, 4}, {8, 1, 5}, {8, 5, 4},
                            {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}, {0, 1, 8}};
    for (const auto& f : faces)
        mesh.addTriangle(f[0], f[1], f[2]);
    return mesh;
}

// The box [0, 2] x [10, 11] x [0, 1] whose lower front edge, from 0 to 1, holds points at x = 0.01,
// 0.02, 0.03 and 0.035, all but the one at 0.02 1e-9 mm in front of it: the front side meets the
// edge at 0.03 and 0.035, the bottom at 0.035, 0.02 and 0.01, and a fan from corner 0 over the
// points, folded back at 0.035, closes the box between them. In float every point lies on the edge and the
// whole fan is flat: each flip there leaves another flat triangle.
inline TriangleMesh boxWithFoldedFanFlatInFloat()
{
    TriangleMesh mesh;
    for (int i = 0; i < 8; ++i)
        mesh.addVertex(Point3(2.0 * (i & 1), 10.0 + ((i >> 1) & 1), (i >> 2) & 1));
    mesh.addVertex(Point3(0.01, 10.0 - 1e-9, 0.0));  // 8
    mesh.addVertex(Point3(0.02, 10.0, 0.0));         // 9
    mesh.addVertex(Point3(0.03, 10.0 - 1e-9, 0.0));  // 10
    mesh.addVertex(Point3(0.035, 10.0 - 1e-9, 0.0)); // 11
    const int faces[][3] = {                         // the top, back and sides as the box has them
                            {4, 5, 6},
                            {5, 7, 6},
                            {2, 6, 3},
                            {3, 6, 7},
                            {0, 4, 2},
                            {2, 4, 6},
                            {1, 3, 5},
                            {3, 7, 5},
                            // the front, on 0, 0.03, 0.035 and 2
                            {0, 10, 4},
                            {10, 11, 4},
                            {11, 5, 4},
                            {11, 1, 5},
                            // the bottom, on 2, 0.035, 0.02, 0.01 and 0
                            {0, 2, 8},
                            {8, 2, 9},
                            {9, 2, 11},
                            {11, 2, 3},
                            {11, 3, 1},
                            // the fan from 0 over 0.01, 0.02, 0.035 and back to 0.03
                            {0, 8, 9},
                            {0, 9, 11},
                            {0, 11, 10}};
    for (const auto& f : faces)
        mesh.addTriangle(f[0], f[1], f[2]);
    return mesh;
}

} // namespace test
} // namespace KTV
