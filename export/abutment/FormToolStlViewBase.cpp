// The base STL views: the abutment solid with the machining cap, post and pyramid.

#include "export/abutment/FormToolStlViewBase.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "data/catalogues/Blank.h"
#include "data/records/InterfaceParameters.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/HealingAbutment.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/abutment/TitaniumBaseStlView.h"
#include "export/abutment/ekv/EkvBaseStlView.h"
#include "geometry/curves/CircularArc.h"
#include "geometry/curves/Polygon.h"
#include "geometry/curves/Polyline.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/mesh/SolidBooleans.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/LineSegment.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KTV
{

namespace
{

// What differs between the titanium and the healing base view.
struct FormToolViewKind
{
    int typeId;
    const char* logger;
    const char* constructorText;
    bool healing;
    const char* postFailed;
    const char* pyramidFailed;
};

const FormToolViewKind kFormToolViewKinds[] = {
    {TitaniumBaseStlView::kTypeId, "morvane.zpr.components.titaniumbasestlview",
     "entering TitaniumBaseStlView() USE_BRANDEL constructor", false,
     " - Failed to generate machining post!\n", " - Failed to generate pyramid!\n"},
    {EkvBaseStlView::kTypeId, "morvane.zpr.components.ekvbasestlview",
     "entering EkvBaseStlView() USE_BRANDEL constructor", true, " - Failed to generate EKV machining post!\n",
     " - Failed to generate EKV pyramid!\n"},
};

const FormToolViewKind& formToolViewKind(int typeId)
{
    for (const FormToolViewKind& kind : kFormToolViewKinds)
        if (kind.typeId == typeId)
            return kind;
    throw std::invalid_argument("no abutment base STL view of type " + std::to_string(typeId));
}

constexpr double kPi = 3.14159265358979323846;

// The margin top height hm and the abutment height H the core view stored.
struct StoredHeights
{
    double marginTop;
    double abutment;
};

StoredHeights storedHeights(AbutmentComp& abutment, bool healing)
{
    if (healing)
    {
        const double* values = abutment.healingExportValues();
        return {values[kEkvCoreMaxHeight], values[kEkvMaxAbutmentHeight]};
    }
    return {dynamic_cast<TitaniumAbutmentComp&>(abutment).coreMaxHeight, abutment.maxAbutmentHeight()};
}

// Top of the post and radius of every form-tool circle.
struct FormToolSize
{
    double top;
    double radius;
};

FormToolSize formToolSize(const AbutmentComp& abutment, double height, double heightOffset, double wall)
{
    const InterfaceParameters interface = abutment.getInterfaceParameters();
    const Blank blank = abutment.getBlank();
    return {std::min(blank.height + heightOffset, height + heightOffset),
            (2.0 * wall + interface.cboreDia) * 0.5};
}

// count points of the full circle at frame height, the last repeating the first; none for a
// radius below 1e-6.
Polyline circleOutline(const CoordinateFrame& frame, double height, double radius, int count)
{
    std::vector<Point3> points;
    if (radius >= 1e-6 && count > 1)
    {
        const CircularArc circle(Point3(0.0, 0.0, height), radius, 0.0, 2.0 * kPi, &frame);
        for (int i = 0; i < count; ++i)
            points.push_back(circle.getPointAt(static_cast<double>(i) / (count - 1)));
    }
    return Polyline(points, false);
}

// Caps the two ends of a side wall (each only while the one before succeeded): the first outline
// with the frame's +z as reference direction, the second with -z.
int capEnds(const std::vector<Polyline>& outlines, const CoordinateFrame& frame, TriangleMesh& body)
{
    int r = 0;
    const double directions[] = {1.0, -1.0};
    for (int i = 0; i < 2 && r == 0; ++i)
    {
        const Vector3 reference = frame.toWorldVector(Vector3(0.0, 0.0, directions[i]));
        TriangleMesh cap;
        r = Polygon(outlines[i].getPoints(), true).tesselate(cap, &reference, 1);
        if (r == 0)
        {
            windLike(body, cap);
            body.merge(cap);
        }
    }
    return r;
}

// The ruled side between the two outlines; 0 on success.
int ruledSide(std::vector<Polyline>& outlines, TriangleMesh& body)
{
    vtkPolyToolComp tool;
    const int none[2] = {1, 1};
    return tool.ruledSurface(outlines, body, none, false, false);
}

// Exact corner coordinates: faces built from the same numbers match bit for bit.
using Coords = std::array<double, 3>;

Coords coordsOf(const Point3& p)
{
    return {p.x, p.y, p.z};
}

// A triangle's corners rotated so the smallest leads, and whether the other two then come in
// falling order (the winding, given the three positions).
struct FaceKey
{
    std::array<Coords, 3> corners;
    bool turned;
};

bool operator==(const FaceKey& a, const FaceKey& b)
{
    return a.corners == b.corners;
}

FaceKey faceKey(const Coords& a, const Coords& b, const Coords& c)
{
    const Coords* p[3] = {&a, &b, &c};
    int first = 0;
    for (int i = 1; i < 3; ++i)
        if (*p[i] < *p[first])
            first = i;
    const Coords& u = *p[first];
    const Coords& v = *p[(first + 1) % 3];
    const Coords& w = *p[(first + 2) % 3];
    const bool turned = w < v;
    return turned ? FaceKey{{u, w, v}, true} : FaceKey{{u, v, w}, false};
}

struct CoordsHash
{
    std::size_t operator()(const Coords& p) const
    {
        const std::hash<double> h;
        return h(p[0]) ^ (h(p[1]) * 0x9e3779b97f4a7c15ULL) ^ (h(p[2]) * 0xc2b2ae3d27d4eb4fULL);
    }
};

struct FaceHash
{
    std::size_t operator()(const FaceKey& k) const
    {
        const CoordsHash h;
        return h(k.corners[0]) ^ (h(k.corners[1]) << 1) ^ (h(k.corners[2]) << 2);
    }
};

// The corner positions of the triangles [first, end), three a triangle.
std::vector<Point3> trianglesCorners(const TriangleMesh& mesh, int first, int end)
{
    std::vector<Point3> corners;
    for (int t = first; t < end; ++t)
    {
        int a, b, c;
        mesh.getTriangle(t, a, b, c);
        for (int v : {a, b, c})
            corners.push_back(mesh.getVertex(v));
    }
    return corners;
}

TriangleMesh withoutTriangles(const TriangleMesh& mesh, const std::vector<bool>& dropped)
{
    TriangleMesh kept;
    kept.setVertices(mesh.vertexList());
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
        if (!dropped[static_cast<std::size_t>(t)])
        {
            int a, b, c;
            mesh.getTriangle(t, a, b, c);
            kept.addTriangle(a, b, c);
        }
    return kept;
}

// Two closed tools touching face to face (a tool's end disc lying on another's cap, built from
// the same points) would share the rim of that face between four triangles. Every triangle of
// tool lying on a triangle of mesh wound the other way is dropped with that triangle: the two
// bodies then meet through the rim as one closed surface enclosing both volumes. Returns the
// number of pairs dropped.
int joinTouchingFaces(TriangleMesh& mesh, TriangleMesh& tool)
{
    std::unordered_map<FaceKey, int, FaceHash> toolFaces;
    std::unordered_set<Coords, CoordsHash> toolPoints;
    for (int t = 0; t < tool.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        tool.getTriangle(t, a, b, c);
        const Coords pa = coordsOf(tool.getVertex(a)), pb = coordsOf(tool.getVertex(b)),
                     pc = coordsOf(tool.getVertex(c));
        toolFaces.emplace(faceKey(pa, pb, pc), t);
        toolPoints.insert({pa, pb, pc});
    }
    std::vector<bool> meshDropped(static_cast<std::size_t>(mesh.getNumberOfTriangles()), false);
    std::vector<bool> toolDropped(static_cast<std::size_t>(tool.getNumberOfTriangles()), false);
    int pairs = 0;
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int a, b, c;
        mesh.getTriangle(t, a, b, c);
        const Coords pa = coordsOf(mesh.getVertex(a)), pb = coordsOf(mesh.getVertex(b)),
                     pc = coordsOf(mesh.getVertex(c));
        if (!toolPoints.count(pa) || !toolPoints.count(pb) || !toolPoints.count(pc))
            continue;
        const FaceKey key = faceKey(pa, pb, pc);
        const auto found = toolFaces.find(key);
        if (found == toolFaces.end() || found->first.turned == key.turned ||
            toolDropped[static_cast<std::size_t>(found->second)])
            continue;
        toolDropped[static_cast<std::size_t>(found->second)] = true;
        meshDropped[static_cast<std::size_t>(t)] = true;
        ++pairs;
    }
    if (pairs > 0)
    {
        mesh = withoutTriangles(mesh, meshDropped);
        tool = withoutTriangles(tool, toolDropped);
    }
    return pairs;
}

// The ruled side pairs the circle's and the loop's points in order (each closed, the last repeating
// the first). Turns and shifts the loop so that it runs round as the circle does, from the point
// that pairs best with the circle's first: a loop running the other way would twist the side
// through itself. Keeps the loop as it is unless another pairing is strictly closer.
void alignLoopWithCircle(const std::vector<Point3>& circle, std::vector<Point3>& loop)
{
    const std::size_t n = loop.size() - 1;
    if (loop.size() != circle.size() || loop.size() < 4)
        return;
    const auto at = [&loop, n](bool turned, std::size_t shift, std::size_t i) -> const Point3&
    {
        const std::size_t j = (i + shift) % n;
        return loop[turned ? (n - j) % n : j];
    };
    const auto cost = [&](bool turned, std::size_t shift)
    {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i)
        {
            const double d = circle[i].distance(at(turned, shift, i));
            sum += d * d;
        }
        return sum;
    };
    bool bestTurned = false;
    std::size_t bestShift = 0;
    double best = cost(false, 0);
    for (bool turned : {false, true})
        for (std::size_t shift = 0; shift < n; ++shift)
        {
            const double c = cost(turned, shift);
            if (c < best - 1e-9 * (1.0 + best))
            {
                best = c;
                bestTurned = turned;
                bestShift = shift;
            }
        }
    if (!bestTurned && bestShift == 0)
        return;
    std::vector<Point3> aligned;
    for (std::size_t i = 0; i < n; ++i)
        aligned.push_back(at(bestTurned, bestShift, i));
    aligned.push_back(aligned.front());
    loop = aligned;
}

