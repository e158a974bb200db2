/*
 * Cuts an angled screw channel into crown surface meshes and builds the faces that join the cuts.
 * The parameter setters end in computeGeometry, which derives the axes, start plane and side
 * planes that the cutting methods read. Mesh vertices are mapped by the frame into channel
 * coordinates and given a signed value that is negative in the hole, and the mesh is cut where
 * that value is zero. cutOuterSurface then grows a rounded funnel from the wide rim down into the
 * channel, while cutInnerSurface leaves a plain hole. The hole ids from both cuts are what
 * buildWall needs to span the gap between the two surfaces.
 */
#include "design/solids/ASA.h"

#include "design/solids/ColumnCurve.h"
#include "design/solids/CounterBore.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point4.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/MeshFilters.h"
#include "services/ConsoleLine.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

namespace KTV
{

namespace
{

const double kPi = 3.14159265358979323846;

// The frame takes mesh coordinates to channel coordinates. Tests against the planes and axes need
// this mapping first, and results go back through inverseOf(frame).
Point3 mapPoint(const Transformer& frame, const Point3& p)
{
    return transformPoint(frame.m, p);
}

Transformer inverseOf(const Transformer& frame)
{
    Transformer inverse = frame;
    inverse.invert();
    return inverse;
}

// The channel value of x (channel frame): negative inside the channel cylinder, the screw
// cylinder (when screw is set) or the wedge between them; 10.0 and above mean outside.
double channelValue(const ASA& asa, const Point3& x, double rc, double rs, const Plane4& side1,
                    const Plane4& side2, bool screw, bool& inside)
{
    // Points not on the positive side of startPlane are reported as not inside, so the caller
    // leaves their value alone. Without this the endless cylinders and planes would also cut the
    // far side of the crown.
    inside = asa.startPlane.distance(x) > 0.0;
    if (!inside)
        return 10.0;
    const double a = asa.channelAxis.distance(x) - rc;
    // The wedge is an intersection, so its value is the largest plane distance, and the union with
    // the cylinders is the smallest value. With rc = 1.0, a point 1.3 from the axis has a = 0.3;
    // if the planes give e = -0.2 the result is -0.2, so the point is cut away through the wedge.
    double e = std::max({side1.distance(x), side2.distance(x), asa.channelPlane.distance(x)});
    double value = a;
    if (screw)
    {
        const double b = asa.screwAxisLine.distance(x) - rs;
        e = std::max(e, asa.screwPlane.distance(x));
        value = std::min(value, b);
    }
    return std::min(value, e);
}

// Lowers each vertex value to the channel value where that is smaller. With reset false and a
// matching size the old values are kept, so calls for several channels add up to one union. A size
// mismatch starts again from 10.0, which keeps exactly one value per vertex.
void lowerValues(const ASA& asa, const TriangleMesh& mesh, const Transformer& frame, double rc, double rs,
                 const Plane4& side1, const Plane4& side2, bool screw, bool reset,
                 std::vector<double>& values)
{
    const int n = mesh.getNumberOfVertices();
    if (reset || static_cast<int>(values.size()) != n)
        values.assign(static_cast<std::size_t>(n), 10.0);
    for (int i = 0; i < n; ++i)
    {
        bool inside = false;
        const double v =
            channelValue(asa, mapPoint(frame, mesh.getVertex(i)), rc, rs, side1, side2, screw, inside);
        if (inside)
            values[static_cast<std::size_t>(i)] = std::min(values[static_cast<std::size_t>(i)], v);
    }
}

// The mesh without its data components, with values as its only component.
TriangleMesh withValues(const TriangleMesh& mesh, const std::vector<double>& values)
{
    TriangleMesh copy(mesh);
    copy.addVertexData(values);
    return copy;
}

Vector3 unit(const Vector3& v)
{
    return v.getNormalized();
}

} // namespace

ASA::ASA() : m_logger(std::make_shared<Logger>("morvane.models.cborecut"))
{
    computeGeometry();
}

ASA::~ASA() = default;

// There is no deferred work, because computeGeometry has already run by the time a setter returns.
// Code that writes the public fields directly must call computeGeometry itself.
int ASA::update()
{
    return 0;
}

bool ASA::needsUpdate()
{
    return modified;
}

XForm ASA::getTransform()
{
    return XForm();
}

// The methods of this class only pass true, so lowering the flag is up to the caller.
void ASA::setModified(bool value)
{
    modified = value;
}

// Rebuilds all derived points, axes and planes from the depths, radius, wall width and the two
// directions. Depths count downwards, so a lowDepth of 4 puts lowPoint at y = -4. It also replaces
// startPlane, which undoes an earlier resetStartPlane.
void ASA::computeGeometry()
{
    lowPoint = Point3(0.0, -lowDepth, 0.0);
    pivot = Point3(0.0, -pivotDepth, 0.0);

    Vector3 d = unit(channelDirection);
    channelDirection = d;
    const double horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    elevation = horizontal < 1e-6 ? kPi / 2.0 : std::atan2(d.y, horizontal);

    channelAxis = Line(d, pivot);
    screwAxisLine = Line(screwAxis, lowPoint);

    // The start plane faces against the horizontal lean of the channel. A vertical channel has no
    // lean to normalise, so a horizontal plane through the origin that faces down takes its place.
    const Vector3 e = -d;
    Vector3 u(e.x, 0.0, e.z);
    if (u.length() < 1e-6)
    {
        startPlane = Plane4(Vector3(0.0, -1.0, 0.0), Point3(0.0, 0.0, 0.0));
    }
    else
    {
        u.normalize();
        // Tilts the plane with the channel angle. At 30 degrees e.y is -cos(30), its arc cosine is
        // 150 degrees and cos(450) is 0, so the plane is upright just as with flatStartPlane; at
        // 25 degrees u.y is cos(465), about -0.26, before the second normalisation.
        if (!flatStartPlane)
            u.y = std::cos(3.0 * std::acos(std::max(-1.0, std::min(1.0, e.y))));
        u.normalize();
        startPlane = Plane4(u, pivot);
    }

    // s points sideways out of the channel, c is square to the channel on its upper side, and k is
    // square to the screw axis. The cross products must be taken before the normalising below and
    // with s already replaced for a vertical channel, or c and k would be zero vectors.
    Vector3 s = d.cross(Vector3(0.0, 1.0, 0.0));
    if (s.length() < 1e-6)
        s = Vector3(-1.0, 0.0, 0.0);
    Vector3 c = s.cross(d);
    Vector3 k = screwAxis.cross(s);
    s.normalize();
    c.normalize();
    k.normalize();

    // The normals point outwards, so the space between each pair of side planes has negative
    // distances, as channelValue needs. The inner pair touches the cylinder of the channel radius
    // and the outer pair the one widened by wallWidth.
    innerSide1 = Plane4(s, Point3(pivot + s * radius));
    innerSide2 = Plane4(-s, Point3(pivot - s * radius));
    outerSide1 = Plane4(s, Point3(pivot + s * (radius + wallWidth)));
    outerSide2 = Plane4(-s, Point3(pivot - s * (radius + wallWidth)));
    channelPlane = Plane4(c, pivot);
    screwPlane = Plane4(k, lowPoint);
    setModified(true);
}

void ASA::setChannelParameters(double lowDepth_, double pivotDepth_, double radius_, double wallWidth_,
                               bool flatStartPlane_)
{
    lowDepth = lowDepth_;
    pivotDepth = pivotDepth_;
    radius = radius_;
    wallWidth = wallWidth_;
    flatStartPlane = flatStartPlane_;
    computeGeometry();
}

// Both axes share the azimuth and so lie in one upright plane. The formulas give unit vectors:
// azimuth 0 and a channel angle of 30 degrees give (0, 0.866, -0.5), and angle 0 gives straight
// up.
void ASA::setAngles(double azimuth, double channelAngle, double screwAngle)
{
    channelDirection = Vector3(-std::sin(azimuth) * std::sin(channelAngle), std::cos(channelAngle),
                               -std::sin(channelAngle) * std::cos(azimuth));
    screwAxis = Vector3(-std::sin(screwAngle) * std::sin(azimuth), std::cos(screwAngle),
                        -std::sin(screwAngle) * std::cos(azimuth));
    computeGeometry();
}

// No point or plane depends on this flag; computeChannelDistances and getInsideNormal read it at
// the time of the call, so marking the model as modified is enough.
void ASA::setIncludeScrewBore(bool value)
{
    includeScrewBore = value;
    setModified(true);
}

Vector3 ASA::getChannelDirection() const
{
    return channelDirection;
}

Vector3 ASA::getScrewAxis() const
{
    return screwAxis;
}

Point3 ASA::getPivot() const
{
    return pivot;
}

Point3 ASA::getExitPoint() const
{
    return exitPoint;
}

// The wide form widens the channel and its side planes only; the screw cylinder keeps the plain
// radius.
void ASA::computeChannelDistances(const TriangleMesh& mesh, const Transformer& frame,
                                  std::vector<double>& values, bool narrow, bool reset)
{
    const double r = narrow ? radius : radius + wallWidth;
    const Plane4& side1 = narrow ? innerSide1 : outerSide1;
    const Plane4& side2 = narrow ? innerSide2 : outerSide2;
    lowerValues(*this, mesh, frame, r, radius, side1, side2, includeScrewBore, reset, values);
}

// Unlike computeChannelDistances, this takes in the screw cylinder whatever includeScrewBore says,
// and the wide values widen that cylinder too.
void ASA::computeChannelDistancePair(const TriangleMesh& mesh, const Transformer& frame, bool reset,
                                     std::vector<double>& narrowValues, std::vector<double>& wideValues)
{
    lowerValues(*this, mesh, frame, radius, radius, innerSide1, innerSide2, true, reset, narrowValues);
    const double wide = radius + wallWidth;
    lowerValues(*this, mesh, frame, wide, wide, outerSide1, outerSide2, true, reset, wideValues);
}

// Returns false and hands back the uncut mesh when the cut cannot be traced. mesh and result must
// be different objects, because result is cleared before mesh is copied into it.
bool ASA::cutInnerSurface(const TriangleMesh& mesh, TriangleMesh& result, const Transformer& frame,
                          bool narrow, std::vector<int>& holeIds)
{
    std::vector<double> values;
    computeChannelDistances(mesh, frame, values, narrow, true);
    const TriangleMesh work = withValues(mesh, values);
    TriangleMesh clipped;
    std::vector<std::int32_t> chain;
    std::vector<Point3> second;
    const bool ok = clipMeshAndTraceCut(work, 0.0, clipped, chain, second, false);
    holeIds.assign(chain.begin(), chain.end());
    result.clear();
    result.clearVertexData();
    result = ok ? clipped : mesh;
    return ok;
}

// Cuts the wide hole but shapes the funnel after the narrow one. The narrow outline is only traced
// on the uncut mesh, to learn how high the surface lies along the channel, and then the wide hole
// is clipped. On failure result is the uncut mesh, holeIds is empty, valid is false and the
// violation point and text are set. mesh and result must be different objects.
bool ASA::cutOuterSurface(const TriangleMesh& mesh, TriangleMesh& result, const Transformer& frame,
                          std::vector<int>& holeIds)
{
    std::vector<double> narrow;
    std::vector<double> wide;
    computeChannelDistancePair(mesh, frame, true, narrow, wide);
    holeIds.clear();
    result.clear();
    result.clearVertexData();

    std::vector<Point3> contour;
    std::vector<Point3> second;
    contourMesh(withValues(mesh, narrow), 0.0, true, contour, second);
    if (contour.empty())
    {
        setViolationPoint(second.empty() ? Point3(0.0, 0.0, 0.0) : second.front());
        setViolationText("counterbore may self-intersect");
        valid = false;
        result = mesh;
        return false;
    }

    std::vector<Point3> narrowLoop;
    smoothLoop(contour, static_cast<int>(contour.size()) / 5, narrowLoop);
    std::vector<int> noIds;
    std::vector<int> orderedIds;
    std::vector<Point3> narrowOrdered;
    orderLoop(narrowLoop, noIds, frame, radius, orderedIds, narrowOrdered);
    // Repeating the first point closes the loop, so the parameters run from 0 to 1 over the full
    // turn and the height spline covers every wide parameter.
    narrowOrdered.push_back(narrowOrdered.front());
    const std::vector<double> narrowParams = arcLengthParameters(narrowOrdered);
    const std::vector<double> narrowHeights = loopHeights(narrowOrdered, frame);

    TriangleMesh clipped;
    std::vector<std::int32_t> chain;
    std::vector<Point3> rimSecond;
    if (!clipMeshAndTraceCut(withValues(mesh, wide), 0.0, clipped, chain, rimSecond, false))
    {
        setViolationPoint(rimSecond.empty() ? Point3(0.0, 0.0, 0.0) : rimSecond.front());
        setViolationText("counterbore may self-intersect");
        valid = false;
        result = mesh;
        return false;
    }
    result = clipped;

    std::vector<int> wideIds(chain.begin(), chain.end());
    std::vector<Point3> widePoints;
    for (int id : wideIds)
        widePoints.push_back(result.getVertex(id));
    std::vector<int> orderedWideIds;
    std::vector<Point3> orderedWide;
    orderLoop(widePoints, wideIds, frame, radius + wallWidth, orderedWideIds, orderedWide);
    // Both loops must turn the same way, since buildFunnel looks up narrow heights by the wide
    // loop's parameter. Ids and points are reversed together to stay paired.
    if (loopOrientation(orderedWide, frame).dot(loopOrientation(narrowOrdered, frame)) < 0.0)
    {
        std::reverse(orderedWideIds.begin(), orderedWideIds.end());
        std::reverse(orderedWide.begin(), orderedWide.end());
    }
    if (!orderedWide.empty())
    {
        orderedWideIds.push_back(orderedWideIds.front());
        orderedWide.push_back(orderedWide.front());
    }
    const std::vector<double> wideParams = arcLengthParameters(orderedWide);
    buildFunnel(result, frame, orderedWideIds, orderedWide, wideParams, narrowParams, narrowHeights, holeIds);
    return true;
}

// Adds one column of vertices per rim point, from the rim over a rounded edge into the channel,
// and joins neighbouring columns. Expects closed loops that start at matching places. The closing
// point reuses its rim id but gets new vertices for the rest of its column, and holeIds receives
// the last vertex of each column in rim order.
void ASA::buildFunnel(TriangleMesh& mesh, const Transformer& frame, const std::vector<int>& wideIds,
                      const std::vector<Point3>& widePoints, const std::vector<double>& wideParams,
                      const std::vector<double>& narrowParams, const std::vector<double>& narrowHeights,
                      std::vector<int>& holeIds)
{
    holeIds.clear();
    if (narrowParams.size() < 2 || narrowParams.size() != narrowHeights.size())
        return;
    const Transformer inverse = inverseOf(frame);
    CubicSpline h(narrowParams, narrowHeights, 0);
    h.computeCoefficients();
    const Plane4 refPlane(channelDirection, pivot);

    const std::size_t count = std::min({wideIds.size(), widePoints.size(), wideParams.size()});
    std::vector<int> previous;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Point3& b = widePoints[i];
        const Vector3 n = transformVector(inverse, getInsideNormal(mapPoint(frame, b)));
        const Point3 a0(b + n * wallWidth);

        Point3 y = mapPoint(frame, a0);
        const Point3 f = refPlane.project(y);
        // Replaces the point's height over refPlane by the narrow loop's height at the same
        // parameter. The signs fit a surface on the negative side: there the unit vector is -d, so
        // a height of -3 gives f - 3d.
        y = Point3(f - unit(Vector3(f, y)) * h.getValue(wideParams[i]));
        const Point3 a = mapPoint(inverse, y);
        const Point3 g = mapPoint(inverse, f);
        const Point3 p(a + unit(Vector3(a, g)) * wallWidth);

        // Point a is the corner of the profile and p lies wallWidth further along the channel
        // towards refPlane. The corner itself is not a control point, only the midpoints beside
        // it, which rounds the edge.
        const std::vector<Point3> control{b, Point3((b + a) * 0.5), Point3((a + p) * 0.5), p};
        std::vector<int> column{wideIds[i]};
        addCurveColumn(control, columnSamples, mesh, column, true);
        holeIds.push_back(column.back());
        if (!previous.empty())
            stitchColumns(previous, column, mesh);
        previous = column;
    }
}

