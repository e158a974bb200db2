/*
 * Fits the occlusal surface of an abutment as a profile curve in the facial-lingual plane, carried
 * across the tooth with the tilt of the cusp angle. A recomputation takes key points from the
 * occlusion model, joins lines and arcs through them in a plane with u = -z, samples the result by
 * arc length and spreads the samples into two side contours. Height and direction queries read the
 * fitted pieces; the undercut test and the contour rows read the side contours. getYatZ and
 * getDirectionsAtZ do not update the model, so their callers must do it first.
 */
#include "design/models/OcclusalProfile.h"

#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/DraftDirections.h"
#include "design/models/Margin.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/nurbs/RuledSurface.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Triangle.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace KTV
{

namespace
{

const char* const kClassName = "OcclusalProfile";
const double kPi = 3.14159265358979323846;
const char* const kFacialCusp = "cannot create facial cusp";
const char* const kLingualCusp = "cannot create lingual cusp";
const char* const kLingualAction =
    "-increase lingual cusp height, -decrease fossa height, -move out lingual cusp location";

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

Point3 midpoint(const Point3& a, const Point3& b)
{
    return Point3((a + b) / 2.0);
}

// z of (a - p) x (b - p).
double turnZ(const Point3& p, const Point3& a, const Point3& b)
{
    // The sign tells on which side of the line from p to a the point b lies, and the fits use it
    // to choose between two tangent points. For p = (0, 0), a = (-1, -4), b = (-3, -4) it is
    // (-1)(-4) - (-4)(-3) = -8: negative, with a at the greater abscissa.
    return Vector3(p, a).cross(Vector3(p, b)).z;
}

// Crossing of the plane lines p + s d and q + t e (z = 0); false when parallel.
bool meet(const Point3& p, const Vector3& d, const Point3& q, const Vector3& e, Point3& out)
{
    // Cramer's rule for p + s d = q + t e. With p = (0, 0), d = (1, 0), q = (2, -1), e = (0, 1)
    // the determinant is 1 and s is 2, so the lines cross at (2, 0). Only an exact zero counts as
    // parallel here; fitTangentCircle rejects nearly parallel lines before it calls.
    const double det = d.x * e.y - d.y * e.x;
    if (det == 0.0)
        return false;
    const double s = ((q.x - p.x) * e.y - (q.y - p.y) * e.x) / det;
    out = Point3(p.x + s * d.x, p.y + s * d.y, 0.0);
    return true;
}

// Ordinate of the segment at abscissa u (linear in u between its ends).
double segmentYatU(const LineSegment& segment, double u, const char* divideText)
{
    const Point3 a = segment.getStartPoint(), b = segment.getEndPoint();
    const double du = b.x - a.x;
    // A segment this steep has no single ordinate for u. The exception is caught in getYatZ, which
    // then reports the height as undefined.
    if (std::fabs(du) < 1e-6)
        throw std::runtime_error(divideText);
    // For a segment from (4, -2) to (2, -6) and u = 3 the parameter is (3 - 4) / -2 = 0.5, so the
    // ordinate is -4.
    return segment.getPointAt((u - a.x) / du).y;
}

// A profile-plane tangent (t.x, t.y) as a 3-D direction.
Vector3 toSpace(const Vector3& t)
{
    // u runs against z, so t.x changes its sign on the way back to space, while the ordinate is y
    // itself. The x component is 0 because the profile lies in a plane across that axis.
    return Vector3(0.0, t.y, -t.x);
}

Vector3 segmentDirection(const LineSegment& segment)
{
    return Vector3(segment.getStartPoint(), segment.getEndPoint());
}

} // namespace

// kind 1 selects the seven-piece profile with two cusps and a fossa, kind 0 the three-piece
// profile with one cusp.
OcclusalProfile::OcclusalProfile(bool twoCusp)
    : ModelBase(twoCusp ? 1 : 0), m_logger(std::make_shared<Logger>("morvane.models.occlusalprofile"))
{
}

OcclusalProfile::~OcclusalProfile() = default;

int OcclusalProfile::update()
{
    // The lock is taken here so that the test for sources is covered by it as well. std::mutex is
    // not recursive, so code reached from recompute must not call update() on this model.
    std::lock_guard<std::mutex> lock(updateMutex());
    // recompute dereferences the occlusion model unless the profile is flat, so without sources
    // the last state is kept.
    if (flat || hasSources())
        updateUnlocked(*m_logger, kClassName);
    return 0;
}

bool OcclusalProfile::hasSources() const
{
    return occlusionModel && occlusionModel->core && occlusionModel->core->margin;
}

bool OcclusalProfile::needsUpdate()
{
    if (abutmentParameters.isOcclusalChanged() || m_poiDirectionChanged)
        return true;
    // Without the chain to the margin, the transform is the one thing left to compare. With it,
    // the margin's parameters are held against the copy taken by clearChanges.
    if (!hasSources())
        return transformChanged();
    return occlusionModel->needsUpdate() || occlusionModel->core->margin->parameters != marginParameters ||
           transformChanged();
}

void OcclusalProfile::setPoiDirection(double x, double y, double z)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // The tolerance is measured from the stored direction, not from the last request, so a slow
    // drift still registers once it adds up to more than 1e-6 in one component.
    if (std::fabs(x - m_poiDirection[0]) > 1e-6 || std::fabs(y - m_poiDirection[1]) > 1e-6 ||
        std::fabs(z - m_poiDirection[2]) > 1e-6)
    {
        m_poiDirection[0] = x;
        m_poiDirection[1] = y;
        m_poiDirection[2] = z;
        m_poiDirectionChanged = true;
    }
}

// Height of the surface at (x, z): the profile ordinate at z, corrected for the cusp tilt at x.
// Returns false beyond the bevels, where y still holds the value of the end piece, and after an
// exception, where y is 0. A flat profile has the same height for any x and z.
bool OcclusalProfile::getYatZ(double x, double z, double& y)
{
    if (flat)
    {
        y = -abutmentParameters.getCuspHeightFacial();
        return true;
    }
    try
    {
        const bool ok = kind == 1 ? getTwoCuspYatZ(z, y) : getOneCuspYatZ(z, y);
        // project adds x * sin(angle) when it maps a key point into the profile plane; this takes
        // it away again. At 30 degrees and x = 2 a profile ordinate of -5 becomes y = -6.
        y -= std::sin(radians(abutmentParameters.getCuspAngle())) * x;
        return ok;
    }
    catch (const std::exception& e)
    {
        const char* text = e.what();
        m_logger->debug(text && *text ? text : "Unknown exception");
        y = 0.0;
        return false;
    }
}

// The pieces are tested from the facial end with falling u: outer line, cusp circle, then the
// third circle down to the lingual bevel. The outer segment starts at the bevel and ends at the
// cusp, so its end has the smaller u and marks the handover.
bool OcclusalProfile::getOneCuspYatZ(double z, double& v)
{
    const double u = -z;
    const LineSegment& outer = m_facialOuterSegment;
    if (u >= outer.getEndPoint().x)
    {
        v = segmentYatU(outer, u, "divide by zero at OcclusalProfile::getOneCuspYatZ");
        return !(u > outer.getStartPoint().x);
    }
    if (u >= m_fossaOrContactPoint.x)
    {
        v = m_facialCuspCircle.getYatX(u, false);
        return true;
    }
    v = m_thirdCircle.getYatX(u, true);
    return !(u < m_lingualBevelPoint.x);
}

