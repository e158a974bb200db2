/*
 * Builds a planar curve from the implant interface to the margin and answers questions about it.
 * compute turns the margin point into profile coordinates. buildProfile then lays out nineteen
 * points and nine radii, computeArcPoints places the last arc, filletCorner rewrites the points
 * round the emergence start, and buildCurve joins the surviving segments. The curve and its piece
 * list are the state the getters share, so they mean something only after compute has run. Pieces
 * are found by segment number, because zero-length segments leave no piece.
 */
#include "design/models/EmergenceProfile.h"

#include "data/records/Preference.h"
#include "design/models/BaseSurface.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/curves/CircularArc.h"
#include "geometry/curves/ConicArc.h"
#include "geometry/nurbs/NurbsArc.h"
#include "geometry/nurbs/NurbsLine.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kLargestFloat = 3.4028234663852886e38;
constexpr double kNoFilletMarker = 9999.0;

// Angle of the run from p to q, measured from the height axis toward the radius axis.
double runAngle(const Point3& p, const Point3& q)
{
    // The arguments are swapped against the usual atan2(y, x), so straight up is 0 and straight
    // outward is 90 degrees. From (3, 0) to (4, 1) the result is 45 degrees.
    return std::atan2(q.x - p.x, q.y - p.y);
}

double tangentAngle(const Vector3& t)
{
    // Same convention as runAngle. A zero tangent gives angle 0, the same as a vertical one.
    return std::atan2(t.x, t.y);
}

Point3 midpoint(const Point3& a, const Point3& b)
{
    return Point3((a + b) * 0.5);
}

bool isTraceOn()
{
    return penaltyDumpEnabled.load(std::memory_order_relaxed);
}

double degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// The value form of a lookup that reports 0 found or -1 missing.
template <class T, class Lookup> T withoutStatus(Lookup lookup)
{
    // The status is dropped, so on a miss the caller sees whatever the lookup left in out, with
    // nothing to tell it from a real result.
    T out;
    lookup(out);
    return out;
}

// The point at the start of the segment's first piece, local or in model coordinates; -1 with out
// unchanged when the profile has no such piece.
int pointAtPieceStart(const EmergenceProfile& profile, int segment, bool world, Point3& out)
{
    const std::optional<ProfilePiece> piece = profile.findPiece(segment);
    if (!piece)
        return -1;
    out = world ? profile.getWorldPoint(piece->t0) : profile.getLocalPoint(piece->t0);
    return 0;
}

// One logger for the class: a recompute builds dozens of profiles.
const std::shared_ptr<Logger>& classLogger()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::shared_ptr<Logger> logger = std::make_shared<Logger>("morvane.models.emergenceprofile");
    return logger;
}

} // namespace

// Only stores the parameters. The curve and the piece list stay empty until compute, and
// angleTolerance stays 0 unless the caller sets it first.
EmergenceProfile::EmergenceProfile(double capAngle_, double startRadius_, double reservedValue1_,
                                   double reservedAngle_, double emergenceStartRadius_,
                                   double emergenceStartHeight_, double transitionRadius_,
                                   double transitionHeight_, double filletRadius_, double reservedValue2_,
                                   double reservedValue3_, double startHeightRatio_, double startAngleHeight_,
                                   bool angleDriven_, bool reservedFlag_, double minFilletRadius_,
                                   double minReflexFilletRadius_, Preference* preference_)
    : startAngleHeight(startAngleHeight_), startRadius(startRadius_), capAngle(capAngle_),
      reservedFlag(reservedFlag_), minFilletRadius(minFilletRadius_),
      minReflexFilletRadius(minReflexFilletRadius_), preference(preference_), reservedValue1(reservedValue1_),
      reservedAngle(reservedAngle_), emergenceStartRadius(emergenceStartRadius_),
      emergenceStartHeight(emergenceStartHeight_), transitionRadius(transitionRadius_),
      transitionHeight(transitionHeight_), filletRadius(filletRadius_), reservedValue2(reservedValue2_),
      reservedValue3(reservedValue3_), startHeightRatio(startHeightRatio_), keyPoints(8, Point3()),
      angleDriven(angleDriven_), m_logger(classLogger())
{
}

EmergenceProfile::~EmergenceProfile() = default;

void EmergenceProfile::profileAtHeight(BaseSurface& surface, std::vector<double>& widths,
                                       std::vector<double>& heights, bool fromModelFrame)
{
    surface.update();
    surface.getQuarterStartDims(widths, heights, fromModelFrame);
}