// A point of the loop and the post's rim point at its angle round the frame's axis, frame
// coordinates.
struct AxisSample
{
    Point3 loop;
    double rimX, rimY;
};

double wrappedAngle(double a)
{
    while (a <= -kPi)
        a += 2.0 * kPi;
    while (a > kPi)
        a -= 2.0 * kPi;
    return a;
}

// The loop's points, in frame coordinates, with points added on its segments at the circle's own
// angles and where it crosses the post's radius, each with the rim point at its angle. Empty unless
// the loop runs once round the axis in the circle's sense, every point seen at a larger angle.
std::vector<AxisSample> samplesAroundAxis(const std::vector<Point3>& circle, const std::vector<Point3>& loop,
                                          double radius)
{
    const std::size_t n = loop.size() - 1;
    const double sense =
        wrappedAngle(std::atan2(circle[1].y, circle[1].x) - std::atan2(circle[0].y, circle[0].x)) < 0.0 ? -1.0
                                                                                                        : 1.0;
    const double start = std::atan2(loop[0].y, loop[0].x);
    const auto angleOf = [&](double x, double y)
    {
        const double a = sense * wrappedAngle(std::atan2(y, x) - start);
        return a < 0.0 ? a + 2.0 * kPi : a;
    };
    std::vector<double> unwrapped{0.0};
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point3& a = loop[i];
        const Point3& b = loop[i + 1];
        if (std::hypot(b.x, b.y) < 1e-6)
            return {};
        const double step = sense * wrappedAngle(std::atan2(b.y, b.x) - std::atan2(a.y, a.x));
        if (step < 1e-9)
            return {};
        unwrapped.push_back(unwrapped.back() + step);
    }
    if (std::fabs(unwrapped.back() - 2.0 * kPi) > 1e-6)
        return {};

    // Circle points by angle, the rim at exactly their coordinates.
    std::vector<std::pair<double, const Point3*>> rims;
    for (std::size_t k = 0; k + 1 < circle.size(); ++k)
        rims.emplace_back(angleOf(circle[k].x, circle[k].y), &circle[k]);
    std::sort(rims.begin(), rims.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<AxisSample> samples;
    const auto add = [&](const Point3& p, const Point3* rim)
    {
        const double a = std::atan2(p.y, p.x);
        samples.push_back({p, rim ? rim->x : radius * std::cos(a), rim ? rim->y : radius * std::sin(a)});
    };
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point3& a = loop[i];
        const Vector3 d(a, loop[i + 1]);
        add(a, nullptr);
        std::vector<std::pair<double, const Point3*>> inserts; // segment parameter, rim point
        for (const auto& [angle, rim] : rims)
            if (angle > unwrapped[i] + 1e-9 && angle < unwrapped[i + 1] - 1e-9)
            {
                // Where the segment meets the ray towards the circle point.
                const double cross = rim->x * d.y - rim->y * d.x;
                if (std::fabs(cross) > 1e-15)
                    inserts.emplace_back(-(rim->x * a.y - rim->y * a.x) / cross, rim);
            }
        // Where the segment crosses the post's radius.
        const double qa = d.x * d.x + d.y * d.y, qb = 2.0 * (a.x * d.x + a.y * d.y),
                     qc = a.x * a.x + a.y * a.y - radius * radius;
        const double disc = qb * qb - 4.0 * qa * qc;
        if (qa > 1e-18 && disc > 0.0)
            for (double sign : {-1.0, 1.0})
                inserts.emplace_back((-qb + sign * std::sqrt(disc)) / (2.0 * qa), nullptr);
        std::sort(inserts.begin(), inserts.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [t, rim] : inserts)
            if (t > 1e-9 && t < 1.0 - 1e-9)
            {
                const Point3 p(a.x + d.x * t, a.y + d.y * t, a.z + d.z * t);
                if (p.distance(samples.back().loop) > 1e-6 && p.distance(loop[i + 1]) > 1e-6)
                    add(p, rim);
            }
    }
    return samples;
}