// The same descent in u through seven pieces: outer line, cusp, slope, fossa, slope, cusp, outer
// line. A slope of no length, as left by touching circles, is passed over, because its start and
// end tests then use the same abscissa.
bool OcclusalProfile::getTwoCuspYatZ(double z, double& v)
{
    const double u = -z;
    if (u >= m_facialOuterSegment.getEndPoint().x)
    {
        v = segmentYatU(m_facialOuterSegment, u, "divide by zero at OcclusalProfile::getTwoCuspYatZ");
        return !(u > m_facialOuterSegment.getStartPoint().x);
    }
    if (u >= m_facialSlopeSegment.getStartPoint().x)
    {
        v = m_facialCuspCircle.getYatX(u, false);
        return true;
    }
    if (u >= m_facialSlopeSegment.getEndPoint().x)
    {
        v = segmentYatU(m_facialSlopeSegment, u, "divide by zero at OcclusalProfile::getTwoCuspYatZ");
        return true;
    }
    if (u >= m_lingualSlopeSegment.getStartPoint().x)
    {
        v = m_thirdCircle.getYatX(u, true);
        return true;
    }
    if (u >= m_lingualSlopeSegment.getEndPoint().x)
    {
        v = segmentYatU(m_lingualSlopeSegment, u, "divide by zero at OcclusalProfile::getTwoCuspYatZ");
        return true;
    }
    if (u >= m_lingualOuterSegment.getStartPoint().x)
    {
        v = m_lingualCuspCircle.getYatX(u, false);
        return true;
    }
    const Point3 a = m_lingualOuterSegment.getStartPoint(), b = m_lingualOuterSegment.getEndPoint();
    const double du = b.x - a.x;
    // A vertical lingual wall takes the height of its start instead of raising an exception as the
    // other segments do.
    v = m_lingualOuterSegment.getPointAt(std::fabs(du) > 1e-6 ? (u - a.x) / du : 0.0).y;
    return !(u < b.x);
}

// Uses the piece boundaries of getOneCuspYatZ, so height and tangent at one z come from the same
// piece. The tangent is not normalized here; getDirectionsAtZ does that.
bool OcclusalProfile::getOneCuspTangentAtZ(double z, Vector3& t)
{
    const double u = -z;
    const LineSegment& outer = m_facialOuterSegment;
    if (u >= outer.getEndPoint().x)
    {
        // Same limit as in segmentYatU, so a vertical outer wall leaves both the height and the
        // direction undefined.
        if (std::fabs(outer.getEndPoint().x - outer.getStartPoint().x) < 1e-6)
            throw std::runtime_error("divide by zero at OcclusalProfile::getOneCuspTangentAtZ");
        t = toSpace(segmentDirection(outer));
        return !(u > outer.getStartPoint().x);
    }
    if (u >= m_fossaOrContactPoint.x)
    {
        t = toSpace(m_facialCuspCircle.getTangentAtX(u, false));
        return true;
    }
    t = toSpace(m_thirdCircle.getTangentAtX(u, true));
    return !(u < m_lingualBevelPoint.x);
}

// Must keep the boundaries and their order in step with getTwoCuspYatZ; otherwise a point could be
// paired with the tangent of the neighbouring piece.
bool OcclusalProfile::getTwoCuspTangentAtZ(double z, Vector3& t)
{
    const double u = -z;
    const LineSegment& outer = m_facialOuterSegment;
    if (u >= outer.getEndPoint().x)
    {
        if (std::fabs(outer.getEndPoint().x - outer.getStartPoint().x) < 1e-6)
            throw std::runtime_error("divide by zero at OcclusalProfile::getTwoCuspTangentAtZ");
        t = toSpace(segmentDirection(outer));
        return !(u > outer.getStartPoint().x);
    }
    if (u >= m_facialSlopeSegment.getStartPoint().x)
        t = toSpace(m_facialCuspCircle.getTangentAtX(u, false));
    else if (u >= m_facialSlopeSegment.getEndPoint().x)
        t = toSpace(segmentDirection(m_facialSlopeSegment));
    else if (u >= m_lingualSlopeSegment.getStartPoint().x)
        t = toSpace(m_thirdCircle.getTangentAtX(u, true));
    else if (u >= m_lingualSlopeSegment.getEndPoint().x)
        t = toSpace(segmentDirection(m_lingualSlopeSegment));
    else if (u >= m_lingualOuterSegment.getStartPoint().x)
        t = toSpace(m_lingualCuspCircle.getTangentAtX(u, false));
    else
    {
        // The last piece is the one that can run past the lingual bevel, so it reports its own
        // range; the pieces between the two outer lines are inside by the tests above.
        t = toSpace(segmentDirection(m_lingualOuterSegment));
        return !(u < m_lingualOuterSegment.getEndPoint().x);
    }
    return true;
}

// Gives the unit direction of the tilt across the tooth and the unit profile tangent at z. x is
// ignored because the profile keeps its shape across the tooth. A flat profile returns true with a
// zero tangent, so callers must not divide by its length.
bool OcclusalProfile::getDirectionsAtZ(double /*x*/, double z, Vector3& across, Vector3& tangent)
{
    if (flat)
    {
        across = Vector3(1.0, 0.0, 0.0);
        tangent = Vector3(0.0, 0.0, 0.0);
        return true;
    }
    try
    {
        const bool ok = kind == 1 ? getTwoCuspTangentAtZ(z, tangent) : getOneCuspTangentAtZ(z, tangent);
        tangent = tangent.getNormalized();
        const double a = radians(abutmentParameters.getCuspAngle());
        across = Vector3(std::cos(a), -std::sin(a), 0.0);
        return ok;
    }
    catch (const std::exception& e)
    {
        const char* text = e.what();
        m_logger->debug(text && *text ? text : "Unknown exception");
        // Axis directions stand in after a failure, so both outputs are set even when the result
        // is false.
        across = Vector3(1.0, 0.0, 0.0);
        tangent = Vector3(0.0, 0.0, 1.0);
        return false;
    }
}

// Evaluates the profile in the plane x = 0. The results of both lookups are dropped: beyond the
// bevels, or where a piece fails, the caller still gets a point and directions, with y = 0 in the
// case of an exception.
void OcclusalProfile::pointAtZ(double z, Point3& p, Vector3& across, Vector3& tangent)
{
    double y = 0.0;
    getYatZ(0.0, z, y);
    p = Point3(0.0, y, z);
    getDirectionsAtZ(0.0, z, across, tangent);
}

void OcclusalProfile::pointOnCuspSegment(double t, Point3& p, Vector3& across, Vector3& tangent)
{
    update();
    // t = 0 is the facial bevel and t = 1 the place where the line reaches the cusp. The abscissas
    // change sign because z = -u, and they are read after update() because a recomputation
    // replaces the segment.
    const double z0 = -m_facialOuterSegment.getStartPoint().x, z1 = -m_facialOuterSegment.getEndPoint().x;
    pointAtZ(z0 + t * (z1 - z0), p, across, tangent);
}

void OcclusalProfile::pointAtCuspSegmentEnd(Point3& p, Vector3& across, Vector3& tangent)
{
    update();
    pointAtZ(-m_facialOuterSegment.getEndPoint().x, p, across, tangent);
}

void OcclusalProfile::pointAtFacialSlopeStart(Point3& p, Vector3& across, Vector3& tangent)
{
    update();
    // With one cusp there is no slope line; the cusp arc hands over to the third arc directly, at
    // the contact point.
    pointAtZ(kind == 1 ? -m_facialSlopeSegment.getStartPoint().x : -m_fossaOrContactPoint.x, p, across,
             tangent);
}