int EmergenceProfile::compute(double leadInRadius, double leadInHeight, double outerRadius,
                              double totalHeight, double sharpness, double cornerDistance,
                              double emergenceAngle, const Point3& marginPoint, const Vector3& direction,
                              double coneLimit, bool computePenalties_, bool penalizeFillet,
                              const Transformer& placement, const Point3* startPoint,
                              const Point3* limitPoint)
{
    // The first axis is the margin point's horizontal direction from the y axis, so the profile
    // plane contains the margin and local x is the distance from the axis. This must come before
    // the conversions below, which use the frame.
    frame.setAxes(Vector3(marginPoint.x, 0.0, marginPoint.z), Vector3(0.0, -1.0, 0.0));
    const Point3 p = frame.toLocalPoint(marginPoint);
    const Vector3 d = frame.toLocalVector(direction);
    // The direction turned by a quarter turn within the profile plane, flipped where needed so
    // that it never points down. A direction of (-1, 0) first gives (0, -1) and is then flipped to
    // (0, 1). computeArcPoints takes its tilt from the height axis.
    Vector3 normal(-d.y, d.x, 0.0);
    if (d.x < 0.0)
        normal = -normal;

    const Point3 start = startPoint ? *startPoint : Point3();
    const Point3 limit = limitPoint ? *limitPoint : Point3();
    // These points carry their height in z, whereas profile points carry it in y.
    limitPointRadius = limit.x;
    limitPointHeight = limit.z;

    int status =
        buildProfile(leadInRadius, leadInHeight, outerRadius, totalHeight, sharpness, cornerDistance,
                     emergenceAngle, p, &start, &limit, normal, coneLimit, computePenalties_, penalizeFillet);

    if (Config::getBool("Model", "ApplyMarginLimitCheck"))
    {
        // Both radii are horizontal distances from the y axis. They must be taken in the same
        // coordinates, so the block below converts both or neither.
        double marginRadius = std::hypot(marginPoint.x, marginPoint.z);
        double limitRadius = limitPoint ? limit.x : outerRadius;
        if (!Config::getBool("Model", "MarginLimitCheckInBase") && !isIdentity(placement, 1e-6))
        {
            // A copy, because invert works in place and the caller's placement is const.
            Transformer inverse = placement;
            inverse.invert();
            const XForm toPlacement(inverse);
            const Point3 m = toPlacement.transformPoint(marginPoint);
            // The limit is known only in profile coordinates, so it goes through the frame into
            // model coordinates before the inverse placement is applied.
            const Point3 l =
                toPlacement.transformPoint(frame.toWorldPoint(Point3(limitRadius, limit.z, 0.0)));
            marginRadius = std::hypot(m.x, m.z);
            limitRadius = std::hypot(l.x, l.z);
        }
        // Positive when the margin is less than 0.005 outside the limit: limit 2.0 and margin
        // 2.003 give an excess of 0.002. The excess is stored whatever the status, but 21 replaces
        // only status 0, so 20, 22 and 25 from buildProfile are kept.
        marginLimitExcess = (limitRadius + 0.005) - marginRadius;
        if (status == 0 && limitRadius + 0.005 > marginRadius)
            status = 21;
    }
    return status;
}