// Spans the gap between the two holes with a separate mesh that has its own copies of the rim
// points. Both loops are started at the same side of the channel, closed and turned the same way
// before they are joined. With either id list empty, wallSurface stays as it was.
void ASA::buildWall(const TriangleMesh& outerSurface, const TriangleMesh& innerSurface,
                    const std::vector<int>& outerHoleIds, const std::vector<int>& innerHoleIds,
                    const Transformer& frame, TriangleMesh& wallSurface)
{
    if (outerHoleIds.empty() || innerHoleIds.empty())
        return;
    std::vector<Point3> outerPts;
    for (int id : outerHoleIds)
        outerPts.push_back(outerSurface.getVertex(id));
    std::vector<Point3> innerPts;
    for (int id : innerHoleIds)
        innerPts.push_back(innerSurface.getVertex(id));

    std::vector<int> noIds;
    std::vector<int> ids;
    std::vector<Point3> outer;
    std::vector<Point3> inner;
    orderLoop(outerPts, noIds, frame, radius, ids, outer);
    orderLoop(innerPts, noIds, frame, radius, ids, inner);
    outer.push_back(outer.front());
    inner.push_back(inner.front());
    // The loop is already closed here, so reversing it keeps the same point first and the common
    // start is not lost.
    if (loopOrientation(outer, frame).dot(loopOrientation(inner, frame)) < 0.0)
        std::reverse(inner.begin(), inner.end());
    innerLoop = inner;
    outerLoop = outer;

    const std::vector<double> outerT = angularParameters(outer, frame);
    const std::vector<double> innerT = angularParameters(inner, frame);

    TriangleMesh wall;
    wall.addVertex(inner[0]);
    wall.addVertex(outer[0]);
    int innerId = 0;
    int outerId = 1;
    auto makeColumn = [&]()
    {
        std::vector<int> column{innerId};
        addStraightColumn(wall.getVertex(innerId), wall.getVertex(outerId), wall, column);
        column.push_back(outerId);
        return column;
    };
    std::vector<int> previous = makeColumn();

    // Zip the two loops by their normalised angle; each step advances one of them.
    const std::size_t ni = inner.size();
    const std::size_t no = outer.size();
    std::size_t i = 1;
    std::size_t o = 1;
    while (i < ni || o < no)
    {
        // Takes the loop whose next angle is smaller, but holds back the last outer point until
        // the inner loop is used up. With inner angles 0, 0.5, 1 and outer angles 0, 0.25, 1 the
        // order is outer 0.25, inner 0.5, inner 1, outer 1. Each new column thus shares one end
        // with the previous one, which stitchColumns closes with a single triangle.
        const bool takeInner = i < ni && (o >= no || outerT[o] >= innerT[i] || o == no - 1);
        if (takeInner)
        {
            wall.addVertex(inner[i++]);
            innerId = wall.getNumberOfVertices() - 1;
        }
        else
        {
            wall.addVertex(outer[o++]);
            outerId = wall.getNumberOfVertices() - 1;
        }
        std::vector<int> column = makeColumn();
        stitchColumns(previous, column, wall);
        previous = column;
    }
    wallSurface.clear();
    wallSurface.clearVertexData();
    wallSurface = wall;
}