void OcclusalProfile::pointOnOuterSlope(double t, Point3& p, Vector3& across, Vector3& tangent)
{
    update();
    // With two cusps t is ignored and the start of the lingual slope is returned. With one cusp t
    // runs along the third arc, from the contact point to the lingual bevel.
    if (kind == 1)
    {
        pointAtZ(-m_lingualSlopeSegment.getStartPoint().x, p, across, tangent);
        return;
    }
    const double z0 = -m_fossaOrContactPoint.x, z1 = -m_lingualBevelPoint.x;
    pointAtZ(z0 + t * (z1 - z0), p, across, tangent);
}

void OcclusalProfile::pointOnInnerSlope(double t, Point3& p, Vector3& across, Vector3& tangent)
{
    update();
    double z0 = -m_fossaOrContactPoint.x, z1 = -m_lingualBevelPoint.x;
    // Two cusps use the line from the lingual cusp down to the lingual bevel. The one-cusp range
    // is the same as in pointOnOuterSlope.
    if (kind == 1)
    {
        z0 = -m_lingualOuterSegment.getStartPoint().x;
        z1 = -m_lingualOuterSegment.getEndPoint().x;
    }
    pointAtZ(z0 + t * (z1 - z0), p, across, tangent);
}

void OcclusalProfile::pointAtInnerSlopeStart(Point3& p, Vector3& across, Vector3& tangent)
{
    update();
    // The one-cusp profile has no lingual outer line, so z comes from the second occlusion point,
    // or is 0 without an occlusion model.
    if (kind == 1)
        pointAtZ(-m_lingualOuterSegment.getStartPoint().x, p, across, tangent);
    else
        pointAtZ(occlusionModel ? occlusionModel->getOcclusionPoint2().z : 0.0, p, across, tangent);
}

void OcclusalProfile::pointAtLingualSlopeEnd(Point3& p, Vector3& across, Vector3& tangent)
{
    update();
    pointAtZ(kind == 1 ? -m_lingualSlopeSegment.getEndPoint().x : -m_fossaOrContactPoint.x, p, across,
             tangent);
}

void OcclusalProfile::selectPointsAbove(const PointVector& in, PointVector& out)
{
    for (const Point3& p : in.getPoints())
    {
        double h = 0.0;
        // y is the negative of a height, so p.y > h means the point lies lower than the surface.
        // Points where the surface is undefined are kept too. out is appended to, not cleared.
        if (!getYatZ(p.x, p.z, h) || p.y > h)
            out.append(p);
    }
}

// Bisects the segment for the place where it pierces the surface. Expects a on or below the
// surface (y at or past the surface's) and b above it; with the ends the other way round the
// search would close in on an end instead of the crossing.
Point3& OcclusalProfile::intersectSegment(Point3& out, const Point3& a, const Point3& b)
{
    Point3 from = a, to = b;
    Point3 mid((from + to) / 2.0);
    double h = 0.0;
    getYatZ(mid.x, mid.z, h);
    int iterations = 0;
    // Converged when the midpoint is within 0.001 of the surface in y. Where the surface jumps,
    // the difference may stay larger however short the interval gets, and the iteration limit ends
    // the loop with the last midpoint.
    while (std::fabs(h - mid.y) >= 0.001)
    {
        // A midpoint above the surface replaces the upper end, any other the lower end, so the
        // crossing stays between from and to.
        if (h > mid.y)
            to = mid;
        else
            from = mid;
        mid = Point3((from + to) / 2.0);
        if (++iterations > 1000)
        {
            m_logger->debug(" maximum iteration exceeded ");
            break;
        }
        getYatZ(mid.x, mid.z, h);
    }
    out = mid;
    return out;
}

// Looks for the first neighbours between which the polyline passes from on or below the surface to
// above it, and lets intersectSegment refine the place. Without a crossing the result is the last
// point; an empty list leaves out untouched.
Point3& OcclusalProfile::intersectPolyline(Point3& out, const PointVector& points)
{
    const int n = points.size();
    if (n == 0)
        return out;
    double previousHeight = 0.0;
    getYatZ(points.getPoint(0).x, points.getPoint(0).z, previousHeight);
    for (int i = 1; i < n; ++i)
    {
        const Point3& p = points.getPoint(i);
        const Point3& previous = points.getPoint(i - 1);
        double h = 0.0;
        const bool defined = getYatZ(p.x, p.z, h);
        if (defined && h != previousHeight && h > p.y && previous.y >= previousHeight)
            return intersectSegment(out, previous, p);
        previousHeight = h;
    }
    out = points.getPoint(n - 1);
    return out;
}

// Tests the ruled surface between the side contours against the insertion direction, station by
// station. penalty is added to, not reset, so the caller has to start it. Without checkAll the
// first violation ends the search; with it the penalties add up and the violation members describe
// the last one found.
bool OcclusalProfile::checkOcclusalUndercut(double& penalty, bool checkAll)
{
    if (flat)
        return false;
    update();
    const std::size_t n = sideContourA.size();
    if (n <= 2 || sideContourB.size() != n)
        return false;
    const Vector3 poi(m_poiDirection[0], m_poiDirection[1], m_poiDirection[2]);
    const double draft = abutmentParameters.getPoiDraft();
    bool found = false;
    // The tangent is taken from the previous to the next point, so the two end stations have none
    // and are left out.
    for (std::size_t i = 1; i + 1 < n; ++i)
    {
        const Vector3 t = Vector3(sideContourA[i - 1], sideContourA[i + 1]).getNormalized();
        const Vector3 a = Vector3(sideContourA[i], sideContourB[i]).getNormalized();
        const Vector3 normal = a.cross(t);
        // The allowance is 0.6 of the draft, with its sign set by whether the contour runs towards
        // smaller or greater y. A draft of 5 gives 3 where t.y is negative and -3 elsewhere.
        const double angle = t.y < 0.0 ? 0.6 * draft : -0.6 * draft;
        double value = 0.0;
        if (!turnAndTest(poi, normal, angle, value))
            continue;
        setViolationPoint(midpoint(sideContourA[i], sideContourB[i]));
        setViolationText("occlsal undercut in POI direction");
        setActionText("adjust cusp location, or POI");
        // Stays false until the next recomputation sets it again, so a later call that finds
        // nothing does not restore it.
        valid = false;
        penalty += value;
        found = true;
        if (!checkAll)
            return true;
    }
    return found;
}

// Replaces the side contours by straight lines through the key points, ordered from the facial to
// the lingual bevel. No profile fit is involved, and the contours last until the next
// recomputation overwrites them.
void OcclusalProfile::setKeyPointContours()
{
    if (!occlusionModel)
        return;
    AbutmentOcclusion& o = *occlusionModel;
    std::vector<Point3> keys = {o.getOcclusionPoint1(),
                                midpoint(o.getOcclusionPoint3(), o.getOcclusionPoint4())};
    if (kind == 1)
    {
        keys.push_back(midpoint(o.getOcclusionPoint7(), o.getOcclusionPoint8()));
        keys.push_back(midpoint(o.getOcclusionPoint5(), o.getOcclusionPoint6()));
    }
    keys.push_back(o.getOcclusionPoint2());
    const double s = std::sin(radians(abutmentParameters.getCuspAngle()));
    sideContourA.clear();
    sideContourB.clear();
    for (const Point3& k : keys)
    {
        // The ends lie 10 to either side and follow the cusp tilt. At 30 degrees s is 0.5, so this
        // end moves by +5 in y and the opposite one by -5.
        sideContourA.push_back(Point3(k + Point3(-10.0, 10.0 * s, 0.0)));
        sideContourB.push_back(Point3(k + Point3(10.0, -10.0 * s, 0.0)));
    }
}