int EmergenceProfile::buildProfile(double leadInRadius, double leadInHeight, double outerRadius,
                                   double totalHeight, double sharpness, double cornerDistance,
                                   double emergenceAngle, const Point3& marginPoint, const Point3* startPoint,
                                   const Point3* limitPoint, const Vector3& normal, double coneLimit,
                                   bool computePenalties_, bool penalizeFillet)
{
    const Point3& p = marginPoint;
    // Segment i uses points 2i, 2i+1 and 2i+2 and radius i, so neighbouring segments share an end
    // point. Changing an even point moves two segments.
    std::vector<double> radii(9, 0.0);
    std::vector<Point3> points(19, Point3());

    double hs = startPoint->z;
    const double hL = limitPoint->z;
    // The emergence start may climb only a share startHeightRatio of the way from base to the
    // margin. With totalHeight 1, limit height 0.5, margin height 4 and ratio 0.5, base is 1 and
    // hMax is 2.5, so a start at 3 is lowered to 2.5.
    const double base = hL - totalHeight > 1e-6 ? hL : totalHeight;
    const double hMax = base + (p.y - base) * startHeightRatio;
    // If the margin lies below base, hMax can fall under totalHeight. The max then stops the
    // lowering at totalHeight.
    if (hs > hMax)
        hs = std::max(totalHeight, hMax);
    // Keeps the limit point from rising above the emergence start, so the run from k3 to k4 never
    // goes down.
    const double hK = std::min(hs, hL);

    double rL = limitPoint->x;
    double rs = startPoint->x;
    // Without a transition height the limit point takes outerRadius, which makes the run from k2
    // to k3 vertical. Likewise the next test puts k4 straight above k3. The order matters, since
    // rs copies the rL settled here.
    if (!(transitionHeight > 1e-6))
        rL = outerRadius;
    if (!(emergenceStartHeight > 1e-6))
        rs = rL;

    const Point3 k0(startRadius, 0.0, 0.0);
    const Point3 k1(leadInRadius, leadInHeight, 0.0);
    const Point3 k2(outerRadius, totalHeight, 0.0);
    const Point3 k3(rL, hK, 0.0);
    const Point3 k4(rs, hs, 0.0);

    if (isTraceOn())
    {
        std::ostringstream text;
        text << "xe=" << rs << ",ye=" << hs << ",point=" << p << ",delta=" << sharpness
             << ",angle=" << emergenceAngle << ",coneLimit=" << coneLimit << ",epsStPnt=" << k4
             << ",axis=" << normal;
        m_logger->debug(text.str());
    }

    Point3 arcEnd = p;
    // Here the arc ends short of the margin, and segment 8 covers the rest as a straight line at
    // the emergence angle. The distance is capped at about a third of the height left: with the
    // margin at 4 and the start at 2.5, a cornerDistance of 1 becomes 0.4995. Otherwise the arc
    // aims at the margin itself.
    if (angleDriven)
    {
        const double a = emergenceAngle * kPi / 180.0;
        cornerDistance = std::min(cornerDistance, std::fabs(p.y - hs) * 0.333);
        arcEnd = Point3(p.x - std::sin(a) * cornerDistance, p.y - std::cos(a) * cornerDistance, p.z);
    }

    Point3 arcStart, arcCorner, arcEndOut;
    double profileAngle = 0.0, profileAngle2 = 0.0;
    int status = computeArcPoints(arcEnd, sharpness, cornerDistance, emergenceAngle, coneLimit, k4, normal,
                                  arcStart, arcCorner, arcEndOut, profileAngle, profileAngle2);

    if (isTraceOn())
    {
        std::ostringstream text;
        text << "arcStPnt=" << arcStart << ",arcMidPnt=" << arcCorner << ",arcEdPnt=" << arcEndOut;
        m_logger->debug(text.str());
    }

    points[0] = k0;
    points[2] = k1;
    points[4] = k2;
    // The repeated points give segments 3 and 5 zero length, so buildCurve drops them and segment
    // 4 is a plain line from k3 to k4. filletCorner overwrites points 6 to 12 when it rounds the
    // corner.
    points[6] = points[7] = points[8] = k3;
    points[10] = points[11] = points[12] = k4;
    points[14] = arcStart;
    points[15] = arcCorner;
    points[16] = arcEndOut;
    points[18] = Point3(p.x, p.y, 0.0);
    // Middle points of the straight segments. Points 7 and 11 sit in collapsed segments and point
    // 15 is the arc's corner, so they are left out. This must run before filletCorner, which
    // replaces point 9 by the corner itself.
    for (int i : {1, 3, 5, 9, 13, 17})
        points[i] = midpoint(points[i - 1], points[i + 1]);
    radii[7] = 1.0;

    Point3 cornerPoint;
    // Needs arcStart as the far end of the second leg, so computeArcPoints has to run first.
    const double deficit = filletCorner(k3, k4, arcStart, points, radii, cornerPoint);
    double filletValue = 0.0;
    if (deficit > 1e-6)
    {
        // The more serious 20 and 22 are kept. With a minimum of 0.5 and a built radius of 0.3 the
        // deficit is 0.2, filletValue is 0.21 and the penalty below is 21.
        if (status != 20 && status != 22)
            status = 25;
        filletValue = deficit + 0.01;
    }

    // Must follow filletCorner, which changes the points, and precede computePenalties, which
    // measures the control points of the finished curve.
    curve = buildCurve(points, radii);

    if (computePenalties_)
    {
        if (isTraceOn())
        {
            std::ostringstream text;
            text << "profile angle = " << profileAngle << ", cone angle = " << coneLimit * kPi / 180.0;
            m_logger->debug(text.str());
        }
        computePenalties(coneLimit * kPi / 180.0, profileAngle);
        if (penalizeFillet)
        {
            // computePenalties clears the list and adds two entries, so this one is always third
            // and has to be added after it.
            filletPenaltyValue = filletValue;
            penalties.push_back(100.0 * filletValue);
        }
    }

    keyPoints.assign(8, Point3());
    keyPoints[0] = points[0];
    keyPoints[1] = points[4];
    keyPoints[2] = points[8];
    // The middle of the k3-k4 run when no fillet was attempted, and the corner k4 itself
    // otherwise.
    keyPoints[3] = points[9];
    keyPoints[4] = points[10];
    keyPoints[5] = points[18];
    keyPoints[6] = cornerPoint.isZero() ? points[8] : cornerPoint;
    // The last entry is no point: its z carries the built fillet radius, with the marker for a
    // failed fillet turned into 0.
    keyPoints[7].z = std::fabs(radii[4] - kNoFilletMarker) < 1e-6 ? 0.0 : radii[4];
    return status;
}