// Moves an upright start plane back by the radius plus a small margin, so that the full channel
// width around the pivot counts as in front of it. The next computeGeometry overwrites it, so call
// this after the setters.
void ASA::resetStartPlane()
{
    Vector3 u(-channelDirection.x, 0.0, -channelDirection.z);
    if (u.length() < 1e-6)
    {
        startPlane = Plane4(Vector3(0.0, -1.0, 0.0), Point3(0.0, 0.0, 0.0));
    }
    else
    {
        u.normalize();
        startPlane = Plane4(u, Point3(pivot - u * (radius + 0.001)));
    }
    setModified(true);
}

// Drops vertices straight down onto the lower half of a ball of the counterbore radius whose
// lowest point is at lowPoint.y - radius. It acts on any vertex within that radius of the y axis
// that lies above the ball's lower half, however high, so pass only meshes where this is wanted.
void ASA::roundCounterboreFloor(TriangleMesh& mesh, const Transformer& frame)
{
    if (!counterBore)
        return;
    const double rc = counterBore->radius;
    const Transformer inverse = inverseOf(frame);
    Point3 c = lowPoint;
    c.y = lowPoint.y - radius + rc;
    for (int i = 0; i < mesh.getNumberOfVertices(); ++i)
    {
        Point3 x = mapPoint(frame, mesh.getVertex(i));
        if (x.x * x.x + x.z * x.z >= rc * rc)
            continue;
        const Vector3 v(c, x);
        const double q = -v.y;
        // This solves for the downward distance t to the ball. With rc = 2, radius = 1 and
        // lowPoint.y = -4 the centre is at y = -3; a vertex at (0, -3.5, 0) has q = 0.5, h = 4 and
        // t = 1.5 and lands at y = -5.
        const double h = q * q - v.dot(v) + rc * rc;
        if (h <= 0.0)
            continue;
        const double t = std::sqrt(h) - q;
        if (t <= 0.0)
            continue;
        x.y -= t;
        mesh.setVertex(i, mapPoint(inverse, x));
    }
}