// Builds the rows that the sampling methods pick from: connect rows running up from the margin,
// cusp rows across the top, and the curve where both meet. Without sources rows stays empty, which
// callers use as the failure test. Later early returns leave the row list at full size with some
// rows empty, so row sizes must be checked before use.
void OcclusalProfile::buildContourRows(int count, int density, std::vector<std::vector<Point3>>& rows,
                                       std::map<std::string, int>& rowIndex)
{
    if (!hasSources())
        return;
    AbutmentCore& core = *occlusionModel->core;
    Margin& margin = *core.margin;
    Transformer coreFrame;
    core.getTransform().toTransformer(coreFrame);
    coreFrame.invert();
    // Combines the inverse of the core's transform with the margin's, so the margin points land in
    // the core's frame, where the blend rings are.
    const XForm toCore(XForm(coreFrame), margin.getTransform());
    std::vector<Point3> marginPoints;
    margin.getMarginPoints(marginPoints, toCore);
    Margin::resamplePoints(marginPoints, 1.0);

    const int m = static_cast<int>(marginPoints.size());
    // Takes three connect rows per density step when the margin has more points than that,
    // otherwise one. Density 8 gives 24 rows for 100 margin points but 8 rows for 20.
    const int q = 3 * density < m ? 3 * density : density;
    // A negative count is treated as no cusp rows, which keeps the indices and the size below
    // valid.
    const int cusps = std::max(count, 0);
    // The callers address rows through these names. With q = 24 and 4 cusps the connect rows are 3
    // to 26 and the cusp rows 27 to 30, in a list of 33.
    rowIndex["ContourMargin"] = 0;
    rowIndex["ContourRound"] = 1;
    rowIndex["ContourTop"] = 2;
    rowIndex["ContourConnectStart"] = 3;
    rowIndex["ContourConnectEnd"] = q + 2;
    rowIndex["ContourCuspStart"] = q + 3;
    rowIndex["ContourCuspEnd"] = q + cusps + 2;
    rowIndex["ContourCuspStSeg"] = q + cusps + 3;
    rowIndex["ContourCuspEdSeg"] = q + cusps + 4;
    rows.assign(static_cast<std::size_t>(q + cusps + 5), {});

    std::vector<Point3> first, second, third;
    core.getBlendRings(first, second, third);
    rows[0] = first;
    rows[1] = second;

    // Connect rows: the margin and the three core rings at the same fraction of the way round.
    for (int k = 0; k < q; ++k)
    {
        std::vector<Point3>& row = rows[static_cast<std::size_t>(3 + k)];
        if (marginPoints.empty() || first.empty() || second.empty() || third.empty())
            continue;
        for (const std::vector<Point3>* list : {&marginPoints, &first, &second, &third})
        {
            // Each ring is read at its own count (the owner gives the core one blend per margin point).
            const int size = static_cast<int>(list->size());
            // Row k reads the ring at the fraction k / q. With 100 points and q = 24, row 1 is at
            // 4.1667, so it takes 0.8333 of point 4 and 0.1667 of point 5. The last point is not
            // blended with the first.
            const double s = static_cast<double>(k) * size / q;
            const int i = std::min(static_cast<int>(s + 1e-6), size - 1);
            const int j = std::min(i + 1, size - 1);
            const double w = 1.0 - (s - std::floor(s));
            row.push_back(Point3((*list)[static_cast<std::size_t>(i)] * w +
                                 (*list)[static_cast<std::size_t>(j)] * (1.0 - w)));
        }
    }

    // Brings the side contours up to date before they are read. The connect rows above do not need
    // them and remain filled if the contours turn out too short.
    update();
    if (sideContourA.size() < 3 || sideContourB.size() < 3 || sideContourA.size() != sideContourB.size())
        return;

    // Cusp rows: the profile placed across the tooth between the facial cusp points.
    const double x3 = occlusionModel->getOcclusionPoint3().x, x4 = occlusionModel->getOcclusionPoint4().x;
    // The rows span the two facial cusp points including both ends: from -4 to 4 with 5 rows the
    // step is 2. A single row stays at the third occlusion point, which also avoids dividing by
    // zero.
    const double delta = cusps > 1 ? (x4 - x3) / (cusps - 1) : 0.0;
    const double s = std::sin(radians(abutmentParameters.getCuspAngle()));
    for (int i = 0; i < cusps; ++i)
    {
        const double x = x3 + i * delta;
        std::vector<Point3>& row = rows[static_cast<std::size_t>(q + 3 + i)];
        for (std::size_t j = 0; j < sideContourA.size(); ++j)
        {
            // The average of the two side contours is the profile in the plane x = 0, because
            // their tilt offsets cancel. It is then moved to x and tilted as in getYatZ.
            Point3 mid = midpoint(sideContourA[j], sideContourB[j]);
            mid.x = x;
            mid.y -= s * x;
            row.push_back(mid);
        }
    }

    // Top row: where the connect rows meet the occlusal surface, closed into a curve.
    const RuledSurface surface(PointVector(sideContourA), PointVector(sideContourB), 2, nullptr, false,
                               false);
    std::vector<Triangle> triangles, parameterTriangles;
    surface.sampleAlongDirection(20, triangles, parameterTriangles);
    std::vector<Point3> strip;
    if (!triangles.empty())
    {
        // Turns the triangle pairs into one list of strip vertices: two to begin with, then two
        // more per pair. A last triangle without a partner is left out.
        strip = {triangles.front().getP1(), triangles.front().getP2()};
        for (std::size_t k = 0; k + 1 < triangles.size(); k += 2)
        {
            strip.push_back(triangles[k].getP3());
            strip.push_back(triangles[k + 1].getP2());
        }
    }
    std::vector<Point3> hits;
    for (int k = 0; k < q; ++k)
    {
        std::vector<Point3>& row = rows[static_cast<std::size_t>(3 + k)];
        // The first attempt follows the line from the second to the third ring. If that misses the
        // surface, the third ring's point is dropped and the line from the first to the second
        // ring is tried.
        for (int attempt = 0; attempt < 2 && row.size() >= 2; ++attempt)
        {
            const Point3 from = row[row.size() - 2], to = row.back();
            double t = 0.0;
            Point3 hit;
            // t >= 0 rejects a hit behind the start of the line. There is no upper limit, so a row
            // that ends short of the surface is extended to it, and one that goes through is cut
            // back.
            if (Line(from, to).intersectPolyline(strip, t, hit) && t >= 0.0)
            {
                row.back() = hit;
                hits.push_back(hit);
                break;
            }
            if (attempt == 0)
                row.pop_back();
        }
    }
    std::vector<Point3> top;
    // Neighbouring connect rows can end at the same place; dropping repeats keeps points of zero
    // distance out of the interpolation.
    for (const Point3& h : hits)
        if (top.empty() || top.back().distance(h) >= 1e-6)
            top.push_back(h);
    // Fewer than three distinct hits make no closed curve. The top row then stays empty and the
    // cusp rows are left untrimmed.
    if (top.size() < 3)
        return;
    // The first point is repeated at the end so that the interpolated curve closes.
    top.push_back(top.front());
    const InterpolatedCurve topCurve(2, PointVector(top), true, nullptr, nullptr);
    PointVector sampled;
    topCurve.samplePoints(5 * density, sampled);
    rows[2] = sampled.getPoints();

    for (int i = 0; i < cusps; ++i)
        trimToTop(rows[static_cast<std::size_t>(q + 3 + i)], rows[2]);
}