double EmergenceProfile::filletCorner(const Point3& k3, const Point3& k4, const Point3& k5,
                                      std::vector<Point3>& points, std::vector<double>& radii,
                                      Point3& cornerPoint)
{
    double deficit = -kLargestFloat;
    cornerPoint = Point3();
    cornerDepth = 0.0;
    cornerDepthReflex = 0.0;
    const double r = filletRadius;
    // No rounding without a radius or without a rise from k3 to k4. The large negative deficit
    // then keeps buildProfile from setting status 25.
    if (!(std::fabs(r) > 1e-6 && k4.y - k3.y > 1e-6))
        return deficit;

    const double angle = Vector3(k4, k3).angleXY(Vector3(k4, k5));
    LineSegment first, second;
    CircularArc arc;
    // The KTV:: prefix is needed because the member of the same name hides the free function. At
    // least the minimum radius is asked for, but the result can be smaller, which is why the
    // deficits below compare against what was built.
    const double built =
        KTV::filletCorner(k3, k4, k5, std::max(minFilletRadius, r), &first, &arc, &second, nullptr);
    if (built < 1e-6)
    {
        // Nothing could be built: segment 3 becomes the whole line from k3 to k4, and segments 4
        // and 5 shrink to the point k4 and are dropped. cornerParameter then finds the corner at
        // the start of segment 6.
        filletShortfall = kLargestFloat;
        for (int i = 8; i <= 12; ++i)
            points[i] = k4;
        points[7] = midpoint(points[6], points[8]);
        radii[4] = kNoFilletMarker;
        cornerPoint = k4;
        return deficit;
    }

    // Measured against the requested radius, so it can be negative: a request of 0.3 raised to a
    // minimum of 0.5 and fully built gives -0.2.
    filletShortfall = r - built;
    const double depth = LineSegment(k3, k5).distance(k4);
    // A corner of more than 180 degrees has its own minimum radius and depth field. The other
    // depth keeps the 0 set above, so at most one of the two is nonzero.
    if (angle > 180.000001)
    {
        deficit = minReflexFilletRadius - built;
        cornerDepthReflex = depth;
    }
    else
    {
        deficit = minFilletRadius - built;
        cornerDepth = depth;
    }
    // Segment 3 now runs from k3 to the fillet, segment 4 is the arc with k4 as its corner, and
    // segment 5 runs on to k5. Point 12 then equals point 14, so segment 6 has no length and is
    // dropped.
    points[6] = k3;
    points[8] = first.getEndPoint();
    points[7] = midpoint(points[6], points[8]);
    points[9] = k4;
    points[10] = second.getStartPoint();
    points[12] = k5;
    points[11] = midpoint(points[10], points[12]);
    radii[4] = built;
    cornerPoint = arc.getCenter();
    return deficit;
}

NurbsCurve EmergenceProfile::buildCurve(const std::vector<Point3>& points, const std::vector<double>& radii)
{
    // Cleared before the size check, so a failed build leaves no pieces from an earlier curve.
    pieces.clear();
    if (points.size() < 19 || radii.size() < 9)
        return NurbsCurve();

    // What each segment is meant to be: 1 a line, 2 a circular arc, 3 a conic. An arc or conic
    // whose points lie in line is still built as a line, and its record says so.
    static const int kinds[9] = {1, 1, 1, 1, 2, 1, 1, 3, 1};
    std::vector<NurbsCurve> curves;
    std::vector<ProfilePiece> records;
    curves.reserve(9);
    records.reserve(9);
    for (int i = 0; i < 9; ++i)
    {
        const Point3& p0 = points[2 * i];
        const Point3& p1 = points[2 * i + 1];
        const Point3& p2 = points[2 * i + 2];
        const double r = radii[i];
        const Vector3 d1(p0, p1), d2(p1, p2);
        // For two legs in the same direction the dot product equals the product of the lengths; a
        // leg of zero length passes too. The tolerance is absolute, so very short legs count as
        // straight at any bend: two legs of 0.0005 at a right angle differ by only 2.5e-7.
        const bool straight = std::fabs(d1.dot(d2) - d1.length() * d2.length()) < 1e-6;
        const bool apart = p0.distance(p2) > 1e-6;
        int kind = 0;
        if (kinds[i] == 1 || straight)
        {
            // A skipped segment gets neither a curve nor a record. The two lists must stay in
            // step, because the parameter ranges are matched to them by position below.
            if (!apart)
                continue;
            curves.push_back(makeStraightPiece(p0, p1, p2));
            kind = (kinds[i] == 2 && std::fabs(r - kNoFilletMarker) < 1e-6) ? 4 : 1;
        }
        else if (kinds[i] == 2)
        {
            const CircularArc arc(LineSegment(p0, p1), LineSegment(p1, p2), r, nullptr);
            curves.push_back(NurbsArc(arc, 2));
            kind = 2;
        }
        else
        {
            curves.push_back(NurbsArc(ConicArc(p0, p1, p2, std::max(0.0, r)), 2));
            kind = 3;
        }
        ProfilePiece record;
        record.kind = static_cast<std::int16_t>(kind);
        record.segment = static_cast<std::int16_t>(i);
        records.push_back(record);
    }

    std::vector<double> ends;
    NurbsCurve joined(curves, &ends);
    // Each piece starts where the previous one ended: ends 0.2, 0.5 and 1 give the ranges 0 to
    // 0.2, 0.2 to 0.5 and 0.5 to 1. If the counts differ, the ranges keep their defaults.
    if (ends.size() == records.size())
    {
        for (std::size_t k = 0; k < records.size(); ++k)
        {
            records[k].t0 = k == 0 ? 0.0 : ends[k - 1];
            records[k].t1 = ends[k];
        }
    }
    pieces = records;
    return joined;
}

NurbsCurve EmergenceProfile::makeStraightPiece(const Point3& p0, const Point3& p1, const Point3& p2)
{
    // The middle point is kept only when it is clear of both ends; otherwise the line is built
    // from its ends and raised in degree.
    if (p0.distance(p1) > 1e-6 && p1.distance(p2) > 1e-6)
        return NurbsLine(2, PointVector(std::vector<Point3>{p0, p1, p2}));
    NurbsLine line(p0, p2);
    line.elevateDegree(2);
    return line;
}

