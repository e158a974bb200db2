// Proximal contact flattening, signed distances to other surfaces, the normal offsets derived
// from them and the vertex-set routines of the overlap cutting.
#include "design/lsmcrown/LSMCrown.h"

#include "design/features/CObj3DWarpThread.h"
#include "design/lsmcrown/LSMCrownData.h"
#include "design/lsmcrown/LSMCrownStateGuard.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace KTV
{

namespace
{

// Marks a ray without a hit and also serves as the ray's length limit. Callers must test for it
// before using a distance as a length.
constexpr double kNoHit = 3.4028234663852886e38;
constexpr double kPi = 3.14159265358979323846;

bool samePosition(const Point3& a, const Point3& b)
{
    return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
}

// Depth-first region growth from vertex over the shape mesh's neighbour lists, in the order a
// recursion would take, with an explicit stack of (vertex, next neighbour) frames.
template <class Accept>
void growRegion(CObj3D& shape, const CObj3D& mesh, std::int32_t vertex, std::vector<Point3>& points,
                std::set<std::int32_t>& indices, Accept accept)
{
    // The start vertex is not recorded here; it joins the result when an accepted neighbour leads
    // back to it. Neighbours come from shape and positions from mesh, so both must number their
    // vertices alike.
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= shape.points.size())
        return;
    if (!shape.vertexListsValid || shape.vertexNeighbours.size() != shape.points.size())
        shape.buildVertexFaceLists();
    std::vector<std::pair<std::int32_t, std::size_t>> stack = {{vertex, 0}};
    while (!stack.empty())
    {
        auto& [v, next] = stack.back();
        const std::vector<int>& ring = shape.vertexNeighbours[static_cast<std::size_t>(v)];
        if (next >= ring.size())
        {
            stack.pop_back();
            continue;
        }
        // next must advance before the push below, because emplace_back may move the stack's
        // storage and leave v and next dangling.
        const std::int32_t w = ring[next++];
        if (w < 0 || static_cast<std::size_t>(w) >= mesh.points.size())
            continue;
        const Point3& p = mesh.points[static_cast<std::size_t>(w)];
        if (!accept(p))
            continue;
        // Visited points are recognised by position, not index, so only one of several coincident
        // vertices is recorded. Points already in the list when the call starts also block growth.
        // The linear search makes the cost quadratic in the region's size.
        if (std::any_of(points.begin(), points.end(), [&](const Point3& q) { return samePosition(p, q); }))
            continue;
        points.push_back(p);
        indices.insert(w);
        stack.emplace_back(w, 0);
    }
}

} // namespace

void LSMCrown::gatherInEllipsoid(const CObj3D& mesh, const Point3& centre, std::int32_t vertex,
                                 std::vector<Point3>& points, std::set<std::int32_t>& indices,
                                 const Vector3& radii)
{
    growRegion(shapeMesh, mesh, vertex, points, indices,
               [&](const Point3& p)
               {
                   const double x = (p.x - centre.x) / radii.x, y = (p.y - centre.y) / radii.y,
                                z = (p.z - centre.z) / radii.z;
                   // The border itself is excluded. A radius of 0 accepts no point, since the
                   // division gives infinity or NaN and the comparison fails.
                   return x * x + y * y + z * z < 1.0;
               });
}

void LSMCrown::gatherInSphere(const CObj3D& mesh, const Point3& centre, std::int32_t vertex,
                              std::vector<Point3>& points, std::set<std::int32_t>& indices, double radius)
{
    growRegion(shapeMesh, mesh, vertex, points, indices,
               [&](const Point3& p) { return distance(p, centre) < radius; });
}

