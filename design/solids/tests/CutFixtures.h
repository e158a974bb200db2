#pragma once
// Cores built in code for the counterbore cut: closed surfaces of revolution about the y axis
// (the screw axis of the identity frame), the top cap at negative y, outward normals.

#include "geometry/mesh/TriangleMesh.h"

#include <cmath>
#include <functional>
#include <vector>

namespace KTV
{
namespace test
{

struct ProfilePoint
{
    double radius;
    double y;
};

// A centre vertex at (0, centreY, 0), one ring of `segments` vertices per profile point, the last
// ring closed by a fan from its first vertex (no vertex inside it). heightOffset(angle, radius)
// is added to the y of every top-cap vertex (profile points with y == centreY).
inline TriangleMesh makeRevolvedCore(double centreY, const std::vector<ProfilePoint>& profile, int segments,
                                     const std::function<double(double, double)>& heightOffset = nullptr)
{
    const double pi = 3.14159265358979323846;
    TriangleMesh mesh;
    auto offset = [&](const ProfilePoint& p, double angle)
    { return heightOffset && p.y == centreY ? heightOffset(angle, p.radius) : 0.0; };
    mesh.addVertex(Point3(0.0, centreY + (heightOffset ? heightOffset(0.0, 0.0) : 0.0), 0.0));
    std::vector<std::vector<int>> rings;
    for (const ProfilePoint& p : profile)
    {
        std::vector<int> ring;
        for (int j = 0; j < segments; ++j)
        {
            const double a = 2.0 * pi * j / segments;
            mesh.addVertex(Point3(p.radius * std::cos(a), p.y + offset(p, a), p.radius * std::sin(a)));
            ring.push_back(mesh.getNumberOfVertices() - 1);
        }
        rings.push_back(ring);
    }
    const auto next = [segments](int j) { return (j + 1) % segments; };
    for (int j = 0; j < segments; ++j)
        mesh.addTriangle(0, rings[0][j], rings[0][next(j)]);
    for (std::size_t k = 0; k + 1 < rings.size(); ++k)
        for (int j = 0; j < segments; ++j)
        {
            mesh.addTriangle(rings[k][j], rings[k + 1][j], rings[k + 1][next(j)]);
            mesh.addTriangle(rings[k][j], rings[k + 1][next(j)], rings[k][next(j)]);
        }
    const std::vector<int>& last = rings.back();
    for (int j = 1; j + 1 < segments; ++j)
        mesh.addTriangle(last[0], last[j + 1], last[j]);
    return mesh;
}

// Cylinder of the given radius from y = -6 (top) to y = 0, top cap rings every 0.5 mm, side rings
// from firstSideY on every 1 mm.
inline TriangleMesh makeCylinderCore(double radius, int segments = 64,
                                     const std::function<double(double, double)>& heightOffset = nullptr,
                                     double firstSideY = -5.0)
{
    std::vector<ProfilePoint> profile;
    for (double r = 0.3; r < radius - 1e-9; r += 0.5)
        profile.push_back({r, -6.0});
    profile.push_back({radius, -6.0});
    for (double y = firstSideY; y <= 0.0 + 1e-9; y += 1.0)
        profile.push_back({radius, y});
    return makeRevolvedCore(-6.0, profile, segments, heightOffset);
}

// Frustum: top radius 2.6 at y = -6, bottom radius 3.6 at y = 0.
inline TriangleMesh makeFrustumCore(int segments = 64)
{
    std::vector<ProfilePoint> profile;
    for (double r = 0.3; r < 2.6 - 1e-9; r += 0.5)
        profile.push_back({r, -6.0});
    profile.push_back({2.6, -6.0});
    for (int k = 1; k <= 6; ++k)
        profile.push_back({2.6 + k / 6.0, -6.0 + k});
    return makeRevolvedCore(-6.0, profile, segments);
}

// A cylinder core of the given radius without its bottom cap: open along the ring at y = 0.
inline TriangleMesh makeOpenTubeCore(double radius, int segments = 64)
{
    const TriangleMesh closed = makeCylinderCore(radius, segments);
    TriangleMesh open;
    open.setVertices(closed.vertexList());
    // The bottom fan comes last: segments - 2 triangles.
    for (int t = 0; t < closed.getNumberOfTriangles() - (segments - 2); ++t)
    {
        int a = 0, b = 0, c = 0;
        closed.getTriangle(t, a, b, c);
        open.addTriangle(a, b, c);
    }
    return open;
}

// A closed tetrahedron inside the cylinder of the given radius about the y axis but for one edge,
// from (radius, -1, 0) to (radius, -2, 0), lying on it.
inline TriangleMesh makeEdgeOnCylinderCore(double radius)
{
    TriangleMesh mesh;
    mesh.addVertex(Point3(radius, -1.0, 0.0));
    mesh.addVertex(Point3(radius, -2.0, 0.0));
    mesh.addVertex(Point3(0.0, -1.5, 0.5));
    mesh.addVertex(Point3(0.0, -1.5, -0.5));
    mesh.addTriangle(0, 2, 1);
    mesh.addTriangle(0, 1, 3);
    mesh.addTriangle(0, 3, 2);
    mesh.addTriangle(1, 2, 3);
    return mesh;
}

} // namespace test
} // namespace KTV