// One closed surface around a post (frame z from low to high, the circles given in frame
// coordinates) and a pyramid hanging from its top circle down to a loop that stays within the post's
// height, partly inside its radius. Every angle round the axis gets one outline from the axis at
// the bottom, up the post, out along the pyramid where the loop lies beyond the radius and back
// over the pyramid's side to the top circle, to the axis at the top. The pyramid's side joins each
// loop point to the circle at its own angle and its cap is a fan from the axis at the loop's mean
// height, so neither crosses the other. Empty when the loop does not run once round the axis.
TriangleMesh hangingPyramidOnPost(const std::vector<Point3>& circle, double low, double high,
                                  const std::vector<Point3>& loop)
{
    const double radius = std::hypot(circle[0].x, circle[0].y);
    const std::vector<AxisSample> samples = samplesAroundAxis(circle, loop, radius);
    if (samples.size() < 3)
        return {};
    double lowest = loop[0].z, highest = loop[0].z;
    for (const Point3& p : loop)
    {
        lowest = std::min(lowest, p.z);
        highest = std::max(highest, p.z);
    }
    const double apex = 0.5 * (lowest + highest);

    TriangleMesh joined;
    std::unordered_map<Coords, int, CoordsHash> indices;
    const auto vertex = [&](const Point3& p)
    {
        const auto [at, added] = indices.emplace(coordsOf(p), joined.getNumberOfVertices());
        if (added)
            joined.addVertex(p);
        return at->second;
    };
    constexpr int kSlots = 6;
    std::vector<std::array<int, kSlots>> outlines;
    for (const AxisSample& s : samples)
    {
        // A point on the top (to the written precision) lies on it.
        const Point3 p(s.loop.x, s.loop.y, std::fabs(s.loop.z - high) < 1e-6 ? high : s.loop.z);
        const double r = std::hypot(p.x, p.y);
        Point3 pierced(s.rimX, s.rimY, p.z), beyond = pierced;
        if (r > radius + 1e-6)
        {
            // The cap's ray from the loop point to the apex meets the post's radius.
            pierced.z = p.z + (apex - p.z) * (r - radius) / r;
            beyond = p;
        }
        outlines.push_back({vertex(Point3(0.0, 0.0, low)), vertex(Point3(s.rimX, s.rimY, low)),
                            vertex(pierced), vertex(beyond), vertex(Point3(s.rimX, s.rimY, high)),
                            vertex(Point3(0.0, 0.0, high))});
    }
    outlines.push_back(outlines.front());
    const auto triangle = [&joined](int a, int b, int c)
    {
        if (a != b && b != c && c != a)
            joined.addTriangle(a, b, c);
    };
    for (std::size_t j = 0; j + 1 < outlines.size(); ++j)
        for (int k = 0; k + 1 < kSlots; ++k)
        {
            const int a = outlines[j][k], b = outlines[j + 1][k], c = outlines[j + 1][k + 1],
                      d = outlines[j][k + 1];
            triangle(a, b, c);
            triangle(a, c, d);
        }
    return joined;
}