// Gives the direction into the channel from the nearest wide boundary, for a point in channel
// coordinates. When no boundary is clearly nearest it returns the zero vector, and buildFunnel
// then starts from the rim point itself.
Vector3 ASA::getInsideNormal(const Point3& x)
{
    const double d1 = std::fabs(outerSide1.distance(x));
    const double d2 = std::fabs(outerSide2.distance(x));
    const double dc = std::fabs(channelAxis.distance(x) - radius - wallWidth);
    // 1000.0 keeps the screw cylinder from being the nearest surface when it takes no part.
    const double ds = includeScrewBore ? std::fabs(screwAxisLine.distance(x) - radius - wallWidth) : 1000.0;

    if (dc < d1 && dc < d2 && ds > dc)
        return unit(Vector3(x, channelAxis.project(x)));
    if (d1 < dc && d1 < d2 && ds > d1)
        return -innerSide1.getNormal();
    if (d2 < dc && d2 < d1 && ds > d2)
        return -innerSide2.getNormal();
    const bool screwNearest = ds <= dc && ds <= d1 && ds <= d2;
    if (includeScrewBore && (screwNearest || std::fabs(ds - dc) < 0.001))
        return unit(Vector3(x, screwAxisLine.project(x)));
    writeConsoleLine("ASA::getInsideNormal(): invalid normal computation");
    return Vector3(0.0, 0.0, 0.0);
}