// Cuts a cusp row down to the part inside the top curve. The work is done in the x-z plane, since
// row and curve differ slightly in y and would hardly meet in space. The two crossings give the z
// range to keep, and the row points nearest to them are moved onto the curve.
void OcclusalProfile::trimToTop(std::vector<Point3>& row, const std::vector<Point3>& top) const
{
    auto flatten = [](Point3 p)
    {
        p.y = 0.0;
        return p;
    };
    std::vector<double> crossings;
    Point3 last;
    bool haveLast = false;
    for (std::size_t a = 0; a + 1 < row.size() && crossings.size() < 2; ++a)
    {
        const Point3 p = flatten(row[a]), r = flatten(row[a + 1]);
        const double zMin = std::min(p.z, r.z), zMax = std::max(p.z, r.z);
        const double xMin = std::min(p.x, r.x), xMax = std::max(p.x, r.x);
        for (std::size_t b = 0; b + 1 < top.size() && crossings.size() < 2; ++b)
        {
            const Point3 c = flatten(top[b]), d = flatten(top[b + 1]);
            // Rejects pairs whose bounding boxes are apart before the more costly intersection.
            if ((c.z > zMax && d.z > zMax) || (c.z < zMin && d.z < zMin) || (c.x > xMax && d.x > xMax) ||
                (c.x < xMin && d.x < xMin))
                continue;
            Point3 hit;
            if (!intersectSegments(LineSegment(p, r), LineSegment(c, d), &hit, nullptr, nullptr))
                continue;
            // A crossing at a point shared by two segments is found twice; counting it again would
            // use up the second crossing and leave a range of no width.
            if (haveLast && hit.distance(last) < 1e-6)
                continue;
            last = hit;
            haveLast = true;
            crossings.push_back(hit.z);
            // Only x and z move to the crossing, so the point keeps the height of the profile.
            Point3& nearer = p.distance(hit) <= r.distance(hit) ? row[a] : row[a + 1];
            nearer.x = hit.x;
            nearer.z = hit.z;
        }
    }
    // Crossings at z = 5 and z = -4 keep the points from -4 to 5. A single crossing keeps those
    // between it and z = 0. Without one the range is 0 to 0, which removes nearly the whole row.
    double zLow = 0.0, zHigh = 0.0;
    if (crossings.size() == 1)
        zLow = std::min(crossings[0], 0.0), zHigh = std::max(crossings[0], 0.0);
    else if (crossings.size() == 2)
        zLow = std::min(crossings[0], crossings[1]), zHigh = std::max(crossings[0], crossings[1]);
    // The tolerance saves the points just moved onto the curve from being lost to rounding at the
    // ends of the range.
    row.erase(std::remove_if(row.begin(), row.end(),
                             [&](const Point3& p) { return p.z < zLow - 1e-6 || p.z > zHigh + 1e-6; }),
              row.end());
}

// Appends the middle parts of the inner cusp rows, then a thinned top curve. The window length
// comes from the first cusp row less its two end points, and it is centred in the other rows so
// that they contribute equal numbers of points.
void OcclusalProfile::getCuspAndTopPoints(int count, int /*unused*/, int topCount, std::vector<Point3>& out)
{
    std::vector<std::vector<Point3>> rows;
    std::map<std::string, int> index;
    buildContourRows(count, 8, rows, index);
    if (rows.empty())
        return;
    const int start = index["ContourCuspStart"];
    const int firstSize = count > 0 ? static_cast<int>(rows[static_cast<std::size_t>(start)].size()) : 0;
    const int w = firstSize - 2;
    for (int d = 1; d <= count - 2 && w > 0; ++d)
    {
        const std::vector<Point3>& row = rows[static_cast<std::size_t>(start + d)];
        // With a first row of 12 points w is 10; a row of 16 then starts at (16 - 10) / 2 = 3 and
        // gives points 3 to 12.
        const int l = (static_cast<int>(row.size()) - w) / 2;
        // A row trimmed shorter than w adds nothing.
        if (l < 0)
            continue;
        out.insert(out.end(), row.begin() + l, row.begin() + l + w);
    }
    appendEvery(rows[2], topCount, out);
}

// Appends one list per connect row, dividing the stretch between its second and third points
// evenly. The first point, on the margin, is not used. n counts both ends; for n below 3 just the
// two ends are given.
void OcclusalProfile::getConnectRowPoints(int n, std::vector<std::vector<Point3>>& out)
{
    std::vector<std::vector<Point3>> rows;
    std::map<std::string, int> index;
    buildContourRows(4, 16, rows, index);
    if (rows.empty())
        return;
    for (int r = index["ContourConnectStart"]; r <= index["ContourConnectEnd"]; ++r)
    {
        const std::vector<Point3>& row = rows[static_cast<std::size_t>(r)];
        // A row without a second and third point adds an empty list.
        std::vector<Point3> points;
        if (row.size() >= 3)
        {
            const Point3 p1 = row[1], p2 = row[2];
            points.push_back(p1);
            for (int h = 1; h <= n - 2; ++h)
            {
                // The ends are added separately, so h covers the inner points: n = 5 gives the
                // fractions 0.25, 0.5 and 0.75. The loop does not run for n = 1, which would make
                // the divisor zero.
                const double f = static_cast<double>(h) / (n - 1);
                points.push_back(Point3(p2 * f + p1 * (1.0 - f)));
            }
            points.push_back(p2);
        }
        out.push_back(points);
    }
}

void OcclusalProfile::getOcclusalSamplePoints(int sectionCount, int cuspCount, int topCount,
                                              std::vector<Point3>& out)
{
    getCuspAndTopPoints(sectionCount, cuspCount, topCount, out);
}

void OcclusalProfile::getConnectorLines(int pointCount, std::vector<std::vector<Point3>>& out)
{
    getConnectRowPoints(pointCount, out);
}