void EmergenceProfile::computePenalties(double coneLimit, double profileAngle)
{
    penalties.clear();
    conePenalty = 0.0;
    profileAnglePenalty = 0.0;
    const double k = coneLimit;
    const double a = profileAngle;
    const double t = angleTolerance;

    // All angles here are radians, and only the stored penalties are in degrees. With k at 60
    // degrees and t at 2 the steep ramp starts at 55.5: 56 costs 50 and 57 costs 150. Beyond 57
    // the cost grows by 1 per degree, so 58 costs 151 and there is no jump between the branches.
    const double e = getMaxChordAngle();
    if (e > k - 1.5 * t)
        conePenalty = degrees(e - k + 1.5 * t) + 100.0 * degrees(0.75 * t);
    else if (e > k - 2.25 * t)
        conePenalty = 100.0 * degrees(e - k + 2.25 * t);
    penalties.push_back(conePenalty);

    // A floor in radians, so 0.1 is about 5.7 degrees. With other options, or without a
    // preference, only a negative angle counts as too small.
    double floor = 0.0;
    if (preference)
    {
        const int option = preference->getMarginWidthOption();
        if (option == 0 || option == 4)
            floor = 0.1;
    }
    // With the same 60 and 2 degrees, an angle of 58 costs 1. An angle of 0.05 rad under a floor
    // of 0.1 costs about 2.9.
    if (a > k - 1.5 * t)
        profileAnglePenalty = degrees(a - k + 1.5 * t);
    else if (floor > a)
        profileAnglePenalty = degrees(floor - a);
    penalties.push_back(profileAnglePenalty);
}

int EmergenceProfile::computeArcPoints(const Point3& arcEnd, double sharpness, double cornerDistance,
                                       double emergenceAngle, double coneLimit, const Point3& q,
                                       const Vector3& normal, Point3& arcStart, Point3& arcCorner,
                                       Point3& arcEndOut, double& profileAngle, double& profileAngle2)
{
    double s = emergenceAngle * kPi / 180.0;
    const double k = coneLimit * kPi / 180.0;
    const double cap = capAngle * kPi / 180.0;
    const double tol = angleTolerance;
    int status = 0;

    Point3 e = arcEnd;
    // Taken before the nudge below, so it describes the real distance. Short runs are not reported
    // as too sharp.
    const bool isLong = e.distance(q) > 0.075;
    // Coinciding ends have no direction. The nudge gives the run an angle of 45 degrees, and
    // arcEndOut reports the moved point.
    if (e.distance(q) < 1e-6)
        e = Point3(q.x + 0.005, q.y + 0.005, q.z);
    const double f = runAngle(q, e);
    const double h = std::atan2(normal.x, normal.y);
    // This is the smaller of f and 90 degrees - cap + h. With f 60, h 10 and cap 50 the limit is
    // 50; with cap 30 the second value is 70, so f stays.
    const double lim = cap > kPi / 2.0 - f + h ? kPi / 2.0 - cap + h : f;
    // Points on the straight run from q to e. Used as arc start and corner they lie in line with
    // e, so buildCurve makes a line of the last arc.
    const Point3 third1((2.0 * q + e) / 3.0);
    const Point3 third2((q + 2.0 * e) / 3.0);
    arcEndOut = e;

    // Moves the corner onto the run from q at the cone limit.
    auto coneCorrection = [&](Point3& m)
    {
        if (std::fabs(k - s) > 1e-6)
        {
            // Intersects the line from q at angle k with the line back from e at angle s, t being
            // the distance from e. For q (0, 0), e (1, 3), k 45 and s 0 degrees, t is 2 and the
            // corner lands on (1, 1). When k and s agree the lines are parallel and no
            // intersection exists, hence the fallback.
            const double t = (std::sin(k) * (e.y - q.y) + std::cos(k) * (q.x - e.x)) / std::sin(k - s);
            m = Point3(e.x - std::sin(s) * t, e.y - std::cos(s) * t, 0.0);
        }
        else
        {
            m = third2;
        }
        status = 22;
    };
    // The profile runs straight from q to the margin; the last piece is a short straight run.
    auto shortRun = [&]()
    {
        // Start and corner lie 0.02 and 0.01 before e on the run itself, so no bend remains and
        // the profile angle is that of the whole run.
        arcCorner = Point3(e.x - 0.01 * std::sin(f), e.y - 0.01 * std::cos(f), e.z);
        arcStart = Point3(e.x - 0.02 * std::sin(f), e.y - 0.02 * std::cos(f), e.z);
        if (f > k - tol)
            status = isLong ? 20 : 0;
        profileAngle = profileAngle2 = f;
        return status;
    };

    if (angleDriven)
    {
        double p = std::max(0.1, 0.4 * cornerDistance);
        // The wanted angle does not fit under the limit, so the cap angle replaces it and the leg
        // length is chosen again. With cornerDistance 1, a third of the run of 1.2 is used as it
        // is, 2 gives 1.25, and 0.5 leaves p at 0.4. Ends that nearly level out inward, or drop,
        // get the straight run.
        if (!(lim > s))
        {
            const bool straight = (q.x > e.x && std::fabs(e.y - q.y) < 0.15) || q.y > e.y;
            s = cap;
            const double third = e.distance(q) / 3.0;
            if (0.25 * cornerDistance > std::fabs(third - cornerDistance))
                p = third;
            else if (third > cornerDistance)
                p = 1.25 * cornerDistance;
            if (straight)
                return shortRun();
        }
        Point3 m(e.x - std::sin(s) * p, e.y - std::cos(s) * p, 0.0);
        // Keeps the corner above and outside the emergence start, so that the profile angle stays
        // between 0 and 90 degrees. It has to happen before the angle is taken.
        if (q.y > m.y)
            m.y = q.y + 0.005;
        if (q.x > m.x)
            m.x = q.x + 0.005;
        profileAngle = profileAngle2 = runAngle(q, m);
        // The correction moves only the corner. The profile angle keeps the value from before it,
        // so computePenalties still sees how far the limit was passed.
        if (profileAngle > k - tol)
            coneCorrection(m);
        const double d = m.distance(q);
        if (d > 0.007071)
        {
            // Puts the arc start p before the corner on the way to q, but never more than halfway.
            // With p 0.4 and d 2 the ratio is 0.2 and the distance 0.4; with d 0.5 the ratio stops
            // at 0.5 and the distance is 0.25.
            const double ratio = std::min(0.5, p / d);
            arcStart = Point3(ratio * q + (1.0 - ratio) * m);
            arcCorner = m;
        }
        else
        {
            arcStart = third1;
            arcCorner = third2;
        }
        return status;
    }

    if (!Config::getBool("Model", "MarginSharpControl"))
        return shortRun();

    s = std::min(s, lim);
    // Here sharpness is the distance from the corner back to the arc end, and below also from the
    // corner to the arc start.
    Point3 m(e.x - sharpness * std::sin(s), e.y - sharpness * std::cos(s), 0.0);
    profileAngle = profileAngle2 = runAngle(q, m);
    // The direct run from q to e is already at the limit, so moving the corner could not bring the
    // profile under it. The arc is laid on the run and the status tells the caller.
    if (f > k - tol && isLong)
    {
        arcStart = third1;
        arcCorner = third2;
        return 20;
    }
    if (profileAngle > k - tol)
        coneCorrection(m);
    const double d = m.distance(q);
    if (d > 1e-6)
    {
        const double ratio = std::min(0.5, sharpness / d);
        arcStart = Point3(ratio * q + (1.0 - ratio) * m);
        arcCorner = m;
    }
    else
    {
        arcStart = third1;
        arcCorner = third2;
    }
    return status;
}

