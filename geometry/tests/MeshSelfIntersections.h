#pragma once
// Pairs of a surface's triangles that pass through each other (test helper).

#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/Point3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace KTV::test
{

namespace selfintersections
{

struct Vec
{
    double x, y, z;
};

inline Vec sub(const Vec& a, const Vec& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline double dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec& a)
{
    return std::sqrt(dot(a, a));
}
inline bool same(const Vec& a, const Vec& b, double tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

using Triangle = std::array<Vec, 3>;

// Whether p lies inside the triangle (in its plane), at least `margin` mm from each edge.
inline bool strictlyInside(const Triangle& t, const Vec& normal, const Vec& p, double margin)
{
    for (int i = 0; i < 3; ++i)
    {
        const Vec edge = sub(t[(i + 1) % 3], t[i]);
        const Vec inward = cross(normal, edge);
        const double l = length(inward);
        if (l == 0.0 || dot(sub(p, t[i]), inward) / l <= margin)
            return false;
    }
    return true;
}

// Whether the segment p..q passes through the inside of the triangle: crossing its plane away from
// its edges, or, lying in its plane, through an inner point of it.
inline bool segmentPierces(const Vec& p, const Vec& q, const Triangle& t, double tolerance)
{
    Vec normal = cross(sub(t[1], t[0]), sub(t[2], t[0]));
    const double area = length(normal);
    if (area < 1e-12)
        return false;
    normal = {normal.x / area, normal.y / area, normal.z / area};
    const double dp = dot(sub(p, t[0]), normal), dq = dot(sub(q, t[0]), normal);
    if (std::fabs(dp) <= tolerance && std::fabs(dq) <= tolerance)
    {
        for (double s : {0.25, 0.5, 0.75})
            if (strictlyInside(t, normal,
                               {p.x + (q.x - p.x) * s, p.y + (q.y - p.y) * s, p.z + (q.z - p.z) * s},
                               tolerance))
                return true;
        return false;
    }
    if (dp * dq >= 0.0 || std::fabs(dp) <= tolerance || std::fabs(dq) <= tolerance)
        return false;
    const double s = dp / (dp - dq);
    return strictlyInside(t, normal, {p.x + (q.x - p.x) * s, p.y + (q.y - p.y) * s, p.z + (q.z - p.z) * s},
                          tolerance);
}

} // namespace selfintersections

// The number of triangle pairs where an edge of one passes through the inside of the other (more
// than `tolerance` mm from its edges and plane, or in its plane through an inner point). Neighbours
// sharing an edge count only when they fold onto each other. Degenerate triangles are left out.
inline int selfIntersectingPairs(const TriangleMesh& mesh, double tolerance = 1e-7)
{
    using namespace selfintersections;
    std::vector<Triangle> triangles;
    std::vector<std::array<double, 6>> boxes;
    for (int i = 0; i < mesh.getNumberOfTriangles(); ++i)
    {
        int a, b, c;
        mesh.getTriangle(i, a, b, c);
        Triangle t;
        int k = 0;
        for (int v : {a, b, c})
        {
            const Point3 p = mesh.getVertex(v);
            t[k++] = {p.x, p.y, p.z};
        }
        if (length(cross(sub(t[1], t[0]), sub(t[2], t[0]))) < 1e-12)
            continue;
        std::array<double, 6> box{t[0].x, t[0].y, t[0].z, t[0].x, t[0].y, t[0].z};
        for (const Vec& p : t)
        {
            box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.y), box[2] = std::min(box[2], p.z);
            box[3] = std::max(box[3], p.x), box[4] = std::max(box[4], p.y), box[5] = std::max(box[5], p.z);
        }
        triangles.push_back(t);
        boxes.push_back(box);
    }
    int pairs = 0;
    for (std::size_t i = 0; i < triangles.size(); ++i)
        for (std::size_t j = i + 1; j < triangles.size(); ++j)
        {
            const auto& u = boxes[i];
            const auto& w = boxes[j];
            if (u[0] > w[3] + tolerance || w[0] > u[3] + tolerance || u[1] > w[4] + tolerance ||
                w[1] > u[4] + tolerance || u[2] > w[5] + tolerance || w[2] > u[5] + tolerance)
                continue;
            bool crossing = false;
            for (int swap = 0; swap < 2 && !crossing; ++swap)
            {
                const Triangle& s = swap ? triangles[j] : triangles[i];
                const Triangle& t = swap ? triangles[i] : triangles[j];
                for (int e = 0; e < 3 && !crossing; ++e)
                    crossing = segmentPierces(s[e], s[(e + 1) % 3], t, tolerance);
            }
            pairs += crossing;
        }
    return pairs;
}

// The same for a triangle soup, three corners a triangle (a trailing partial triangle is ignored).
inline int selfIntersectingPairs(const std::vector<Point3>& corners, double tolerance = 1e-7)
{
    TriangleMesh mesh;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
    {
        for (std::size_t k = 0; k < 3; ++k)
            mesh.addVertex(corners[i + k]);
        const int v = static_cast<int>(i);
        mesh.addTriangle(v, v + 1, v + 2);
    }
    return selfIntersectingPairs(mesh, tolerance);
}

} // namespace KTV::test