// Slides p along the channel direction to the nearer crossing with the counterbore cylinder. With
// rc = 2, direction (0, 0.866, -0.5) and p = (0, -2, -1), t is -6 or 2; t = 2 gives z = -2 and y =
// -2 + 1.732 = -0.268. A missing counterbore, a vertical channel or no crossing gives the origin.
Point3 ASA::getPointOnCBore(const Point3& p)
{
    const double rc = counterBore ? counterBore->radius : 0.0;
    const double dx = channelDirection.x;
    const double dz = channelDirection.z;
    // |(p + t d)| = rc in the x z plane.
    const double a = dx * dx + dz * dz;
    const double b = 2.0 * (p.x * dx + p.z * dz);
    const double c = p.x * p.x + p.z * p.z - rc * rc;
    const double disc = b * b - 4.0 * a * c;
    if (a < 1e-12 || rc <= 0.0 || disc < 0.0)
    {
        m_logger->debug("ASA::getPointOnCBore() : NO intersection");
        return Point3(0.0, 0.0, 0.0);
    }
    const double root = std::sqrt(disc);
    const double t1 = (-b - root) / (2.0 * a);
    const double t2 = (-b + root) / (2.0 * a);
    const double t = std::fabs(t1) <= std::fabs(t2) ? t1 : t2;
    const double ix = p.x + t * dx;
    const double iz = p.z + t * dz;
    const double e = std::sqrt((ix - p.x) * (ix - p.x) + (iz - p.z) * (iz - p.z));
    return Point3(ix, std::tan(elevation) * e + p.y, iz);
}