Point3 EmergenceProfile::getLocalPoint(double t) const
{
    return curve.evaluate(t);
}

Vector3 EmergenceProfile::getLocalTangent(double t) const
{
    // An empty curve has no tangent; the zero vector makes the angle getters return 0.
    if (curve.getNumberOfControlPoints() == 0)
        return Vector3();
    return curve.getTangent(t);
}

Point3 EmergenceProfile::getLocalEndPoint() const
{
    return getLocalPoint(1.0);
}

Point3 EmergenceProfile::getWorldPoint(double t) const
{
    return frame.toWorldPoint(getLocalPoint(t));
}

Vector3 EmergenceProfile::getWorldTangent(double t) const
{
    return frame.toWorldVector(getLocalTangent(t));
}

NurbsCurve EmergenceProfile::getWorldCurve() const
{
    // A rational curve follows a frame change when its control points do. Weights and knots are
    // kept, so the parameters in the piece list hold for this curve too.
    std::vector<Point4> controlPoints = curve.getControlPoints();
    for (Point4& c : controlPoints)
    {
        const Point3 w = frame.toWorldPoint(Point3(c[0], c[1], c[2]));
        c = Point4(w.x, w.y, w.z, c[3]);
    }
    return NurbsCurve(curve.getDegree(), curve.getKnots(), controlPoints);
}

std::vector<Point3> EmergenceProfile::getKeyPoints(bool world) const
{
    std::vector<Point3> out = keyPoints;
    // The eighth entry is a radius stored in z, and moving it as a point would destroy it.
    if (world)
        for (std::size_t i = 0; i < out.size() && i < 7; ++i)
            out[i] = frame.toWorldPoint(out[i]);
    return out;
}

int EmergenceProfile::getArcStartPoint(Point3& out) const
{
    out = Point3();
    // In profile coordinates, unlike getCornerEndPoint, which answers in model coordinates.
    return pointAtPieceStart(*this, 7, false, out);
}

Point3 EmergenceProfile::getArcStartPoint() const
{
    return withoutStatus<Point3>([this](Point3& out) { return getArcStartPoint(out); });
}

int EmergenceProfile::getArcStartTangent(Vector3& out) const
{
    out = Vector3();
    const std::optional<ProfilePiece> piece = findPiece(7);
    // A start of -1 counts as having no usable parameter, so the tangent is not evaluated there.
    if (!piece || std::fabs(piece->t0 + 1.0) < 1e-6)
        return -1;
    out = getLocalTangent(piece->t0);
    return 0;
}

Vector3 EmergenceProfile::getArcStartTangent() const
{
    return withoutStatus<Vector3>([this](Vector3& out) { return getArcStartTangent(out); });
}

