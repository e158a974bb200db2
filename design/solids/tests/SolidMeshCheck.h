#pragma once
// The one check every manufacturing-solid test runs on its results: after welding vertices within
// 1e-6 the mesh is closed (no boundary edge), manifold (no edge of more than two triangles),
// consistently oriented (each edge used once in each direction), encloses a positive volume and has
// no degenerate or NaN triangle. writeStl writes the mesh into a folder of the test's own (a
// TempFolder, removed when the test ends).

#include "TempFolder.h"
#include "geometry/mesh/TriangleMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace KTV
{
namespace test
{

struct SolidReport
{
    int boundaryEdges = 0;
    int nonManifoldEdges = 0;
    int misorientedEdges = 0;
    int degenerateTriangles = 0;
    int nanTriangles = 0;
    double volume = 0.0;

    bool isClosedSolid() const
    {
        return boundaryEdges == 0 && nonManifoldEdges == 0 && misorientedEdges == 0 &&
               degenerateTriangles == 0 && nanTriangles == 0 && volume > 0.0;
    }
};

inline std::ostream& operator<<(std::ostream& os, const SolidReport& r)
{
    return os << "boundary " << r.boundaryEdges << ", non-manifold " << r.nonManifoldEdges << ", misoriented "
              << r.misorientedEdges << ", degenerate " << r.degenerateTriangles << ", NaN " << r.nanTriangles
              << ", volume " << r.volume;
}

// Vertex ids after welding within tolerance (sorted sweep along x).
inline std::vector<int> weldVertices(const TriangleMesh& mesh, double tolerance)
{
    const int n = mesh.getNumberOfVertices();
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return mesh.getVertex(a).x < mesh.getVertex(b).x; });
    std::vector<int> id(static_cast<std::size_t>(n), -1);
    for (std::size_t s = 0; s < order.size(); ++s)
    {
        const int i = order[s];
        if (id[static_cast<std::size_t>(i)] >= 0)
            continue;
        id[static_cast<std::size_t>(i)] = i;
        const Point3 p = mesh.getVertex(i);
        for (std::size_t t = s + 1; t < order.size(); ++t)
        {
            const Point3 q = mesh.getVertex(order[t]);
            if (q.x - p.x > tolerance)
                break;
            if (id[static_cast<std::size_t>(order[t])] < 0 && p.distance(q) <= tolerance)
                id[static_cast<std::size_t>(order[t])] = i;
        }
    }
    return id;
}

inline SolidReport checkSolid(const TriangleMesh& mesh)
{
    SolidReport report;
    const std::vector<int> id = weldVertices(mesh, 1e-6);
    std::map<std::pair<int, int>, int> directed;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int a = 0;
        int b = 0;
        int c = 0;
        mesh.getTriangle(t, a, b, c);
        const Point3 pa = mesh.getVertex(a);
        const Point3 pb = mesh.getVertex(b);
        const Point3 pc = mesh.getVertex(c);
        bool nan = false;
        for (const Point3& p : {pa, pb, pc})
            nan = nan || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z);
        if (nan)
        {
            ++report.nanTriangles;
            continue;
        }
        a = id[static_cast<std::size_t>(a)];
        b = id[static_cast<std::size_t>(b)];
        c = id[static_cast<std::size_t>(c)];
        const Vector3 normal = Vector3(pa, pb).cross(Vector3(pa, pc));
        if (a == b || b == c || a == c || normal.length() < 1e-14)
        {
            ++report.degenerateTriangles;
            continue;
        }
        report.volume += pa.dot(Vector3(pb).cross(pc)) / 6.0;
        ++directed[{a, b}];
        ++directed[{b, c}];
        ++directed[{c, a}];
    }
    for (const auto& entry : directed)
    {
        const std::pair<int, int> reverse{entry.first.second, entry.first.first};
        const auto it = directed.find(reverse);
        const int back = it == directed.end() ? 0 : it->second;
        if (back > 0 && reverse < entry.first)
            continue; // counted with its reverse
        const int total = entry.second + back;
        if (total == 1)
            ++report.boundaryEdges;
        else if (total > 2)
            ++report.nonManifoldEdges;
        else if (back != 1)
            ++report.misorientedEdges;
    }
    return report;
}

// Writes the mesh as the ASCII STL file <name>.stl into the folder.
inline void writeStl(const TriangleMesh& mesh, const std::filesystem::path& folder, const std::string& name)
{
    std::ofstream out(folder / (name + ".stl"));
    out << "solid " << name << "\n";
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int a = 0;
        int b = 0;
        int c = 0;
        mesh.getTriangle(t, a, b, c);
        const Point3 pa = mesh.getVertex(a);
        const Point3 pb = mesh.getVertex(b);
        const Point3 pc = mesh.getVertex(c);
        const Vector3 n = Vector3(pa, pb).cross(Vector3(pa, pc)).getNormalized();
        out << " facet normal " << n.x << " " << n.y << " " << n.z << "\n  outer loop\n";
        for (const Point3& p : {pa, pb, pc})
            out << "   vertex " << p.x << " " << p.y << " " << p.z << "\n";
        out << "  endloop\n endfacet\n";
    }
    out << "endsolid " << name << "\n";
}

} // namespace test
} // namespace KTV