// Stops a step that leaves or enters the strip between the inner side planes. The end point is
// projected onto the crossed plane and then slid to the counterbore; since that plane runs along
// the channel, the slide stays on it. Steps against the channel's horizontal direction pass
// unchanged, and innerSide1 is tested first.
Point3 ASA::clampToChannelSide(const Point3& from, const Point3& to, bool& crossed)
{
    crossed = false;
    const Vector3 u(channelDirection.x, 0.0, channelDirection.z);
    if (u.length() < 1e-6)
        return to;
    const Vector3 step(from, to);
    if (step.x * u.x + step.z * u.z < 0.0)
        return to;
    for (const Plane4* side : {&innerSide1, &innerSide2})
    {
        const double a = side->distance(from);
        const double b = side->distance(to);
        if ((a < 1e-6 && b > 1e-6) || (b < 1e-6 && a > 1e-6))
        {
            crossed = true;
            return getPointOnCBore(side->project(to));
        }
    }
    return to;
}

// Fits a curve and samples it again with as many points as were given, so the loop keeps its
// density. At least 4 control points are requested, however short the loop.
void ASA::smoothLoop(const std::vector<Point3>& points, int controlCount, std::vector<Point3>& result)
{
    result.clear();
    const int n = points.size() < 2 ? 2 : static_cast<int>(points.size());
    try
    {
        const ApproximatedCurve curve(3, std::max(controlCount, 4), PointVector(points), nullptr, nullptr);
        const double first = curve.getStartParameter();
        const double last = curve.getEndParameter();
        const double step = (last - first) / (n - 1);
        for (int k = 0; k < n; ++k)
            result.push_back(curve.evaluate(std::min(last, k * step)));
    }
    catch (const std::exception& e)
    {
        // Too few points for the fit: the loop stays as it is.
        m_logger->debug(std::string("ASA::smoothLoop(): ") + e.what());
        result = points;
    }
}