bool LSMCrown::flattenContacts(CObj3D& mesh)
{
    std::vector<Point3> sources, targets;
    std::vector<std::int32_t> areas[2];
    for (int side = 0; side < 2; ++side)
    {
        std::int32_t v = side == 0 ? parameters.getContactIndexLeft() : parameters.getContactIndexRight();
        // Contact index 0 means not set, so the side falls back to morph point 9 or 10, passed
        // through mirrorTable when mirrored. A negative entry becomes a huge unsigned value and
        // fails the range test.
        if (v == 0)
        {
            const std::int32_t entry = mirrored ? mirrorTable[side == 0 ? 9 : 10] : (side == 0 ? 9 : 10);
            v = static_cast<std::size_t>(entry) < morphPoints.size()
                    ? morphPoints[static_cast<std::size_t>(entry)].vertexId
                    : -1;
        }
        if (v < 0 || static_cast<std::size_t>(v) >= mesh.points.size())
            continue;
        const double size = side == 0 ? parameters.getContactSizeLeft() : parameters.getContactSizeRight();
        const double shape = side == 0 ? parameters.getContactShapeLeft() : parameters.getContactShapeRight();
        // shape shifts extent from y to z while x keeps half the size: size 4 and shape 1 give
        // radii 2, 1.5 and 2.5.
        const Vector3 radii(size / 2.0, size / 2.0 - shape / 2.0, size / 2.0 + shape / 2.0);
        const Point3 c = mesh.points[static_cast<std::size_t>(v)];
        std::vector<Point3> points;
        std::set<std::int32_t> indices;
        gatherInEllipsoid(mesh, c, v, points, indices, radii);
        // Fewer than three points do not determine a plane, so this side is left as it is.
        if (points.size() < 3)
            continue;
        Vector3 n = Plane4(PointVector(points)).getNormal();
        const double h =
            (side == 0 ? parameters.getContactAngleHorzLeft() : parameters.getContactAngleHorzRight()) * kPi /
            180.0;
        const double e =
            (side == 0 ? parameters.getContactAngleVertLeft() : parameters.getContactAngleVertRight()) * kPi /
            180.0;
        // Unit direction from the two angles: both 0 give +x, a vertical angle of 90 degrees gives
        // +y, a horizontal one gives +z.
        const Vector3 d(std::cos(h) * std::cos(e), std::sin(e), std::sin(h) * std::cos(e));
        // The sign of a fitted normal is arbitrary. Turning it to the side of d keeps the two from
        // cancelling in the sum below.
        if (n.dot(d) < 0.0)
            n = -n;
        // The target plane passes through the contact vertex, tilted between the fitted and the
        // requested direction. If that is not valid, the fitted normal is used, then the x axis of
        // the side.
        Plane4 target(Vector3(d + n), c);
        if (!target.isValid())
            target = Plane4(n, c);
        if (!target.isValid())
            target = Plane4(Vector3(side == 0 ? -1.0 : 1.0, 0.0, 0.0), c);
        for (const Point3& p : points)
        {
            sources.push_back(p);
            targets.push_back(target.project(p));
        }
        areas[side].assign(indices.begin(), indices.end());
    }
    // Stored before the early return, so a side that found no area also clears its previous one.
    contactAreaLeft = areas[0];
    contactAreaRight = areas[1];
    if (sources.empty())
        return false;
    const std::vector<double> widths(sources.size(), 1.0);
    std::vector<Point3> coefficients;
    // Both sides are solved as one warp. The coefficients belong to these sources, widths and
    // flags, so the warp call must receive the same ones.
    computeWarpCoefficients(sources, targets, coefficients, widths, false, true);
    mesh.warp(coefficients, sources, std::vector<double>(), widths, 0.1, false, true);
    return true;
}

void LSMCrown::getContactAreaPoints(PointVector& out)
{
    const std::vector<Point3>& v = getMesh(false).points;
    std::vector<Point3> points;
    // The stored indices may come from a mesh with more vertices than the current one, so each is
    // checked before use.
    for (std::int32_t i : contactAreaLeft)
        if (i >= 0 && static_cast<std::size_t>(i) < v.size())
            points.push_back(v[static_cast<std::size_t>(i)]);
    out = PointVector(points);
}

void LSMCrown::getContactAreaPointsRight(PointVector& out)
{
    const std::vector<Point3>& v = getMesh(false).points;
    std::vector<Point3> points;
    for (std::int32_t i : contactAreaRight)
        if (i >= 0 && static_cast<std::size_t>(i) < v.size())
            points.push_back(v[static_cast<std::size_t>(i)]);
    out = PointVector(points);
}

