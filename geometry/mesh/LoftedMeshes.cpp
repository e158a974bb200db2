/*
 * Builds triangle strips between consecutive rows of points and uses them for stacks of up to
 * three circles on one axis. The two stack makers only turn their arguments into three Ring
 * entries and decide which are used. makeStack then samples the used rings, lofts them with
 * loftPolylines and adds the caps.
 */
#include "geometry/mesh/LoftedMeshes.h"

#include "geometry/curves/CircularArc.h"
#include "geometry/curves/Polygon.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/PointVector.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{
const double tolerance = 1e-6;
const double fullTurn = 6.283185307179586;

struct Ring
{
    double diameter;
    double height;
    bool used;
};

std::vector<Point3> sampleRing(const CoordinateFrame& frame, const Ring& ring, int samples)
{
    const CircularArc arc(Point3(0.0, 0.0, ring.height), ring.diameter / 2.0, 0.0, fullTurn, &frame);
    PointVector points;
    arc.samplePoints(samples, points, nullptr);
    return points.getPoints();
}

void addCap(TriangleMesh& mesh, const CoordinateFrame& frame, const Ring& ring, double direction, int samples)
{
    const Vector3 normal = frame.toWorldVector(Vector3(0.0, 0.0, direction));
    // The cap samples its ring with the same count as the wall, so both are given the same rim
    // points. It is built in a mesh of its own and merged only on result 0.
    const Polygon contour(sampleRing(frame, ring, samples), true);
    TriangleMesh cap;
    if (contour.tesselate(cap, &normal, 1) == 0)
        mesh.merge(cap);
}

int makeStack(TriangleMesh& mesh, const CoordinateFrame& frame, const Ring (&rings)[3], bool bottomCap,
              bool topCap, int samples)
{
    std::vector<Polyline> polylines;
    for (const Ring& ring : rings)
        if (ring.used)
            polylines.emplace_back(sampleRing(frame, ring, samples), false);
    if (polylines.empty())
        return 0;
    // The loft runs before the caps, so its -1 returns with nothing added.
    const int result = loftPolylines(polylines, mesh, false);
    if (result != 0)
        return result;
    if (bottomCap)
        addCap(mesh, frame, rings[0], -1.0, samples);
    if (topCap)
        addCap(mesh, frame, rings[2], 1.0, samples);
    return 0;
}

bool differ(double a, double b)
{
    return std::fabs(a - b) > tolerance;
}
} // namespace

int loftPolylines(const std::vector<Polyline>& polylines, TriangleMesh& mesh, bool reverse)
{
    // The starting value is also an upper limit: no more than 100000 points of a row are used.
    int n = 100000;
    for (const Polyline& polyline : polylines)
        n = std::min(n, polyline.size());
    if (polylines.empty())
        return 0;
    if (n < 2)
        return -1;

    const int offset = mesh.getNumberOfVertices();
    for (const Polyline& polyline : polylines)
        for (int j = 0; j < n; ++j)
            mesh.addVertex(polyline.getPoint(j));
    const int count = static_cast<int>(polylines.size());
    for (int k = 0; k + 1 < count; ++k)
        for (int j = 0; j + 1 < n; ++j)
        {
            // r + 1 is the next point on the row and r + n the same point on the next row. With
            // offset 10, n = 4, k = 1 and j = 2, r is 16 and the triangles are 16, 17, 21 and 16,
            // 21, 20. A row's last point is not joined to its first here.
            const int r = offset + k * n + j;
            if (reverse)
            {
                mesh.addTriangle(r, r + n + 1, r + 1);
                mesh.addTriangle(r, r + n, r + n + 1);
            }
            else
            {
                mesh.addTriangle(r, r + 1, r + n + 1);
                mesh.addTriangle(r, r + n + 1, r + n);
            }
        }
    return 0;
}

int makeCylinderStackMesh(TriangleMesh& mesh, const CoordinateFrame& frame, double d1, double z1, double d2,
                          double z2, double d3, double z3, bool bottomCap, bool topCap, int samples)
{
    // When z2 equals z1 or z3, ring 2 drops out and the wall runs straight from d1 to d3: heights
    // 0, 5, 5 ignore d2.
    const Ring rings[3] = {
        {d1, z1, differ(z3, z1)}, {d2, z2, differ(z2, z1) && differ(z3, z2)}, {d3, z3, differ(z3, z1)}};
    return makeStack(mesh, frame, rings, bottomCap, topCap, samples);
}

int makeCylinderStackMeshByLengths(TriangleMesh& mesh, const CoordinateFrame& frame, double d1, double z1,
                                   double d2, double l2, double d3, double l3, bool bottomCap, bool topCap,
                                   int samples)
{
    // Ring 1 depends on the stack's own height, not on where its top lies.
    const Ring rings[3] = {
        {d1, z1, differ(l2 + l3, 0.0)}, {d2, z1 + l2, differ(l2, 0.0)}, {d3, z1 + l2 + l3, differ(l3, 0.0)}};
    return makeStack(mesh, frame, rings, bottomCap, topCap, samples);
}

} // namespace KTV