// hangingPyramidOnPost in world coordinates, for the post's circles and the pyramid's loop given
// there: empty unless the post stands up along the frame's z with its circles about the axis and the
// loop lies within the post's height, somewhere below its top.
TriangleMesh loopHangingInPost(const std::vector<Point3>& lower, const std::vector<Point3>& circle,
                               const std::vector<Point3>& loop, const CoordinateFrame& frame)
{
    const auto local = [&frame](const std::vector<Point3>& points)
    {
        std::vector<Point3> out;
        for (const Point3& p : points)
            out.push_back(frame.toLocalPoint(p));
        return out;
    };
    const std::vector<Point3> bottom = local(lower), top = local(circle), corners = local(loop);
    if (top.size() < 4 || corners.size() < 4 || corners.front().distance(corners.back()) > 1e-9)
        return {};
    const double radius = std::hypot(top[0].x, top[0].y);
    const double low = bottom[0].z, high = top[0].z;
    constexpr double kTolerance = 1e-9;
    if (radius < 1e-6 || high - low < 1e-6)
        return {};
    for (std::size_t i = 0; i < top.size(); ++i)
        if (std::fabs(std::hypot(top[i].x, top[i].y) - radius) > kTolerance ||
            std::fabs(top[i].z - high) > kTolerance || std::fabs(bottom[i].x - top[i].x) > kTolerance ||
            std::fabs(bottom[i].y - top[i].y) > kTolerance || std::fabs(bottom[i].z - low) > kTolerance)
            return {};
    bool below = false;
    for (const Point3& p : corners)
    {
        if (p.z > high + kTolerance || p.z < low + 1e-6)
            return {};
        below = below || p.z < high - 1e-6;
    }
    if (!below)
        return {};
    TriangleMesh joined = hangingPyramidOnPost(top, low, high, corners);
    for (int i = 0; i < joined.getNumberOfVertices(); ++i)
        joined.setVertex(i, frame.toWorldPoint(joined.getVertex(i)));
    return joined;
}