// Points of the one-cusp profile on the lingual side of the cusp; a two-cusp profile adds nothing.
// Two rows more than asked for are built, so that the outermost ones can be left out.
void OcclusalProfile::getCuspRowPoints(int count, int n, std::vector<Point3>& out)
{
    if (kind == 1)
        return;
    std::vector<std::vector<Point3>> rows;
    std::map<std::string, int> index;
    buildContourRows(count + 2, 16, rows, index);
    if (rows.empty())
        return;
    for (int d = 1; d <= count; ++d)
    {
        std::vector<Point3> row = rows[static_cast<std::size_t>(index["ContourCuspStart"] + d)];
        // y is the negative of a height, so the first increase along the row marks the place
        // behind the cusp's highest point. All points before it are dropped; a row without an
        // increase is kept whole.
        for (std::size_t k = 1; k < row.size(); ++k)
            if (row[k].y > row[k - 1].y)
            {
                row.erase(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        // 20 points with n = 5 give step 5 and the points 0, 5, 10 and 15. Unlike appendEvery, a
        // row with fewer than n - 1 points adds nothing.
        const int step = n > 1 ? static_cast<int>(row.size()) / (n - 1) : 0;
        if (step > 0)
            for (std::size_t k = 0; k < row.size(); k += static_cast<std::size_t>(step))
                out.push_back(row[k]);
    }
}

// In contrast to getCuspRowPoints this uses the two outermost rows as well and keeps the facial
// part of each row. A two-cusp profile adds nothing.
void OcclusalProfile::getCuspRowAndTopPoints(int count, int n, int topCount, std::vector<Point3>& out)
{
    if (kind == 1)
        return;
    std::vector<std::vector<Point3>> rows;
    std::map<std::string, int> index;
    buildContourRows(count, 16, rows, index);
    if (rows.empty())
        return;
    for (int i = 0; i < count; ++i)
        appendEvery(rows[static_cast<std::size_t>(index["ContourCuspStart"] + i)], n, out);
    appendEvery(rows[2], topCount, out);
}

// Works for both kinds of profile. The two additional rows are the outermost ones, which the loop
// from 1 to lineCount passes over.
void OcclusalProfile::sampleContourPoints(int lineCount, int lineSamples, int topSamples,
                                          std::vector<Point3>& out)
{
    std::vector<std::vector<Point3>> rows;
    std::map<std::string, int> index;
    buildContourRows(lineCount + 2, 16, rows, index);
    if (rows.empty())
        return;
    const int start = index["ContourCuspStart"];
    for (int d = 1; d <= lineCount; ++d)
        appendEvery(rows[static_cast<std::size_t>(start + d)], lineSamples, out);
    appendEvery(rows[static_cast<std::size_t>(index["ContourTop"])], topSamples, out);
}

// Like getCuspRowPoints it starts where the row first descends from the cusp, but it serves both
// kinds and thins through appendEvery, so short rows still contribute.
void OcclusalProfile::sampleCuspPoints(int lineCount, int samples, std::vector<Point3>& out)
{
    std::vector<std::vector<Point3>> rows;
    std::map<std::string, int> index;
    buildContourRows(lineCount + 2, 16, rows, index);
    if (rows.empty())
        return;
    const int start = index["ContourCuspStart"];
    for (int d = 1; d <= lineCount; ++d)
    {
        const std::vector<Point3>& row = rows[static_cast<std::size_t>(start + d)];
        std::size_t first = row.size();
        for (std::size_t k = 1; k < row.size(); ++k)
            if (row[k].y > row[k - 1].y)
            {
                first = k;
                break;
            }
        // A row that never rises keeps all of its points.
        if (first == row.size())
            first = 0;
        appendEvery(std::vector<Point3>(row.begin() + static_cast<std::ptrdiff_t>(first), row.end()), samples,
                    out);
    }
}

// Thins a row to roughly n points with a whole-number step, starting at the first. 40 points with
// n = 9 give step 5 and 8 points; with n = 12 the step is 3 and 14 points result, so callers must
// not rely on the exact number. The last point is included only if the step falls on it.
void OcclusalProfile::appendEvery(const std::vector<Point3>& row, int n, std::vector<Point3>& out)
{
    // Counts below 2 take step 1.
    int step = n > 1 ? static_cast<int>(row.size()) / (n - 1) : 1;
    if (step == 0)
        step = 1;
    for (std::size_t k = 0; k < row.size(); k += static_cast<std::size_t>(step))
        out.push_back(row[k]);
}

// Runs inside the update lock. Fits the profile for the current kind, samples it by arc length and
// passes the polyline on to computeSideContours. When the fit fails, failCusp has already marked
// the model invalid, and straight lines through the key points take the place of the curve, so the
// side contours still exist.
void OcclusalProfile::recompute()
{
    std::vector<Point3> polyline;
    const int n = m_sampleCount;
    if (flat)
    {
        // A flat profile covers z from -20 to 20, both ends included: 5 samples have a step of 10.
        const double step = n < 2 ? 0.0 : 40.0 / (n - 1);
        for (int i = 0; i < n; ++i)
            polyline.emplace_back(0.0, -abutmentParameters.getCuspHeightFacial(), i * step - 20.0);
    }
    else
    {
        AbutmentOcclusion& o = *occlusionModel;
        const Point3 b1 = o.getOcclusionPoint1(), b2 = o.getOcclusionPoint2();
        const Point3 f = midpoint(o.getOcclusionPoint3(), o.getOcclusionPoint4());
        const Point3 l = midpoint(o.getOcclusionPoint5(), o.getOcclusionPoint6());
        const Point3 s = midpoint(o.getOcclusionPoint7(), o.getOcclusionPoint8());
        const bool ok =
            kind == 1 ? createTwoCusps(b1, b2, f, l, s, abutmentParameters.getCuspRadius(), m_fossaRadius)
                      : createOneCusp(b1, b2, f, abutmentParameters.getCuspRadius(),
                                      std::max(abutmentParameters.getCingulumRadius(), 0.01));
        if (ok)
        {
            const double step = n < 2 ? 0.0 : m_totalLength / (n - 1);
            for (int i = 0; i < n; ++i)
            {
                const Point3 vz = pointAtLength(i * step);
                // pointAtLength returns the height in its x member, so it goes into y here.
                polyline.emplace_back(0.0, vz.x, vz.z);
            }
        }
        else if (kind == 1)
        {
            polyline = {b1, f, midpoint(f, l), l, b2};
        }
        else
        {
            polyline = {b1, f, b2};
        }
    }
    computeSideContours(polyline);
}

void OcclusalProfile::clearChanges()
{
    // Done after the fit, which may itself write the cingulum radius into this record; clearing
    // earlier could leave the model due again at once.
    abutmentParameters.setOcclusalChanged(false);
    if (hasSources())
        marginParameters = occlusionModel->core->margin->parameters;
    m_poiDirectionChanged = false;
}

Point3 OcclusalProfile::project(const Point3& p) const
{
    // Maps a point to the profile plane and removes the cusp tilt, so that points at different x
    // can be compared. At 30 degrees (2, -6, -3) becomes (3, -5). The facial side has negative z
    // and therefore positive abscissas.
    return Point3(-p.z, p.y + p.x * std::sin(radians(abutmentParameters.getCuspAngle())), 0.0);
}

// Finds the profile point at arc length s. The pieces must be listed in the order in which the
// fits add up m_breakpoints. The result carries the height in x and the space coordinate in z,
// with y unused.
Point3 OcclusalProfile::pointAtLength(double s) const
{
    struct Piece
    {
        const LineSegment* segment;
        const CircularArc* arc;
    };
    const std::vector<Piece> pieces =
        kind == 1 ? std::vector<Piece>{{&m_facialOuterSegment, nullptr},  {nullptr, &m_facialCuspArc},
                                       {&m_facialSlopeSegment, nullptr},  {nullptr, &m_thirdArc},
                                       {&m_lingualSlopeSegment, nullptr}, {nullptr, &m_lingualCuspArc},
                                       {&m_lingualOuterSegment, nullptr}}
                  : std::vector<Piece>{{&m_facialOuterSegment, nullptr},
                                       {nullptr, &m_facialCuspArc},
                                       {nullptr, &m_thirdArc}};
    // The counts differ when no profile has been fitted for this kind; the origin is returned
    // instead of reading past the list.
    if (m_breakpoints.size() != pieces.size())
        return Point3(0.0, 0.0, 0.0);
    std::size_t k = 0;
    // Picks the first piece that ends at or after s. With breakpoints 2, 5 and 9, s = 4 falls into
    // the second piece at (4 - 2) / 3 = 0.667. Stopping at the last piece catches a length that
    // rounding puts just past the total.
    while (k + 1 < pieces.size() && m_breakpoints[k] < s)
        ++k;
    const double start = k == 0 ? 0.0 : m_breakpoints[k - 1];
    const double length = m_breakpoints[k] - start;
    // A piece of no length is read at its start.
    const double t = length > 1e-12 ? (s - start) / length : 0.0;
    const Point3 point = pieces[k].segment ? pieces[k].segment->getPointAt(t) : pieces[k].arc->getPointAt(t);
    return Point3(point.y, 0.0, -point.x);
}

// Spreads the profile to half the width on either side, with the height shifted by the cusp tilt
// and by 0.02 on both. With a noticeable tilt, one contour is then stretched in z to allow for the
// draft.
void OcclusalProfile::computeSideContours(const std::vector<Point3>& polyline)
{
    sideContourA.clear();
    sideContourB.clear();
    const double angle = abutmentParameters.getCuspAngle();
    const double e = std::sin(radians(angle)) * m_halfWidth;
    for (const Point3& p : polyline)
    {
        sideContourA.push_back(Point3(p + Point3(-m_halfWidth, e + 0.02, 0.0)));
        sideContourB.push_back(Point3(p + Point3(m_halfWidth, 0.02 - e, 0.0)));
    }
    if (std::fabs(angle) <= 0.01 || polyline.empty())
        return;
    // The extra length grows with the draft and with the height offset e that the tilt causes at
    // the side.
    const double k = std::sin(radians(abutmentParameters.getPoiDraft())) * std::fabs(e);
    double sum = 0.0, minZ = polyline.front().z, maxZ = minZ;
    for (const Point3& p : polyline)
    {
        sum += p.z;
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    const double m = sum / static_cast<double>(polyline.size());
    const double r = std::fabs(maxZ - minZ);
    // Scaling about the mean z adds k to the length: for r = 10 and k = 0.5 the factor is 1.05 and
    // the length 10.5. If all z are equal, the differences from the mean are zero and the factor
    // has no effect.
    const double f = r > 0.0 ? (r + k) / r : k;
    // A positive angle puts contour A at the greater y, a negative one contour B, so the lower
    // side is the one stretched.
    for (Point3& p : angle > 0.0 ? sideContourA : sideContourB)
        p.z = (p.z - m) * f + m;
}

// Reports a failed fit at the facial bevel, turned back from the profile plane to space at x = 0,
// also when the lingual side failed. The bevel must be projected before this is called.
void OcclusalProfile::failCusp(const char* text, const char* action)
{
    setViolationPoint(Point3(0.0, m_facialBevelPoint.y, -m_facialBevelPoint.x));
    setViolationText(text);
    setActionText(action);
    valid = false;
}

// Fits outer lines, cusp arcs, slopes and fossa arc so that they join tangentially from the facial
// to the lingual bevel. Returns false with the violation set as soon as a piece cannot be placed;
// the breakpoints and total length are then not those of this fit.
bool OcclusalProfile::createTwoCusps(const Point3& b1, const Point3& b2, const Point3& f, const Point3& l,
                                     const Point3& s, double r1, double r2)
{
    m_firstRadius = r1;
    m_secondRadius = r2;
    m_facialBevelPoint = project(b1);
    m_lingualBevelPoint = project(b2);
    m_facialCuspPoint = project(f);
    m_lingualCuspPoint = project(l);
    m_fossaOrContactPoint = project(s);
    // The cusp centres lie one radius further in y, below the cusp points, and the fossa centre
    // one radius above its point, so the given points are the extremes of their circles.
    m_facialCuspCentre = Point3(m_facialCuspPoint + Point3(0.0, r1, 0.0));
    m_lingualCuspCentre = Point3(m_lingualCuspPoint + Point3(0.0, r1, 0.0));
    m_fossaCentre = Point3(m_fossaOrContactPoint - Point3(0.0, r2, 0.0));
    m_facialCuspCircle = Circle(m_facialCuspCentre, r1);
    m_lingualCuspCircle = Circle(m_lingualCuspCentre, r1);
    m_thirdCircle = Circle(m_fossaCentre, r2);

    Point3 t1, t2;
    if (!m_facialCuspCircle.tangentPoints(m_facialBevelPoint, t1, t2))
    {
        failCusp(kFacialCusp, "-increase facial cusp height, -move in facial cusp location, -adjust POI");
        return false;
    }
    // Of the two tangents from the bevel this takes the one on the facial side when the cusp lies
    // above the bevel; the other would cut behind the cusp.
    m_facialOuterSegment = LineSegment(m_facialBevelPoint, turnZ(m_facialBevelPoint, t1, t2) < 0.0 ? t1 : t2);

    const double sum = r1 + r2;
    // Facial slope between the facial cusp and the fossa.
    const Point3 m = m_facialCuspCentre.interpolate(r1 / sum, m_fossaCentre);
    const double d = m_facialCuspCentre.distance(m_fossaCentre);
    if (d > sum + 1e-6)
    {
        Point3 a1, a2, c1, c2;
        if (!m_facialCuspCircle.tangentPoints(m, a1, a2))
        {
            failCusp(kFacialCusp,
                     "                          -increase facial cusp height,                           "
                     "-decrease fossa height, -move out facial cusp location");
            return false;
        }
        if (!m_thirdCircle.tangentPoints(m, c1, c2))
        {
            failCusp(kFacialCusp,
                     " -increase facial cusp height,  -increase facial cusp height,  -decrease fossa "
                     "height, -move out facial cusp location");
            return false;
        }
        // The smaller y on the cusp and the greater y on the fossa belong to the same tangent, the
        // one leaving the top of the cusp for the bottom of the fossa.
        m_facialSlopeSegment = LineSegment(a1.y < a2.y ? a1 : a2, c1.y > c2.y ? c1 : c2);
    }
    else if (d > sum - 0.02)
    {
        // Circles that touch, or overlap by less than 0.02, have no room for a slope; it shrinks
        // to a point. With radii 1 and 3 a distance of 3.99 is accepted and 3.97 fails.
        m_facialSlopeSegment = LineSegment(m, m);
        // If the contact lies facial of the tangent point, the outer line ends at the contact
        // instead, so that the abscissas of the pieces do not increase along the profile.
        if (m.x > m_facialOuterSegment.getEndPoint().x)
            m_facialOuterSegment = LineSegment(m_facialBevelPoint, m);
    }
    else
    {
        failCusp(kFacialCusp,
                 "-increase facial cusp height, -decrease fossa height, -move out facial cusp location");
        return false;
    }

    // Lingual slope between the fossa and the lingual cusp.
    const Point3 ml = m_lingualCuspCentre.interpolate(r1 / sum, m_fossaCentre);
    const double dl = m_lingualCuspCentre.distance(m_fossaCentre);
    if (dl > sum + 1e-6)
    {
        Point3 a1, a2, c1, c2;
        if (!m_lingualCuspCircle.tangentPoints(ml, a1, a2) || !m_thirdCircle.tangentPoints(ml, c1, c2))
        {
            failCusp(kLingualCusp, kLingualAction);
            return false;
        }
        // Built as on the facial side but stored from fossa to cusp, since the pieces run from
        // facial to lingual.
        m_lingualSlopeSegment = LineSegment(c1.y > c2.y ? c1 : c2, a1.y < a2.y ? a1 : a2);
    }
    else if (dl > sum - 0.02)
    {
        m_lingualSlopeSegment = LineSegment(ml, ml);
    }
    else
    {
        failCusp(kLingualCusp, kLingualAction);
        return false;
    }

    if (!m_lingualCuspCircle.tangentPoints(m_lingualBevelPoint, t1, t2))
    {
        failCusp(kLingualCusp, kLingualAction);
        return false;
    }
    // The sign test is the mirror image of the facial one, and the segment ends at the bevel
    // rather than starting there.
    m_lingualOuterSegment =
        LineSegment(turnZ(m_lingualBevelPoint, t1, t2) > 0.0 ? t1 : t2, m_lingualBevelPoint);

    // The cusp arcs turn one way and the fossa arc the other, hence the opposite signs. Their ends
    // are taken from the segments so that neighbouring pieces share a point.
    m_facialCuspArc = CircularArc(m_facialCuspCentre, m_facialOuterSegment.getEndPoint(),
                                  m_facialSlopeSegment.getStartPoint(), -1.0, nullptr);
    m_thirdArc = CircularArc(m_fossaCentre, m_facialSlopeSegment.getEndPoint(),
                             m_lingualSlopeSegment.getStartPoint(), 1.0, nullptr);
    m_lingualCuspArc = CircularArc(m_lingualCuspCentre, m_lingualSlopeSegment.getEndPoint(),
                                   m_lingualOuterSegment.getStartPoint(), -1.0, nullptr);

    const double lengths[7] = {m_facialOuterSegment.length(),  m_facialCuspArc.getLength(),
                               m_facialSlopeSegment.length(),  m_thirdArc.getLength(),
                               m_lingualSlopeSegment.length(), m_lingualCuspArc.getLength(),
                               m_lingualOuterSegment.length()};
    m_breakpoints.clear();
    double total = 0.0;
    for (double length : lengths)
        m_breakpoints.push_back(total += length);
    m_totalLength = total;
    return true;
}

// Places the outer line and both arcs for the radii now stored. The third circle must have the
// second radius, pass through the lingual bevel and touch the cusp circle. Returns false if no
// tangent or circle exists; the caller may then choose another radius and try again.
bool OcclusalProfile::fitOneCuspArcs()
{
    Point3 t1, t2;
    if (!m_facialCuspCircle.tangentPoints(m_facialBevelPoint, t1, t2))
        return false;
    m_facialOuterSegment = LineSegment(m_facialBevelPoint, turnZ(m_facialBevelPoint, t1, t2) < 0.0 ? t1 : t2);
    Circle c1, c2;
    if (!m_facialCuspCircle.tangentCircles(m_secondRadius, m_lingualBevelPoint, c1, c2))
        return false;
    // The circle with its centre at the smaller y is taken, which makes the arc hollow as seen
    // from above.
    m_thirdCircle = c2.getCenter().y < c1.getCenter().y ? c2 : c1;
    const double r1 = m_firstRadius, r2 = m_secondRadius;
    // Circles touching from outside meet on the line between the centres, one radius from either.
    // For radii 1 and 4 that is 0.2 of the way.
    m_fossaOrContactPoint = m_facialCuspCentre.interpolate(r1 / (r1 + r2), m_thirdCircle.getCenter());
    m_facialCuspArc = CircularArc(m_facialCuspCentre, m_facialOuterSegment.getEndPoint(),
                                  m_fossaOrContactPoint, -1.0, nullptr);
    m_thirdArc =
        CircularArc(m_thirdCircle.getCenter(), m_fossaOrContactPoint, m_lingualBevelPoint, 1.0, nullptr);
    return true;
}

// Finds the radius of the circle that touches direction d at t and passes through b. Its centre is
// where the normal at t crosses the perpendicular bisector of t and b. For t = (0, 0), d = (1, 0),
// b = (3, 3) the centre is (0, 3) and the radius 3.
bool OcclusalProfile::fitTangentCircle(const Point3& t, const Point3& b, const Vector3& d,
                                       double& radius) const
{
    const Vector3 first(-d.y, d.x, 0.0);
    const Vector3 w = Vector3(t, b).getNormalized();
    const Vector3 second(-w.y, w.x, 0.0);
    // When d points along the line from t to b the two lines are parallel and the centre moves off
    // to infinity.
    if (first.cross(second).length() < 1e-4)
        return false;
    Point3 centre;
    if (!meet(t, first, midpoint(t, b), second, centre))
        return false;
    radius = centre.distance(t);
    return true;
}

// Chooses the cingulum radius so that the arcs meet with the given tangent direction, then fits
// again. The radius is written to the abutment parameters, so a recomputation can change this
// model's own input.
bool OcclusalProfile::refitCingulum(const Vector3& direction)
{
    Point3 a, b;
    m_facialCuspCircle.tangentPointsAlong(direction, &a, &b);
    // The direction touches the cusp circle on two opposite sides; the smaller abscissa is the
    // lingual one, where the third arc joins.
    const Point3 touch = b.x < a.x ? b : a;
    double radius = 0.0;
    if (!fitTangentCircle(touch, m_lingualBevelPoint, direction, radius))
        return false;
    if (radius != abutmentParameters.getCingulumRadius())
        abutmentParameters.setCingulumRadius(radius);
    // Read back from the record, so that the fit uses the value the parameters now hold.
    m_secondRadius = abutmentParameters.getCingulumRadius();
    return fitOneCuspArcs();
}

// Fits the one-cusp profile, keeping the requested cingulum radius where possible. A radius
// derived from the insertion direction replaces it if no fit exists or the draft test at the
// contact fails. Returns false with the violation set when no attempt succeeds.
bool OcclusalProfile::createOneCusp(const Point3& b1, const Point3& b2, const Point3& f, double r1, double r2)
{
    m_firstRadius = r1;
    m_secondRadius = r2;
    m_facialBevelPoint = project(b1);
    m_lingualBevelPoint = project(b2);
    m_facialCuspPoint = project(f);
    m_facialCuspCentre = Point3(m_facialCuspPoint + Point3(0.0, r1, 0.0));
    m_facialCuspCircle = Circle(m_facialCuspCentre, r1);

    const Vector3 poi(m_poiDirection[0], m_poiDirection[1], m_poiDirection[2]);
    const double draft = abutmentParameters.getPoiDraft();
    auto fitToPoi = [&]
    {
        const Vector3 q = inclineFromZ(poi, -draft);
        // Turns the inclined insertion direction into the profile plane, with u = -z and the
        // ordinate from y.
        return refitCingulum(Vector3(-q.z, q.y, 0.0));
    };
    auto contactDown = [this]
    {
        const Vector3 t = m_facialCuspArc.getTangentAt(1.0);
        // The tangent at the end of the cusp arc in space, with the opposite sign to what toSpace
        // gives.
        return Vector3(0.0, -t.y, t.x);
    };

    // The second fit runs only if the first finds no solution.
    bool ok = fitOneCuspArcs() || fitToPoi();
    if (ok)
    {
        const Vector3 w = contactDown().getNormalized();
        const Vector3 n = Vector3(1.0, 0.0, 0.0).cross(w);
        double value = 0.0;
        if (turnAndTest(poi, n, -draft, value))
            ok = fitToPoi();
    }
    // Checked last, because the refit above may have changed the contact. A negative z leads to
    // one more fit, with the arcs meeting along a vertical tangent.
    if (ok && contactDown().z < 0.0)
        ok = refitCingulum(Vector3(0.0, 1.0, 0.0));
    if (!ok)
    {
        failCusp("cannot compute cusp", "-increase lingual bevel height, -decrease cusp height");
        return false;
    }
    // Three running totals for the outer line and the two arcs, matching the one-cusp list in
    // pointAtLength.
    m_breakpoints = {m_facialOuterSegment.length()};
    m_breakpoints.push_back(m_breakpoints.back() + m_facialCuspArc.getLength());
    m_breakpoints.push_back(m_breakpoints.back() + m_thirdArc.getLength());
    m_totalLength = m_breakpoints.back();
    return true;
}

} // namespace KTV