// Rotates the loop so that it starts at the point nearest a line along the upper side of the
// channel, which gives different loops a common start. Five points with the nearest at index 2
// come out as 2, 3, 4, 0, 1. The direction of travel is kept, and ids may be empty when only
// points matter.
void ASA::orderLoop(const std::vector<Point3>& points, const std::vector<int>& ids, const Transformer& frame,
                    double offset, std::vector<int>& orderedIds, std::vector<Point3>& orderedPoints)
{
    orderedIds.clear();
    orderedPoints.clear();
    const Vector3 d = unit(channelDirection);
    const Vector3 side = Vector3(0.0, 1.0, 0.0).cross(d);
    const Vector3 e = side.length() < 1e-6 ? Vector3(0.0, 0.0, 1.0) : unit(d.cross(side));
    const Line reference(d, Point3(pivot + e * offset));

    std::size_t start = 0;
    double best = 100.0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const double dist = reference.distance(mapPoint(frame, points[i]));
        if (dist < best)
        {
            best = dist;
            start = i;
        }
    }
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        const std::size_t i = (start + k) % points.size();
        orderedPoints.push_back(points[i]);
        if (i < ids.size())
            orderedIds.push_back(ids[i]);
    }
}

Vector3 ASA::loopOrientation(const std::vector<Point3>& points, const Transformer& frame)
{
    if (points.size() < 3)
        return Vector3(0.0, 0.0, 0.0);
    // The sign of the turn is right only while the points from 0 to k cover less than half a turn
    // about the axis.
    const std::size_t k = points.size() == 3 ? 2 : 3;
    const Point3 x0 = mapPoint(frame, points[0]);
    const Point3 xk = mapPoint(frame, points[k]);
    return Vector3(channelAxis.project(x0), x0).cross(Vector3(channelAxis.project(xk), xk));
}

// Running chord length divided by the total: a closed square gives 0, 0.25, 0.5, 0.75, 1. If all
// points coincide the values stay 0, which avoids dividing by zero.
std::vector<double> ASA::arcLengthParameters(const std::vector<Point3>& points)
{
    std::vector<double> t;
    double total = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        if (i > 0)
            total += points[i].distance(points[i - 1]);
        t.push_back(total);
    }
    if (points.size() >= 2 && total > 0.0)
        for (double& v : t)
            v /= total;
    return t;
}

std::vector<double> ASA::loopHeights(const std::vector<Point3>& points, const Transformer& frame)
{
    const Plane4 plane(channelDirection, pivot);
    std::vector<double> heights;
    for (const Point3& p : points)
        heights.push_back(plane.distance(mapPoint(frame, p)));
    return heights;
}