// When every ruling of the post pierces the loop cap once: the pyramid without its loop cap, a band
// from the loop to the pierced ring and the post below that ring. Empty otherwise.
TriangleMesh postPiercingLoopCap(const std::vector<Point3>& lower, const std::vector<Point3>& circle,
                                 const std::vector<Point3>& loop, const CoordinateFrame& frame)
{
    std::vector<Polyline> outlines{Polyline(circle, false), Polyline(loop, false)};
    // Where each of the post's rulings passes the pyramid's loop cap.
    const Vector3 down = frame.toWorldVector(Vector3(0.0, 0.0, -1.0));
    TriangleMesh loopCap;
    if (Polygon(loop, true).tesselate(loopCap, &down, 1) != 0)
        return {};
    std::vector<Point3> pierced;
    for (std::size_t i = 0; i < circle.size(); ++i)
    {
        std::vector<Point3> hits;
        loopCap.intersect(Line(lower[i], circle[i]), hits);
        const Vector3 up(lower[i], circle[i]);
        const double length = up.length();
        std::vector<Point3> inside;
        for (const Point3& h : hits)
        {
            const double along = Vector3(lower[i], h).dot(up) / length;
            const bool repeated = !inside.empty() && inside.front().distance(h) < 1e-9;
            if (along > 1e-6 && along < length - 1e-6 && !repeated)
                inside.push_back(h);
        }
        if (inside.size() != 1)
            return {};
        pierced.push_back(inside.front());
    }

    // The pyramid without its loop cap, a band from the loop to the pierced ring, and the post
    // below that ring: one surface around the union of both tools.
    TriangleMesh joined;
    std::vector<Polyline> side{outlines[0], outlines[1]};
    std::vector<Polyline> band{outlines[1], Polyline(pierced, false)};
    std::vector<Polyline> below{Polyline(pierced, false), Polyline(lower, false)};
    if (ruledSide(side, joined) != 0)
        return {};
    const Vector3 up = frame.toWorldVector(Vector3(0.0, 0.0, 1.0));
    const auto add = [&joined](TriangleMesh& patch)
    {
        windLike(joined, patch);
        joined.merge(patch);
    };
    TriangleMesh top, bandMesh, belowMesh, bottom;
    if (Polygon(circle, true).tesselate(top, &down, 1) != 0 || ruledSide(band, bandMesh) != 0 ||
        ruledSide(below, belowMesh) != 0 || Polygon(lower, true).tesselate(bottom, &up, 1) != 0)
        return {};
    for (TriangleMesh* patch : {&top, &bandMesh, &belowMesh, &bottom})
        add(*patch);
    return joined;
}

// A pyramid standing on a circle of the post below its top (the post's points, lower), its loop
// above the post's top and each side face leaning out beyond the post's face below it: the post's
// part above that circle lies inside the pyramid. The post below the circle and the pyramid without
// its circle cap, one surface around both; empty otherwise.
TriangleMesh postUpToPyramidCircle(const std::vector<Point3>& lower, const std::vector<Point3>& upper,
                                   std::vector<Polyline>& outlines, const CoordinateFrame& frame)
{
    const std::vector<Point3> circle = outlines[0].getPoints();
    const std::vector<Point3> loop = outlines[1].getPoints();
    if (circle.size() < 4 || circle.size() != loop.size() || circle.size() != upper.size() ||
        circle.size() != lower.size())
        return {};
    constexpr double kTolerance = 1e-9;
    std::vector<Point3> c, l;
    for (std::size_t i = 0; i < circle.size(); ++i)
    {
        c.push_back(frame.toLocalPoint(circle[i]));
        l.push_back(frame.toLocalPoint(loop[i]));
    }
    const double low = frame.toLocalPoint(lower[0]).z, high = frame.toLocalPoint(upper[0]).z, at = c[0].z;
    if (at < low + 1e-6 || at > high - 1e-6)
        return {};
    for (std::size_t i = 0; i < circle.size(); ++i)
    {
        const Point3 u = frame.toLocalPoint(upper[i]);
        if (std::fabs(u.x - c[i].x) > kTolerance || std::fabs(u.y - c[i].y) > kTolerance ||
            std::fabs(c[i].z - at) > kTolerance || l[i].z < high + 1e-6)
            return {};
    }
    for (std::size_t i = 0; i + 1 < circle.size(); ++i)
    {
        // The outward normal of the post's face from circle point i to i + 1.
        double nx = c[i + 1].y - c[i].y, ny = c[i].x - c[i + 1].x;
        if (nx * c[i].x + ny * c[i].y < 0.0)
            nx = -nx, ny = -ny;
        for (const Point3* p : {&l[i], &l[i + 1]})
            if (nx * (p->x - c[i].x) + ny * (p->y - c[i].y) <= kTolerance)
                return {};
    }

    TriangleMesh joined, loopCap, below, bottom;
    std::vector<Polyline> post{Polyline(lower, false), outlines[0]};
    const Vector3 down = frame.toWorldVector(Vector3(0.0, 0.0, -1.0));
    const Vector3 up = frame.toWorldVector(Vector3(0.0, 0.0, 1.0));
    if (ruledSide(outlines, joined) != 0 || Polygon(loop, true).tesselate(loopCap, &down, 1) != 0 ||
        ruledSide(post, below) != 0 || Polygon(lower, true).tesselate(bottom, &up, 1) != 0)
        return {};
    for (TriangleMesh* patch : {&loopCap, &below, &bottom})
    {
        windLike(joined, *patch);
        joined.merge(*patch);
    }
    return joined;
}

// The triangles [first, end) of mesh as a mesh of their own, three corners each.
TriangleMesh trianglesOf(const TriangleMesh& mesh, int first, int end)
{
    TriangleMesh part;
    for (const Point3& p : trianglesCorners(mesh, first, end))
        part.addVertex(p);
    for (int t = 0; t + 2 < part.getNumberOfVertices(); t += 3)
        part.addTriangle(t, t + 1, t + 2);
    return part;
}