namespace
{

// The parameter of the corner fillet's point; false when the profile has none.
bool cornerParameter(const EmergenceProfile& profile, bool endOfCorner, double& t)
{
    if (const std::optional<ProfilePiece> corner = profile.findPiece(4))
    {
        // A straight segment 4 means no fillet was made, and the corner is then its end, k4. On an
        // arc the corner is the middle of the parameter range unless the end is asked for.
        t = (corner->kind == 1 || endOfCorner) ? corner->t1 : (corner->t0 + corner->t1) / 2.0;
        return true;
    }
    if (const std::optional<ProfilePiece> run = profile.findPiece(6))
    {
        t = run->t0;
        return true;
    }
    if (const std::optional<ProfilePiece> first = profile.findPiece(0))
    {
        t = first->t1;
        return true;
    }
    return false;
}

} // namespace

int EmergenceProfile::getCornerPoint(Point3& out, bool world) const
{
    double t = 0.0;
    if (!cornerParameter(*this, false, t))
    {
        out = Point3();
        return -1;
    }
    out = world ? getWorldPoint(t) : getLocalPoint(t);
    return 0;
}

Point3 EmergenceProfile::getCornerPoint(bool world) const
{
    return withoutStatus<Point3>([this, world](Point3& out) { return getCornerPoint(out, world); });
}

int EmergenceProfile::getCornerEndPoint(Point3& out) const
{
    double t = 0.0;
    if (!cornerParameter(*this, true, t))
    {
        out = Point3();
        return -1;
    }
    out = getWorldPoint(t);
    return 0;
}

Point3 EmergenceProfile::getCornerEndPoint() const
{
    return withoutStatus<Point3>([this](Point3& out) { return getCornerEndPoint(out); });
}

int EmergenceProfile::getArcEndPoint(Point3& out) const
{
    out = getLocalEndPoint();
    return pointAtPieceStart(*this, 8, true, out);
}

Point3 EmergenceProfile::getArcEndPoint() const
{
    return withoutStatus<Point3>([this](Point3& out) { return getArcEndPoint(out); });
}

int EmergenceProfile::getTransitionParameter(double& out) const
{
    // Prefers the start of the last arc and otherwise takes the middle of segment 6. On -1 out is
    // untouched, which getTransitionAngle relies on when it presets 0.
    if (const std::optional<ProfilePiece> arc = findPiece(7))
    {
        out = arc->t0;
        return 0;
    }
    if (const std::optional<ProfilePiece> run = findPiece(6))
    {
        out = (run->t0 + run->t1) / 2.0;
        return 0;
    }
    return -1;
}

double EmergenceProfile::getTransitionAngle() const
{
    double t = 0.0;
    getTransitionParameter(t);
    return tangentAngle(getLocalTangent(t));
}

bool EmergenceProfile::isTransitionDegenerate() const
{
    const std::optional<ProfilePiece> run = findPiece(6);
    // Also true once a fillet is built, because segment 5 then covers the run and segment 6 is
    // dropped.
    return !run || std::fabs(run->t1 - run->t0) <= 1e-6;
}

double EmergenceProfile::getStartAngle() const
{
    const std::optional<ProfilePiece> first = findPiece(0);
    const double u = first ? first->t1 : -1.0;
    // When the first segment ends above startAngleHeight, the angle is taken at the interface.
    // Otherwise it is taken at twice that segment's end parameter, so an end at 0.1 is read at
    // 0.2, past the segment.
    if (getLocalPoint(u).y > startAngleHeight)
        return tangentAngle(getLocalTangent(0.0));
    return tangentAngle(getLocalTangent(2.0 * u));
}

double EmergenceProfile::getMaxChordAngle() const
{
    const std::vector<Point4>& controlPoints = curve.controlPoints();
    double best = 0.0;
    for (std::size_t i = 1; i < controlPoints.size(); ++i)
    {
        const double dr = controlPoints[i][0] - controlPoints[i - 1][0];
        const double dh = controlPoints[i][1] - controlPoints[i - 1][1];
        const double dz = controlPoints[i][2] - controlPoints[i - 1][2];
        // Short chords are skipped so that tiny pieces, such as the 0.01 steps of the straight run
        // in computeArcPoints, cannot decide the result. Chords leaning inward are negative and
        // never beat the starting 0.
        if (std::sqrt(dr * dr + dh * dh + dz * dz) > 0.075)
            best = std::max(best, std::atan2(dr, dh));
    }
    return best;
}

double EmergenceProfile::getLimitPointHeight() const
{
    return limitPointHeight;
}

void EmergenceProfile::getCurvatureExtremes(double& concave, double& convex) const
{
    // Conic and circular spans have one curvature extreme: a few scanned parameters bracket it and
    // the refinement does the rest.
    constexpr int kScanCount = 5;
    concave = 0.0;
    convex = 0.0;
    for (const ProfilePiece& piece : pieces)
    {
        // Segments 0 and 1 are the lead-in; kinds 1 and 4 are straight.
        if (piece.segment < 2 || (piece.kind != 2 && piece.kind != 3) || !(piece.t1 > piece.t0))
            continue;
        // The profile runs from the interface to the margin in the (radius, height) plane: a
        // counter-clockwise turn bends towards the axis.
        double clockwise = 0.0, counterClockwise = 0.0;
        detail::curvatureExtremes(curve, piece.t0, piece.t1, kScanCount, clockwise, counterClockwise);
        concave = std::max(concave, clockwise);
        convex = std::max(convex, counterClockwise);
    }
}