// Sums the angles between successive directions from the loop's centre, seen in a plane midway
// between the two axes, and divides by the total. Loops of different size and point count thus
// share the range 0 to 1, which buildWall relies on to pair them.
std::vector<double> ASA::angularParameters(const std::vector<Point3>& points, const Transformer& frame)
{
    std::vector<double> t;
    if (points.empty())
        return t;
    std::vector<Point3> mapped;
    Point3 centre(0.0, 0.0, 0.0);
    for (const Point3& p : points)
    {
        mapped.push_back(mapPoint(frame, p));
        centre = centre + mapped.back();
    }
    centre = centre / static_cast<double>(mapped.size());
    const Plane4 plane(Vector3((unit(channelDirection) + unit(screwAxis)) * 0.5), centre);
    double total = 0.0;
    Vector3 last;
    for (std::size_t i = 0; i < mapped.size(); ++i)
    {
        const Vector3 v = plane.project(Vector3(centre, mapped[i]));
        if (i > 0)
            total += last.angle(v);
        t.push_back(total);
        last = v;
    }
    if (mapped.size() >= 2 && total > 0.0)
        for (double& v : t)
            v /= total;
    return t;
}

// Starts at k = 1 because the caller already holds the first vertex id. With count 6 it adds 6
// vertices, or 5 without the end, which the caller then appends itself.
void ASA::addCurveColumn(const std::vector<Point3>& controlPoints, int count, TriangleMesh& mesh,
                         std::vector<int>& ids, bool includeEnd)
{
    if (controlPoints.size() < 3 || count < 1)
        return;
    const NurbsCurve curve = makeColumnCurve(controlPoints);
    const int last = includeEnd ? count : count - 1;
    for (int k = 1; k <= last; ++k)
    {
        mesh.addVertex(curve.evaluate(static_cast<double>(k) / count));
        ids.push_back(mesh.getNumberOfVertices() - 1);
    }
}

void ASA::addStraightColumn(const Point3& p, const Point3& q, TriangleMesh& mesh, std::vector<int>& ids)
{
    const Vector3 pq(p, q);
    addCurveColumn({p, Point3(p + pq * 0.3), Point3(p + pq * 0.6), q}, columnSamples, mesh, ids, false);
}

void ASA::stitchColumns(const std::vector<int>& a, const std::vector<int>& b, TriangleMesh& mesh)
{
    if (a.size() != b.size())
        writeConsoleLine("bad size should not be here");
    // Over the shorter column: no index of either column beyond its end is read.
    const int n = static_cast<int>(std::min(a.size(), b.size()));
    if (n < 2)
        return;
    int from = 0;
    int to = n - 1;
    // A shared end vertex leaves a triangle instead of a quad there, and two triangles would
    // include one of zero area. Columns of 7 give 12 triangles when separate and 11 when they
    // share an end.
    if (a[0] == b[0])
    {
        mesh.addTriangle(a[0], a[1], b[1]);
        from = 1;
    }
    else if (a[static_cast<std::size_t>(n - 1)] == b[static_cast<std::size_t>(n - 1)])
    {
        mesh.addTriangle(a[static_cast<std::size_t>(n - 2)], a[static_cast<std::size_t>(n - 1)],
                         b[static_cast<std::size_t>(n - 2)]);
        to = n - 2;
    }
    for (int i = from; i < to; ++i)
    {
        const std::size_t k = static_cast<std::size_t>(i);
        mesh.addTriangle(a[k], a[k + 1], b[k + 1]);
        mesh.addTriangle(a[k], b[k + 1], b[k]);
    }
}

void ASA::setActive(bool value)
{
    active = value;
    setIncludeScrewBore(value);
}

// top and bottom become lowDepth and pivotDepth, which is why getTopPoint returns lowPoint and
// getBottomPoint the pivot. The clearance becomes the wall width, and isPrimary also selects the
// flat start plane.
void ASA::setChannel(double top, double bottom, double channelRadius, double clearance, bool isPrimary)
{
    primary = isPrimary;
    setChannelParameters(top, bottom, channelRadius, clearance, isPrimary);
}

Point3 ASA::getTopPoint() const
{
    return lowPoint;
}

Point3 ASA::getBottomPoint() const
{
    return getPivot();
}

Point3 ASA::getCheckPoint() const
{
    return getExitPoint();
}

Vector3 ASA::getTopDirection() const
{
    return getScrewAxis();
}

Vector3 ASA::getBottomDirection() const
{
    return getChannelDirection();
}

} // namespace KTV