// The triangles of mesh lying in the plane of frame height z (every corner on it exactly).
std::vector<bool> trianglesAtHeight(const TriangleMesh& mesh, double z, const CoordinateFrame& frame)
{
    std::vector<bool> on(static_cast<std::size_t>(mesh.getNumberOfTriangles()), false);
    for (int t = 0; t < mesh.getNumberOfTriangles(); ++t)
    {
        int c[3];
        mesh.getTriangle(t, c[0], c[1], c[2]);
        bool flat = true;
        for (int v : c)
            flat = flat && frame.toLocalPoint(mesh.getVertex(v)).z == z;
        on[static_cast<std::size_t>(t)] = flat;
    }
    return on;
}

// A pyramid hanging from the post's top circle to a loop that does not run round the axis (an
// anterior tooth's corners, nearly on one line, lowered onto the abutment beside the axis): its side,
// ruled point to point, would cross itself. It is then the hull of its circle and its loop, and the
// post and it one surface by their union. The post is built again for it with the hull's face on its
// top circle as its top cap, so that the union meets no two triangulations of one disc (the circles
// given closed, their last point repeating the first). Empty unless the loop lies within the post's
// height, somewhere below its top, or when the union fails.
TriangleMesh postWithHangingHull(const std::vector<Point3>& lower, const std::vector<Point3>& circle,
                                 const std::vector<Point3>& loop, const CoordinateFrame& frame)
{
    if (circle.size() < 4 || lower.size() != circle.size() || loop.empty())
        return {};
    const std::size_t n = circle.size() - 1;
    const double low = frame.toLocalPoint(lower[0]).z, high = frame.toLocalPoint(circle[0]).z;
    for (std::size_t i = 0; i < n; ++i)
        if (frame.toLocalPoint(circle[i]).z != high)
            return {};
    bool below = false;
    for (const Point3& p : loop)
    {
        const double z = frame.toLocalPoint(p).z;
        if (z > high + 1e-9 || z < low + 1e-6)
            return {};
        below = below || z < high - 1e-6;
    }
    if (!below)
        return {};
    std::vector<Point3> points(circle.begin(), circle.end() - 1);
    points.insert(points.end(), loop.begin(), loop.end());
    TriangleMesh hull;
    if (!convexHullSolid(points, hull))
        return {};

    // The post: its side between the circles, a fan from the axis below and the hull's top above.
    TriangleMesh post;
    for (std::size_t i = 0; i < n; ++i)
        post.addVertex(lower[i]);
    for (std::size_t i = 0; i < n; ++i)
        post.addVertex(circle[i]);
    post.addVertex(frame.toWorldPoint(Point3(0.0, 0.0, low)));
    const int m = static_cast<int>(n), axis = 2 * m;
    for (int i = 0; i < m; ++i)
    {
        const int j = (i + 1) % m;
        post.addTriangle(i, j, m + j);
        post.addTriangle(i, m + j, m + i);
        post.addTriangle(axis, j, i);
    }
    std::vector<bool> besideTop = trianglesAtHeight(hull, high, frame);
    besideTop.flip();
    const TriangleMesh top = withoutTriangles(hull, besideTop);
    post.merge(trianglesOf(top, 0, top.getNumberOfTriangles()));
    TriangleMesh joined;
    if (!checkClosure(post, 0.0).isClosedSolid() || !uniteSolids(post, hull, joined))
        return {};
    return joined;
}

// Whether every point of the loop lies at frame height z (to the written precision).
bool loopOnPlane(const std::vector<Point3>& loop, double z, const CoordinateFrame& frame)
{
    for (const Point3& p : loop)
        if (std::fabs(frame.toLocalPoint(p).z - z) > 1e-6)
            return false;
    return !loop.empty();
}

} // namespace

FormToolStlViewBase::FormToolStlViewBase(const std::string& name, brandel::Component* component,
                                         const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    const FormToolViewKind& kind = formToolViewKind(description.typeId);
    m_logger = std::make_shared<Logger>(kind.logger);
    m_logger->trace(kind.constructorText);
    resolution = 41;
}

bool FormToolStlViewBase::definition(std::string path)
{
    const FormToolViewKind& kind = formToolViewKind(getTypeId());
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    const char* invalid = kind.healing ? "Problem Healing Abutment Model!" : "Problem Abutment Solid Model!";
    TriangleMesh mesh;
    // The counterbore cut on, then a copy of the closed mesh.
    const auto cutMeshOf = [&mesh](auto* model) -> ModelBase*
    {
        if (model)
        {
            model->setCBoreCutEnabled(true);
            if (const auto built = model->getSolidMesh())
                mesh = *built;
        }
        return model;
    };
    ModelBase* model = kind.healing ? cutMeshOf(abutment.getHealingModel()) : cutMeshOf(abutment.getSolid());
    if (model)
        model->update();
    if (!model || !model->valid)
    {
        m_logger->error(invalid);
        return false;
    }
    // A valid model without vertices has nothing to place the form tools on.
    if (mesh.getNumberOfVertices() == 0)
        return false;

    mesh.transform(abutment.getExportMatrix(0));
    const bool toolsAdded = addMachiningFormTools(mesh) == 0;
    // The solid and its tools, each a closed shell: an open or inside-out one is not written.
    const bool written =
        writeStlFile(mesh, path, stlFileType == 1 ? 1 : 2, true, "Failed to save Base STL file!",
                     toolsAdded ? "Base STL file created." : "");
    return written && toolsAdded;
}