namespace
{

// Signed distance along direction to the octree's surface: negative for a hit behind the
// point, kNoHit for none.
double signedDistance(const Octree& octree, const Point3& origin, const Vector3& direction)
{
    Point3 hit;
    double length = 0.0;
    int triangle = -1;
    bool behind = false;
    if (!octree.intersectRay(origin, direction, hit, length, triangle, true, behind, false, kNoHit))
        return kNoHit;
    return behind ? -length : length;
}

} // namespace

void LSMCrown::distancesToSurface(std::vector<double>& out, Octree& octree, bool alongNormals,
                                  std::int32_t mesh)
{
    CObj3D& source = getMesh(mesh != 0);
    const std::size_t count = std::min(shapeMesh.points.size(), source.points.size());
    // The result has one entry per shape vertex; those without a counterpart in the source mesh
    // keep kNoHit.
    out.assign(shapeMesh.points.size(), kNoHit);
    std::vector<Vector3> normals;
    if (alongNormals)
        source.computeVertexNormals(normals);
    for (std::size_t i = 0; i < count; ++i)
        out[i] =
            signedDistance(octree, source.points[i], alongNormals ? normals[i] : Vector3(0.0, -1.0, 0.0));
}

void LSMCrown::distancesAlong(std::map<std::int32_t, double>& out, Octree& octree, const Vector3& direction,
                              const std::set<std::int32_t>& vertices, std::int32_t mesh)
{
    CObj3D& source = getMesh(mesh != 0);
    // The map is not cleared: entries of other vertices survive, and an index out of range adds
    // none.
    for (std::int32_t v : vertices)
        if (v >= 0 && static_cast<std::size_t>(v) < source.points.size())
            out[v] = signedDistance(octree, source.points[static_cast<std::size_t>(v)], direction);
}

// Measures the distances along the normals, discards implausible ones together with steep
// transitions next to them, has the gaps filled and finally fades the offsets by proximity.
void LSMCrown::computeNormalOffsets(Octree& octree, std::vector<double>& offsets)
{
    LSMCrownStateGuard guard;
    guard.save(this);
    setUpdateOption(false);

    distancesToSurface(offsets, octree, true, 0);
    std::vector<std::int32_t> zone;
    if (data)
    {
        data->computeOcclusalZone();
        zone = data->occlusalZone;
    }
    std::set<std::int32_t> outliers;
    for (std::size_t i = 0; i < offsets.size(); ++i)
    {
        // Inside the occlusal zone offsets up to 2.0 are accepted, elsewhere up to 0.2, so 0.5
        // survives only in the zone. The binary search needs the zone sorted. Misses exceed both
        // limits and become outliers too.
        const double limit =
            std::binary_search(zone.begin(), zone.end(), static_cast<std::int32_t>(i)) ? 2.0 : 0.2;
        if (std::fabs(offsets[i]) > limit)
        {
            offsets[i] = 0.0;
            outliers.insert(static_cast<std::int32_t>(i));
        }
    }
    if (!outliers.empty())
    {
        CObj3D& mesh = getMesh(false);
        mesh.buildVertexFaceLists();
        const std::vector<std::vector<int>>& neighbours = mesh.vertexNeighbours;
        std::set<std::int32_t> frontier = outliers;
        while (!frontier.empty())
        {
            // A wave spreads from the outliers across jumps above 0.05. A vertex reached this way
            // becomes an outlier only if it also jumps to a further neighbour. Along offsets 0
            // (outlier), 0.18, 0.10, 0.08 the 0.18 is added, while 0.10 differs from 0.08 by just
            // 0.02 and stays.
            std::set<std::int32_t> next, marked;
            for (std::int32_t f : frontier)
            {
                if (f < 0 || static_cast<std::size_t>(f) >= neighbours.size() ||
                    static_cast<std::size_t>(f) >= offsets.size())
                    continue;
                for (int p : neighbours[static_cast<std::size_t>(f)])
                    if (!outliers.count(p) && static_cast<std::size_t>(p) < offsets.size() &&
                        std::fabs(offsets[static_cast<std::size_t>(f)] -
                                  offsets[static_cast<std::size_t>(p)]) > 0.05)
                    {
                        marked.insert(f);
                        next.insert(p);
                    }
            }
            // Merged after the round, so the result does not depend on the order in which the
            // frontier is visited.
            outliers.insert(marked.begin(), marked.end());
            frontier = std::move(next);
        }
        fillNormalOffsets(mesh, offsets, outliers);
    }
    for (std::size_t i = 0; i < offsets.size() && i < proximityWeights.size(); ++i)
    {
        // The cosine ramp fades offsets in smoothly: c = 0 gives factor 0, c = 1 gives 0.5 and c =
        // 2 reaches 1, where the unscaled range begins without a step.
        const double c = proximityWeights[i] * 25.4;
        if (c < 2.0)
            offsets[i] *= (1.0 - std::cos(c * kPi / 2.0)) * 0.5;
    }
}

