// The overlap push: the morph point of an overlapping region moved out of the obstacle.
#include "design/lsmcrown/LSMCrown.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KTV
{

// Chooses a vertex of the region, finds or adds its morph point and derives an influence radius
// and a displacement for it. cutOverlap calls update() afterwards to measure the result. Every
// vertex of region needs an entry in distances, since at() throws otherwise.
bool LSMCrown::pushMorphPoint(const std::set<unsigned>& region, const std::map<unsigned, double>& distances,
                              const MorphPushOptions& options)
{
    CObj3D& mesh = getMesh(false);
    const std::vector<Point3>& v = mesh.points;
    auto pos = [&](unsigned id) { return id < v.size() ? v[id] : Point3(0.0, 0.0, 0.0); };
    std::vector<Vector3> normals;
    mesh.computeVertexNormals(normals);
    auto normalOf = [&](unsigned id) { return id < normals.size() ? normals[id] : Vector3(0.0, 0.0, 0.0); };

    Vector3 average(0.0, 0.0, 0.0);
    for (unsigned id : region)
        average += normalOf(id);
    if (!region.empty())
        average = Vector3(average / static_cast<double>(region.size()));
    const Vector3 g = options.lateralDistances ? average : Vector3(0.0, 0.0, 0.0);
    auto lat = [&](const Point3& a, const Point3& b) { return lineDistance(a, b, g); };

    // 1-3: the deepest vertex, or the pushed point laterally nearest to it; every lookup first.
    if (region.empty())
        return false;
    unsigned e = *region.begin();
    double deepest = distances.at(e);
    for (unsigned id : region)
    {
        const double d = distances.at(id);
        if (d < deepest)
        {
            deepest = d;
            e = id;
        }
    }
    if (options.preferPushedPoints)
    {
        std::set<unsigned> pushed;
        for (const MorphPoint& p : morphPoints)
            if (p.vertexId >= 0 && region.count(static_cast<unsigned>(p.vertexId)) &&
                p.displacement != Point3(0.0, 0.0, 0.0))
                pushed.insert(static_cast<unsigned>(p.vertexId));
        if (!pushed.empty())
        {
            const Point3 at = pos(e);
            unsigned best = *pushed.begin();
            double bestDistance = std::numeric_limits<double>::infinity();
            for (unsigned id : pushed)
            {
                const double d = lat(at, pos(id));
                if (d < bestDistance)
                {
                    bestDistance = d;
                    best = id;
                }
            }
            e = best;
        }
    }
    // Read again because e may now be a pushed point with another depth than the deepest vertex.
    // Zero still goes on, anything above ends the call.
    const double depth = distances.at(e);
    if (depth > 0.0)
        return false;

    // 4: reuse the morph point found near e or add one.
    bool created = false;
    std::int32_t w = nearestMorphPointToVertex(static_cast<std::int32_t>(e), options.searchRadius);
    if (w < 0)
    {
        created = addMorphPoint(static_cast<std::int32_t>(e), true);
        for (std::size_t k = 0; k < morphPoints.size() && w < 0; ++k)
            if (morphPoints[k].vertexId == static_cast<std::int32_t>(e))
                w = static_cast<std::int32_t>(k);
        if (w < 0)
            return false;
    }
    else
        e = static_cast<unsigned>(morphPoints[static_cast<std::size_t>(w)].vertexId);
    // The reference is taken only now because adding a point may invalidate references into
    // morphPoints. For a reused point e has become its vertex, while depth remains that of the
    // vertex chosen above.
    MorphPoint& point = morphPoints[static_cast<std::size_t>(w)];

    // 5-7: the region's extent from e to its border and the influence radius.
    if (!mesh.vertexListsValid || mesh.vertexNeighbours.size() != v.size())
        mesh.buildVertexFaceLists();
    double uMax = 0.0, uMin = 3.4028234663852886e38;
    const Point3 at = pos(e);
    for (unsigned id : region)
    {
        if (id >= mesh.vertexNeighbours.size())
            continue;
        const std::vector<int>& ring = mesh.vertexNeighbours[id];
        const bool border =
            std::any_of(ring.begin(), ring.end(),
                        [&](int n) { return n < 0 || !region.count(static_cast<unsigned>(n)); });
        if (!border)
            continue;
        const double d = lat(at, pos(id));
        uMax = std::max(uMax, d);
        uMin = std::min(uMin, d);
    }
    double extent = 0.0;
    switch (options.extentMode)
    {
    case 0:
        extent = uMax;
        break;
    case 1:
        extent = uMin;
        break;
    default:
        // With a threshold of 2, uMax 1.5 gives 1.5, uMax 5 with uMin 1 gives 2, and uMax 5 with
        // uMin 3 gives 3.
        extent = uMax < options.extentThreshold ? uMax : std::max(uMin, options.extentThreshold);
        break;
    }
    double radius = options.radiusSlope * extent + options.radiusOffset;
    if (options.radiusCap > 0.0)
        radius = std::min(radius, options.radiusCap);
    const Vector3 offset(point.displacement);
    const bool unpushed = point.displacement == Point3(0.0, 0.0, 0.0);
    // A point pushed before can only widen, so a smaller region near it does not narrow its
    // earlier influence.
    if (unpushed || radius > point.size)
        point.size = radius;

    // 8: the push, vertical for small regions and where the normals cancel.
    Vector3 d(0.0, options.lift - options.gain * depth, 0.0);
    // When this block is skipped the push stays vertical: depth -0.3, gain 1 and lift 0.05 raise
    // the point by 0.35.
    if (options.pushMode != 0 && radius > options.verticalLimit)
    {
        Vector3 n = average;
        if (options.localNormal)
        {
            n = Vector3(0.0, 0.0, 0.0);
            std::size_t count = 0;
            for (unsigned id : region)
                if (lat(at, pos(id)) <= radius)
                {
                    n += normalOf(id);
                    ++count;
                }
            if (count > 0)
                n = Vector3(n / static_cast<double>(count));
        }
        const double horizontal = std::sqrt(n.x * n.x + n.z * n.z);
        // Limits the tilt to 45 degrees: (0.8, -0.6, 0) becomes (0.6, -0.6, 0). A normal with y of
        // 0 shrinks to nothing and leaves the vertical push in force.
        if (horizontal > std::fabs(n.y) && horizontal > 0.0)
        {
            n.x *= std::fabs(n.y) / horizontal;
            n.z *= std::fabs(n.y) / horizontal;
        }
        const double length = n.length();
        if (n.y != 0.0 && length > 0.0)
        {
            double k = depth;
            // For n = (0.6, -0.6, 0), depth -0.3 and gain 1, mode 1 fixes the rise at 0.3 with d =
            // (-0.3, 0.3, 0); mode 2 fixes the length at 0.3, about (-0.21, 0.21, 0); mode 3
            // projects the vertical push onto n, giving (-0.15, 0.15, 0). Lift is added to y
            // afterwards.
            switch (options.pushMode)
            {
            case 1:
                k = -depth / n.y;
                break;
            case 2:
                k = depth / length;
                break;
            case 3:
                k = -n.y * depth / (length * length);
                break;
            default:
                break;
            }
            d = Vector3(n * (options.gain * k));
            d.y += options.lift;
        }
    }

    // 9: the offset limit.
    const double m = options.offsetLimit * radius;
    if (!unpushed)
    {
        const double dd = d.dot(d);
        if (options.offsetLimit != 0.0 && dd > 0.0)
        {
            // Solves |offset + s * d| = m for s. With offset (1, 0, 0), d (1, 0, 0) and m 1.5 the
            // roots are -2.5 and 0.5, so half the push is kept and the total ends at 1.5.
            const double od = offset.dot(d);
            const double c = offset.dot(offset) - m * m;
            const double discriminant = od * od - dd * c;
            if (discriminant <= 0.0)
            {
                // The line never passes inside the limit sphere, so the push goes at most to its
                // point nearest zero displacement, and is dropped if it leads away from there.
                const double s = -od / dd;
                if (s < 1.0)
                    d = s < 0.0 ? Vector3(0.0, 0.0, 0.0) : Vector3(d * s);
            }
            else
            {
                const double root = std::sqrt(discriminant);
                const double s1 = (-od - root) / dd, s2 = (-od + root) / dd;
                // Both roots below 1 mean the full push would end beyond the far side of the
                // sphere. With only s2 at 1 or more it ends inside, and with both it ends before
                // the sphere; those pushes stay whole.
                if (s1 < 1.0 && s2 < 1.0)
                    d = s2 < 0.0 ? Vector3(0.0, 0.0, 0.0) : Vector3(d * s2);
            }
        }
        point.displacement = Point3(offset + d);
    }
    else
    {
        if (options.placementCorrection && e < shapeMesh.points.size())
            d += Vector3(scaleAndShiftPoint(shapeMesh.points[e]), at);
        // Runs after the placement correction, so the limit covers both together.
        if (options.offsetLimit != 0.0 && d.length() > m)
            d = Vector3(d * (m / d.length()));
        point.displacement = Point3(d);
    }

    // A newly added point counts as a change even with a zero push, because morphPoints has grown.
    if (d != Vector3(0.0, 0.0, 0.0) || created)
    {
        m_flag3 = true;
        m_flag4 = true;
        notifyListeners();
        return true;
    }
    return false;
}

} // namespace KTV