bool FormToolStlViewBase::body(std::ostream&)
{
    return true;
}

int FormToolStlViewBase::addMachiningFormTools(TriangleMesh& mesh)
{
    const FormToolViewKind& kind = formToolViewKind(getTypeId());
    const auto& abutment = dynamic_cast<const AbutmentComp&>(*getComponent());
    if (abutment.interfaceCapped())
    {
        const int r = buildCapMesh(mesh, resolution);
        if (r != 0)
        {
            m_logger->warn("Failed to generate machining cap!\n");
            return r;
        }
    }
    int r = buildMachiningPost(mesh);
    if (r != 0)
    {
        m_logger->warn(kind.postFailed);
        return r;
    }
    r = buildPyramid(mesh);
    if (r != 0)
        m_logger->warn(kind.pyramidFailed);
    return r;
}

int FormToolStlViewBase::buildMachiningPost(TriangleMesh& mesh)
{
    const FormToolViewKind& kind = formToolViewKind(getTypeId());
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    const double marginOffset = Config::getDouble("Constants", "FormToolMarginOffset");
    const double heightOffset = Config::getDouble("Constants", "FormToolHeightOffset");
    const double wall = Config::getDouble("Constants", "FormToolWallThickness");
    const StoredHeights heights = storedHeights(abutment, kind.healing);
    const FormToolSize size = formToolSize(abutment, heights.abutment, heightOffset, wall);
    if (AbutmentCore* core = abutment.getCore())
        core->update();

    const CoordinateFrame& frame = abutment.getExportFrame();
    std::vector<Polyline> outlines{
        circleOutline(frame, heights.marginTop + marginOffset, size.radius, resolution),
        circleOutline(frame, size.top, size.radius, resolution)};
    TriangleMesh post;
    int r = ruledSide(outlines, post);
    m_logger->debug(meshCounts("After side(postMesh) #nodes = ", post));
    if (r == 0)
        r = capEnds(outlines, frame, post);
    m_post = AppendedPost();
    if (r == 0)
    {
        orientOutward(post);
        const bool whole = joinTouchingFaces(mesh, post) == 0;
        if (whole)
            m_post = {outlines[0].getPoints(), outlines[1].getPoints(), mesh.getNumberOfTriangles(), 0, {}};
        mesh.merge(post);
        if (whole)
        {
            m_post.end = mesh.getNumberOfTriangles();
            m_post.corners = trianglesCorners(mesh, m_post.first, m_post.end);
        }
    }
    return r;
}

int FormToolStlViewBase::buildPyramid(TriangleMesh& mesh)
{
    const FormToolViewKind& kind = formToolViewKind(getTypeId());
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    int k = (resolution - 1) / 8;
    if (k <= 1)
        k = 5;
    const int count = 8 * k + 1;
    const double heightOffset = Config::getDouble("Constants", "FormToolHeightOffset");
    const double wall = Config::getDouble("Constants", "FormToolWallThickness");
    const double pyramidOffset = Config::getDouble("Constants", "FormToolPyramidOffset");
    const StoredHeights heights = storedHeights(abutment, kind.healing);
    const FormToolSize size = formToolSize(abutment, heights.abutment, heightOffset, wall);

    const CoordinateFrame& frame = abutment.getExportFrame();
    std::vector<Point3> loop;
    int r = GenPyramidTop(mesh, loop, count, false);
    const Polyline circle = circleOutline(frame, size.top - pyramidOffset, size.radius, count);
    alignLoopWithCircle(circle.getPoints(), loop);
    std::vector<Polyline> outlines{circle, Polyline(loop, false)};
    TriangleMesh pyramid;
    if (r == 0)
        r = ruledSide(outlines, pyramid);
    m_logger->debug(meshCounts("After side(pyMesh) #nodes = ", pyramid));
    if (r == 0)
        r = capEnds(outlines, frame, pyramid);
    m_logger->debug(meshCounts("After ends(pyMesh) #nodes = ", pyramid));
    if (r == 0)
    {
        orientOutward(pyramid);
        if (!joinPostInPyramid(mesh, outlines, frame))
        {
            joinTouchingFaces(mesh, pyramid);
            mesh.merge(pyramid);
        }
    }
    return r;
}