Vector3 LSMCrown::meanNormal(const std::set<std::int32_t>& vertices)
{
    if (vertices.empty())
        return Vector3(0.0, 0.0, 0.0);
    CObj3D& mesh = getMesh(false);
    std::vector<Vector3> normals;
    mesh.computeVertexNormals(normals);
    Vector3 sum(0.0, 0.0, 0.0);
    for (std::int32_t v : vertices)
        if (v >= 0 && static_cast<std::size_t>(v) < normals.size())
            sum += normals[static_cast<std::size_t>(v)];
    // The mean is not normalised: it gets shorter the more the normals diverge, and opposite ones
    // cancel out.
    return Vector3(sum / static_cast<double>(vertices.size()));
}

std::set<std::int32_t> LSMCrown::ringOfSet(const std::set<std::int32_t>& vertices)
{
    CObj3D& mesh = getMesh(false);
    if (!mesh.vertexListsValid || mesh.vertexNeighbours.size() != mesh.points.size())
        mesh.buildVertexFaceLists();
    std::set<std::int32_t> ring;
    for (std::int32_t v : vertices)
        if (v >= 0 && static_cast<std::size_t>(v) < mesh.vertexNeighbours.size())
            for (int n : mesh.vertexNeighbours[static_cast<std::size_t>(v)])
                if (!vertices.count(n))
                    ring.insert(n);
    return ring;
}

double LSMCrown::maxLineDistance(std::int32_t vertex, const std::set<std::int32_t>& vertices,
                                 const Vector3& direction)
{
    const std::vector<Point3>& v = getMesh(false).points;
    // 0 is also the answer for an invalid vertex or an empty set, so it does not prove that the
    // points share a line.
    double best = 0.0;
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= v.size())
        return best;
    for (std::int32_t q : vertices)
        if (q >= 0 && static_cast<std::size_t>(q) < v.size())
            best = std::max(best, lineDistance(v[static_cast<std::size_t>(vertex)],
                                               v[static_cast<std::size_t>(q)], direction));
    return best;
}

double LSMCrown::minLineDistance(std::int32_t vertex, const std::set<std::int32_t>& vertices,
                                 const Vector3& direction)
{
    const std::vector<Point3>& v = getMesh(false).points;
    // Stays kNoHit when the vertex is invalid or no vertex of the set can be used.
    double best = kNoHit;
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= v.size())
        return best;
    for (std::int32_t q : vertices)
        if (q >= 0 && static_cast<std::size_t>(q) < v.size())
            best = std::min(best, lineDistance(v[static_cast<std::size_t>(vertex)],
                                               v[static_cast<std::size_t>(q)], direction));
    return best;
}

double LSMCrown::lineDistance(const Point3& p, const Point3& q, const Vector3& d)
{
    const double dd = d.dot(d);
    if (dd <= 0.0)
        return distance(p, q);
    const Vector3 pq(p, q);
    // Removes the part of pq along d and measures the rest. Dividing by dd makes the length of d
    // irrelevant: pq = (3, 4, 0) and d = (2, 0, 0) give 6 / 4 = 1.5, remainder (0, 4, 0) and
    // distance 4.
    return Vector3(pq - d * (pq.dot(d) / dd)).length();
}

} // namespace KTV
