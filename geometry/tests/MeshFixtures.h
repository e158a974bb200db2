#pragma once
// Meshes built in code for the octree and mesh tests: a closed icosphere, a noisy closed blob
// and small hand-made cases.

#include "geometry/mesh/MeshView.h"
#include "geometry/vocabulary/IndexTriple.h"
#include "geometry/vocabulary/Point3.h"

#include <cmath>
#include <map>
#include <random>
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

} // namespace test
} // namespace KTV