bool FormToolStlViewBase::joinPostInPyramid(TriangleMesh& mesh, std::vector<Polyline>& outlines,
                                            const CoordinateFrame& frame)
{
    // Only for the post appended last, whose top circle is the pyramid's circle point for point.
    const std::vector<Point3> circle = outlines[0].getPoints();
    const std::vector<Point3> loop = outlines[1].getPoints();
    if (m_post.first < 0 || m_post.end != mesh.getNumberOfTriangles() || circle.size() != loop.size() ||
        m_post.upper.size() != circle.size() || m_post.lower.size() != circle.size())
        return false;
    const std::vector<Point3> postCorners = trianglesCorners(mesh, m_post.first, m_post.end);
    for (std::size_t i = 0; i < postCorners.size(); ++i)
        if (coordsOf(postCorners[i]) != coordsOf(m_post.corners[i]))
            return false;
    bool onTop = true;
    for (std::size_t i = 0; i < circle.size(); ++i)
        onTop = onTop && coordsOf(circle[i]) == coordsOf(m_post.upper[i]);
    if (onTop && loopOnPlane(loop, frame.toLocalPoint(circle[0]).z, frame))
    {
        // A flat pyramid lying on the post's top: no volume to add, the post alone is the union.
        m_post = AppendedPost();
        return true;
    }

    // On the post's top circle: the post piercing the loop cap, else the loop hanging into the
    // post. On a lower circle: the post up to it.
    const auto closedSolid = [](TriangleMesh& surface)
    {
        if (surface.getNumberOfTriangles() == 0)
            return false;
        orientOutward(surface);
        return checkClosure(surface, 0.0).isClosedSolid();
    };
    TriangleMesh joined;
    if (!onTop)
        joined = postUpToPyramidCircle(m_post.lower, m_post.upper, outlines, frame);
    else
    {
        joined = postPiercingLoopCap(m_post.lower, circle, loop, frame);
        if (!closedSolid(joined))
            joined = loopHangingInPost(m_post.lower, circle, loop, frame);
        if (!closedSolid(joined))
            joined = postWithHangingHull(m_post.lower, circle, loop, frame);
    }
    if (!closedSolid(joined))
        return false;

    std::vector<bool> postTriangles(static_cast<std::size_t>(mesh.getNumberOfTriangles()), false);
    std::fill(postTriangles.begin() + m_post.first, postTriangles.end(), true);
    mesh = withoutTriangles(mesh, postTriangles);
    mesh.merge(joined);
    m_post = AppendedPost();
    return true;
}

int FormToolStlViewBase::GenPyramidTop(TriangleMesh& mesh, std::vector<Point3>& points, int count,
                                       bool reverse)
{
    std::vector<Point3> corners;
    if (const int r = getPyramidTopCorners(mesh, corners); r != 0)
        return r;
    const Point3& p0 = corners[0];
    const Point3& p1 = corners[1];
    const Point3& p2 = corners[2];
    const Point3& p3 = corners[3];
    const auto middle = [](const Point3& a, const Point3& b)
    { return Point3((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5); };
    const Point3 m01 = middle(p0, p1), m02 = middle(p0, p2), m13 = middle(p1, p3), m23 = middle(p2, p3);
    const std::vector<Point3> keys = reverse ? std::vector<Point3>{m13, p1, m01, p0, m02, p2, m23, p3, m13}
                                             : std::vector<Point3>{m13, p3, m23, p2, m02, p0, m01, p1, m13};

    const int k = std::max(1, (count - 1) / 8);
    if (count != 8 * k + 1)
        m_logger->info("AbutmentExportComp::GenPyramidTop: number of point mismatch!");
    points.assign(8 * k + 1, Point3(0.0, 0.0, 0.0));
    points[0] = m13;
    const double step = 1.0 / k;
    const double tolerance = (k + 1) * 1e-6;
    std::size_t next = 1;
    for (int i = 0; i < 8; ++i)
    {
        const LineSegment segment(keys[i], keys[i + 1]);
        const bool tiny = Vector3(keys[i + 1] - keys[i]).length() < tolerance;
        if (tiny)
            m_logger->warn("Waning AbutmentExportComp::GenPyramidTop: tiny line segment!");
        // A tiny segment's entries take its end point, so the loop keeps its order and count.
        for (int j = 1; j <= k; ++j)
            points[next++] = tiny ? keys[i + 1] : segment.getPointAt(j * step);
    }
    return 0;
}

int FormToolStlViewBase::getPyramidTopCorners(TriangleMesh& mesh, std::vector<Point3>& corners)
{
    const FormToolViewKind& kind = formToolViewKind(getTypeId());
    auto& abutment = dynamic_cast<AbutmentComp&>(*getComponent());
    AbutmentOcclusion* occlusion = abutment.getOcclusion();
    corners.clear();
    if (!occlusion)
        return -1;
    const std::vector<Point3> model{occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4(),
                                    occlusion->getOcclusionPoint5(), occlusion->getOcclusionPoint6()};
    transformPoints(abutment.getExportMatrix(0), model, corners);

    const StoredHeights heights = storedHeights(abutment, kind.healing);
    const double mid = (heights.marginTop + heights.abutment) * 0.5;
    BoundingBox box;
    if (mesh.getBounds(box, nullptr, nullptr, 1) != 0)
        return 0;
    for (Point3& q : corners)
    {
        // Vertical through the corner, spanning the mesh's box along y.
        const Line vertical(Point3(q.x, box.minY - 1.0, q.z), Point3(q.x, box.maxY + 1.0, q.z));
        Point3 first, last;
        if (mesh.intersectExtremes(vertical, first, last) != 0)
            continue;
        const double m = std::min(first.y, last.y);
        if (kind.healing)
            q.y = m;
        else if (std::fabs(m) > mid)
        {
            if (std::fabs(q.y) > std::fabs(m))
                q.y = m;
        }
        else if (std::fabs(q.y) > std::fabs(heights.abutment))
            q.y = -std::fabs(heights.abutment);
    }
    return 0;
}

} // namespace KTV
