/*
 * Builds the outlines and closed bodies that the Willemin views add to a part. buildWebOutlines()
 * gives two matching profiles, and addCappedRuledBody() spans a ruled side between two such
 * profiles, closes it with a tessellated polygon at each end and merges the result into the
 * caller's mesh. pickSixRingPoints() separately thins a ring to six points. The functions keep no
 * state between calls.
 */
#include "export/machining/WilleminOutlines.h"

#include "components/outputs/vtkPolyToolComp.h"
#include "geometry/curves/Polygon.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <sstream>

namespace KTV
{

namespace
{

void logCounts(const Logger& logger, const char* text, const TriangleMesh& mesh)
{
    if (!text)
        return;
    std::ostringstream counts;
    counts << text << mesh.getNumberOfVertices()
           << "\n           #triangles = " << mesh.getNumberOfTriangles() << "\n";
    logger.debug(counts.str());
}

// The polygon of an outline whose last point repeats its first (closed by its flag instead).
Polygon endPolygon(const std::vector<Point3>& outline)
{
    // Works on a copy because the caller's outline must keep its repeated point.
    std::vector<Point3> points = outline;
    if (points.size() > 1 && points.front().distance(points.back()) <= 1e-6)
        points.pop_back();
    return Polygon(points, true);
}

} // namespace

void buildWebOutlines(double y0, double y1, double thickness, const Point3& center, double radius,
                      double heightFactor, Polyline& outline1, Polyline& outline2)
{
    const double length = std::fabs(y1 - y0);
    const Point3 p0(0.0, y0, 0.0);
    const Point3 p1(center.x, y0, center.z);
    Vector3 u(p0, p1);
    const double d = u.length();
    u.normalize();
    // u has no y part, since p0 and p1 share y0, so w is horizontal and perpendicular to u.
    const Vector3 w(u.z, u.y, -u.x);
    const Vector3 down(0.0, -1.0, 0.0);

    const Point3 a0 = Point3(p0 - w * (thickness / 2.0));
    const Point3 a1 = Point3(a0 + down * length);
    const Point3 a2 = Point3(a1 + u * d);
    // The outer edge rises by a fraction of the length: with length 4 and heightFactor 0.2, a2 at
    // y = -5 gives a3 at y = -4.2.
    const Point3 a3 = Point3(a2 - down * (heightFactor * length));
    const Point3 a4 = Point3(a0 + u * radius);

    std::vector<Point3> first{a0};
    Point3 previous = a0;
    for (const Point3& p : {a1, a2, a3, a4})
    {
        if (p.distance(previous) > 1e-6)
            first.push_back(p);
        previous = p;
    }
    first.push_back(a0);
    // Derived from the filtered first outline, so both keep the same number of points in the same
    // order.
    std::vector<Point3> second;
    for (const Point3& p : first)
        second.emplace_back(p + w * thickness);
    outline1 = Polyline(first, false);
    outline2 = Polyline(second, false);
}

int pickSixRingPoints(const std::vector<Point3>& points, std::vector<Point3>& out)
{
    const int k = static_cast<int>(points.size()) / 6;
    if (k * 0.5 <= 2.0)
        return -1;
    out.clear();
    // Starts half a step in, rounded up: 47 points give k = 7, first = 4 and a last index of 4 + 5
    // * 7 = 39, which stays inside the ring.
    const int first = static_cast<int>(k * 0.5 + 0.5);
    for (int i = 0; i < 6; ++i)
        out.push_back(points[static_cast<std::size_t>(first + i * k)]);
    return 0;
}

int addCappedRuledBody(const Polyline& outline1, const Polyline& outline2, const Vector3& normal1,
                       const Vector3& normal2, int level, const Logger& logger, const char* sideText,
                       const char* endsText, TriangleMesh& out)
{
    vtkPolyToolComp tool;
    std::vector<Polyline> outlines{outline1, outline2};
    const int once[2] = {1, 1};
    TriangleMesh body;
    int result = tool.ruledSurface(outlines, body, once, false, false);
    logCounts(logger, sideText, body);
    if (result == 0)
    {
        const std::pair<const Polyline*, const Vector3*> ends[] = {{&outline1, &normal1},
                                                                   {&outline2, &normal2}};
        for (const auto& [outline, normal] : ends)
        {
            TriangleMesh end;
            result = endPolygon(outline->getPoints()).tesselate(end, normal, level);
            if (result != 0)
                break;
            // The winding is matched before the merge, while body and end are still separate
            // meshes.
            windLike(body, end);
            body.merge(end);
        }
        // Also reached after a break, when the counts cover just the ends merged so far.
        logCounts(logger, endsText, body);
    }
    if (result == 0)
    {
        orientOutward(body);
        out.merge(body);
    }
    return result;
}

} // namespace KTV