std::optional<ProfilePiece> EmergenceProfile::findPiece(int segment) const
{
    // The prefix selects the free function; without it the name would find only this member.
    return KTV::findPiece(pieces, segment);
}

CoordinateFrame EmergenceProfile::getFrame() const
{
    return frame;
}

std::vector<ProfilePiece> EmergenceProfile::getPieces() const
{
    return pieces;
}

std::optional<ProfilePiece> findPiece(const std::vector<ProfilePiece>& pieces, int segment)
{
    // A list from buildCurve holds each segment at most once, so the first match is the only one.
    // The result is a copy that stays valid when the list changes.
    for (const ProfilePiece& piece : pieces)
        if (piece.segment == segment)
            return piece;
    return std::nullopt;
}

double detail::planarCurvature(const NurbsCurve& curve, double t)
{
    Point3 point;
    Vector3 d1, d2;
    curve.evaluateWithDerivatives(t, point, &d1, &d2, nullptr, false, false);
    // Dividing by the cube of a vanishing speed would give infinity or NaN. For a circle of radius
    // 2 at unit angular speed the formula gives 4 / 8 = 0.5.
    const double speed = std::hypot(d1.x, d1.y);
    if (!(speed > 1e-12))
        return 0.0;
    return (d1.x * d2.y - d1.y * d2.x) / (speed * speed * speed);
}

void detail::curvatureExtremes(const NurbsCurve& curve, double t0, double t1, int scanCount,
                               double& clockwise, double& counterClockwise)
{
    clockwise = 0.0;
    counterClockwise = 0.0;
    if (!(t1 > t0) || curve.getNumberOfKnots() == 0)
        return;
    // The range is split at each distinct inner knot, since derivatives may jump where pieces
    // meet. The comparison with the last cut drops repeated knots and relies on the knots being in
    // ascending order.
    std::vector<double> cuts{t0};
    for (double knot : curve.knots())
        if (knot > cuts.back() + 1e-12 && knot < t1 - 1e-12)
            cuts.push_back(knot);
    cuts.push_back(t1);

    // Three at least: a curve with one extreme in the span cannot take one value at three points.
    const std::size_t n = static_cast<std::size_t>(std::max(3, scanCount));
    std::vector<double> ts(n), values(n);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
    {
        // Inside the span, where the derivatives are the span's own.
        const double inset = 1e-9 * (cuts[k + 1] - cuts[k]);
        const double a = cuts[k] + inset, b = cuts[k + 1] - inset;
        for (std::size_t i = 0; i < n; ++i)
        {
            ts[i] = a + (b - a) * double(i) / double(n - 1);
            values[i] = planarCurvature(curve, ts[i]);
        }
        // The sign turns the search for the strongest clockwise bend into a search for a maximum,
        // so one loop serves both directions.
        for (const double sign : {-1.0, 1.0})
        {
            std::size_t best = 0;
            for (std::size_t i = 1; i < n; ++i)
                if (sign * values[i] > sign * values[best])
                    best = i;
            double extreme = sign * values[best];
            // No scanned point turns this way, so the output for this direction is left alone.
            if (!(extreme > 0.0))
                continue;
            double least = extreme;
            for (double v : values)
                least = std::min(least, sign * v);
            // A circle's curvature is the same everywhere; anything else is refined between the
            // scanned neighbours of its largest value.
            if (extreme - least > 1e-9 * extreme)
            {
                const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
                // The bracket reaches one scanned point to each side and is cut off at the span's
                // ends. With five points and the largest at index 2 it runs from index 1 to 3; at
                // index 0 it runs from 0 to 1.
                double lo = ts[best == 0 ? 0 : best - 1], hi = ts[std::min(best + 1, n - 1)];
                double c = hi - ratio * (hi - lo), d = lo + ratio * (hi - lo);
                double fc = sign * planarCurvature(curve, c), fd = sign * planarCurvature(curve, d);
                while (hi - lo > 1e-8 * (b - a))
                {
                    // The larger inner value shows which end can be given up. The golden ratio
                    // places the surviving inner point exactly where the smaller bracket needs
                    // one, so each step costs a single new evaluation.
                    if (fc > fd)
                    {
                        hi = d;
                        d = c;
                        fd = fc;
                        c = hi - ratio * (hi - lo);
                        fc = sign * planarCurvature(curve, c);
                    }
                    else
                    {
                        lo = c;
                        c = d;
                        fc = fd;
                        d = lo + ratio * (hi - lo);
                        fd = sign * planarCurvature(curve, d);
                    }
                }
                // The scanned value stays in the comparison, so refining can never lower the
                // result.
                extreme = std::max({extreme, fc, fd});
            }
            double& out = sign < 0.0 ? clockwise : counterClockwise;
            // Keeps the largest value over the spans handled so far; it is a magnitude for either
            // direction.
            out = std::max(out, extreme);
        }
    }
}

} // namespace KTV
