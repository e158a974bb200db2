/*
 * Derives the geometry of an abutment core from the margin loop, the abutment parameters and the
 * insertion direction. recompute runs its stages in a fixed order, core margin, shoulder, top,
 * rounding contour, then curves and blends, because each stage reads the lists left by the ones
 * before it. The contours become closed curves paired with maps from polar angle to parameter, so
 * computeBlend can find the points of different contours that lie in the same direction. The query
 * methods take the update mutex, refresh the core and then read the shared lists, while helpers
 * such as computeBlend expect the lock to be held already. previousAngle is carried from one
 * computeBlend call to the next, so the order of calls matters. A failed computation sets the
 * violation texts and clears valid.
 */
#include "design/models/AbutmentCore.h"

#include "design/models/CoreProfile.h"
#include "design/models/DraftDirections.h"
#include "design/models/Margin.h"
#include "design/models/POITaper.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/curves/Polygon.h"
#include "geometry/curves/PolylineProcessing.h"
#include "geometry/nurbs/CurveSideOfPlane.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Logger.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

const char* const kClassName = "AbutmentCore";
const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;
// Lies far below anything atan2 returns (-10 pi), so a first sample passes the "greater than last"
// test and is not mistaken for one that has just crossed pi.
const double kNoAngle = -31.41592653589793;

// Closed degree-2 curve through the loop (its first point appended).
std::unique_ptr<NurbsCurve> closedCurve(std::vector<Point3> points)
{
    // An empty loop gives a null curve; buildCurves then leaves the matching map null, and
    // computeBlend tests for both.
    if (points.empty())
        return nullptr;
    // The list is taken by value, so closing it here leaves the caller's contour open, with one
    // entry per margin point.
    points.push_back(points.front());
    return std::make_unique<InterpolatedCurve>(2, PointVector(points), true, nullptr, nullptr);
}

// a moved by a full turn into the map's angle range.
double wrapIntoMap(const CubicSpline& map, double a)
{
    // Only one turn is added or taken off. With a map running from 0.1 to 6.38, an angle of 0.05
    // becomes about 6.33, which the map covers.
    const std::vector<double>& angles = map.getX();
    if (angles.empty())
        return a;
    if (a < angles.front())
        return a + kTwoPi;
    if (a > angles.back())
        return a - kTwoPi;
    return a;
}

Point3 pointAtAngle(const NurbsCurve& curve, const CubicSpline& map, double a)
{
    return curve.evaluate(map.getValue(wrapIntoMap(map, a)));
}

// Point where the segment p -> q crosses the plane running along its normal.
bool crossesAlongNormal(const Plane4& plane, const Vector3& normal, const Point3& p, const Point3& q,
                        Point3& out)
{
    // A closed loop meets a plane across it on two opposite sides. The sign of the dot product
    // keeps the crossing where the segment runs the same way as the normal and rejects the one on
    // the far side.
    return Vector3(p, q).dot(normal) > 0.0 && plane.intersectSegment(p, q, out);
}

// The blend radius widened for a corner seen at theta degrees from the normal plane.
double profileRadius(double blendRadius, const Vector3& toCrossing, const Vector3& toCorner)
{
    // angle() is in degrees, hence the conversion. A corner seen 60 degrees off the normal plane
    // has a cosine of 0.5, so a blend radius of 1.0 is passed on as 2.0. The zero test avoids
    // dividing by an exact zero.
    const double c = std::cos(toCrossing.angle(toCorner) * kPi / 180.0);
    return c == 0.0 ? blendRadius : blendRadius / c;
}

XForm inverted(const XForm& m)
{
    // The inversion works on a Transformer copy, so m itself stays as it was.
    Transformer t;
    m.toTransformer(t);
    t.invert();
    return XForm(t);
}

double horizontalRadius(const Point3& p)
{
    return std::sqrt(p.x * p.x + p.z * p.z);
}

} // namespace

AbutmentCore::AbutmentCore(int kind)
    : ModelBase(kind), m_logger(std::make_shared<Logger>("morvane.models.abutmentcore"))
{
}

// Defined here because the header only forward-declares NurbsCurve and CubicSpline, and the
// unique_ptr members need the complete types to delete them.
AbutmentCore::~AbutmentCore() = default;

int AbutmentCore::update()
{
    // A std::mutex cannot be locked twice by one thread, so code that already holds it must call
    // refreshUnlocked and not update() or one of the locking queries.
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    return 0;
}

void AbutmentCore::refreshUnlocked()
{
    // recompute dereferences margin without testing it, so this check has to come before the
    // update. Without a margin the lists keep what they held.
    if (margin)
        updateUnlocked(*m_logger, kClassName);
}

bool AbutmentCore::needsUpdate()
{
    return resolutionChanged || needsUpdateBesidesResolution();
}

bool AbutmentCore::needsUpdateBesidesResolution()
{
    // The margin test comes first in its pair, so a core without a margin can still be asked
    // whether it is out of date.
    return abutmentParameters.isCoreChanged() || dirty ||
           (margin && margin->changedSince(marginParameters)) || transformChanged();
}

int AbutmentCore::setResolution(int n)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // The raised value is also what the caller gets back: a request for 2 stores and returns 4.
    // The floor leaves at least one blend for each quarter of the loop.
    if (n < 4)
    {
        m_logger->warn("AbutmentCore::setResolution: resolution " + std::to_string(n) + " raised to 4");
        n = 4;
    }
    // Setting the same resolution again does not trigger a rebuild.
    if (n != resolution)
    {
        resolution = n;
        resolutionChanged = true;
    }
    return n;
}

void AbutmentCore::setPoiDirection(double x, double y, double z)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // The comparison is with the stored direction, not with the last one asked for, so many tiny
    // moves still register once their sum exceeds 1e-6 in one component.
    if (std::fabs(x - poiDirection[0]) > 1e-6 || std::fabs(y - poiDirection[1]) > 1e-6 ||
        std::fabs(z - poiDirection[2]) > 1e-6)
    {
        poiDirection[0] = x;
        poiDirection[1] = y;
        poiDirection[2] = z;
        dirty = true;
    }
}

bool AbutmentCore::computeBlendAtAngle(double angle, int count, std::vector<Point3>& profile,
                                       Point3& transitionPoint)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    profile.clear();
    if (!coreMarginAngleMap)
        return false;
    // Turns the angle into a parameter of the core margin curve, after which the query follows the
    // same path as computeBlendAtParameter.
    const double t = coreMarginAngleMap->getValue(wrapIntoMap(*coreMarginAngleMap, angle));
    Point3 shoulderCurvePoint;
    return computeBlend(t, count, profile, transitionPoint, shoulderCurvePoint);
}

bool AbutmentCore::computeBlendAtParameter(double t, int count, std::vector<Point3>& profile,
                                           Point3& transitionPoint)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    Point3 shoulderCurvePoint;
    // count sets only how finely shoulderCrossing searches. The number of profile points comes
    // from profileSampleCount, plus one for the top.
    return computeBlend(t, count, profile, transitionPoint, shoulderCurvePoint);
}

bool AbutmentCore::computeBlendAtMarginIndex(int index, std::vector<Point3>& profile)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    profile.clear();
    const int m = static_cast<int>(shoulderPoints.size());
    const int n = static_cast<int>(coreMarginPoints.size());
    const std::vector<Point3>& top = useUnscaledTop() ? unscaledTopContour : topContour;
    // The four lists are matched by index, so a difference in length means there is no valid
    // partner for the margin point. The profile is left empty and no violation is set.
    if (index < 0 || index >= n || m != n || static_cast<int>(roundingContour.size()) != n ||
        static_cast<int>(top.size()) != n)
        return false;

    auto at = [](const std::vector<Point3>& list, int i)
    {
        const int size = static_cast<int>(list.size());
        // Wraps in both directions, since % keeps the sign in C++: with 40 points, index -1 gives
        // (-1 + 40) % 40 = 39.
        return list[static_cast<std::size_t>(((i % size) + size) % size)];
    };
    const Point3 p = at(coreMarginPoints, index);
    const Point3 s = at(shoulderPoints, index);
    const Point3 r = at(roundingContour, index);
    const Point3 t = at(top, index);

    // The chord between the two neighbours serves as the margin direction at p, and the plane
    // across it is where the blend is measured.
    const Vector3 normal(at(coreMarginPoints, index - 1), at(coreMarginPoints, index + 1));
    const Plane4 plane(normal, p);
    Point3 crossing(0.0, 0.0, 0.0);
    // Starting at -1 takes in the closing segment from the last point to the first. Up to m - 2
    // that makes m segments, each visited once.
    for (int j = -1; j <= m - 2; ++j)
        if (crossesAlongNormal(plane, normal, at(shoulderPoints, j), at(shoulderPoints, j + 1), crossing))
            break;

    // When the shoulder point falls on the margin point there is no direction to measure an angle
    // from, so the plain blend radius is used.
    const double radius =
        p.distance(s) > 1e-6 ? profileRadius(blendRadius, Vector3(p, crossing), Vector3(p, s)) : blendRadius;
    // This query honours allowZeroShoulder, whereas computeBlend passes false.
    CoreProfile coreProfile(p, s, r, radius, allowZeroShoulder);
    const bool ok = coreProfile.sample(profileSampleCount, profile, chamferMargin);
    if (!ok)
        blendFailed(p);
    // The top point is appended even when sampling failed, so the return value, not the profile
    // size, tells whether the blend is usable.
    profile.push_back(t);
    return ok;
}

bool AbutmentCore::isComplete()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    // buildBlends adds no transition point for a blend that fails, so a single failure leaves the
    // count below resolution.
    return static_cast<int>(transitionPoints.size()) == resolution;
}

double AbutmentCore::getMaxTransitionHeight()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    // The core extends towards negative y, so -y is the height. Starting from zero means an empty
    // list, or points at or above the origin plane, give 0.
    double height = 0.0;
    for (const Point3& p : transitionPoints)
        height = std::max(height, -p.y);
    return height;
}

int AbutmentCore::getBlendPointMatrix(PointMatrix& m)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    // The extra column holds the top point that computeBlend appends: 20 samples give 21 columns.
    const unsigned cols = static_cast<unsigned>(profileSampleCount + 1);
    m.resize(static_cast<unsigned>(blendProfiles.size()), cols);
    for (std::size_t k = 0; k < blendProfiles.size(); ++k)
        for (unsigned c = 0; c < cols && c < blendProfiles[k].size(); ++c)
            m.getPoint(static_cast<unsigned>(k), c) = blendProfiles[k][c];
    return 1;
}

void AbutmentCore::getContours(std::vector<Point3>& shoulder, std::vector<Point3>& rounding,
                               std::vector<Point3>& top)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    shoulder = shoulderPoints;
    rounding = roundingContour;
    top = topContour;
}

void AbutmentCore::getBlendRings(std::vector<Point3>& start, std::vector<Point3>& shoulder,
                                 std::vector<Point3>& transition)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    start = blendStartPoints;
    shoulder = shoulderCurvePoints;
    transition = transitionPoints;
}

bool AbutmentCore::checkMarginUndercut(int samples, bool collectAll, std::vector<double>& values)
{
    // With collectAll, values receives one entry per sample, 0.0 where there is no undercut.
    // Without it the method returns at the first hit and values stays empty.
    values.clear();
    std::lock_guard<std::mutex> lock(updateMutex());
    refreshUnlocked();
    const int n = static_cast<int>(coreMarginPoints.size());
    if (samples < 1 || n == 0 || static_cast<int>(shoulderPoints.size()) != n)
        return false;
    auto at = [this, n](int i) { return coreMarginPoints[static_cast<std::size_t>(((i % n) + n) % n)]; };
    const double step = static_cast<double>(n) / samples;
    const double draft = abutmentParameters.getPoiDraft();
    const Vector3 poi(poiDirection[0], poiDirection[1], poiDirection[2]);
    bool found = false;
    for (int j = 0; j < samples; ++j)
    {
        // Spreads the samples over the loop by rounding down. With 100 points and 8 samples the
        // step is 12.5, which picks points 0, 12, 25, 37 and so on; more samples than points
        // repeats some.
        const int e = static_cast<int>(std::floor(j * step)) % n;
        const Point3 p = at(e);
        const Vector3 tangent = Vector3(at(e - 1), at(e + 1)).getNormalized();
        const Vector3 radial = Vector3(p, shoulderPoints[static_cast<std::size_t>(e)]).getNormalized();
        const Vector3 normal = tangent.cross(radial);
        // The sense of the turn depends on which side of x = 0 the point lies and whether the
        // margin rises or falls there. It is positive for a falling margin at x >= 0 or a rising
        // one at x < 0.
        const double sign = (p.x >= 0.0 && tangent.y < 0.0) || (p.x < 0.0 && tangent.y > 0.0) ? 1.0 : -1.0;
        double value = 0.0;
        if (turnAndTest(poi, normal, sign * 0.6 * draft, value))
        {
            // Only the first undercut is reported as the violation; later ones just add their
            // values.
            if (!found)
            {
                setViolationPoint(p);
                setViolationText("margin undercut in POI direction");
                setActionText("adjust papilla location, or POI");
                valid = false;
            }
            found = true;
            if (!collectAll)
                return true;
            values.push_back(value);
        }
        else if (collectAll)
        {
            values.push_back(0.0);
        }
    }
    return found;
}

void AbutmentCore::buildCurves(int k)
{
    const bool bevelled = hasBevel();
    // The bevel curve runs through the margin as it was before the bevel offset, while
    // coreMarginCurve runs through the offset points.
    bevelCurve = bevelled ? closedCurve(marginPoints) : nullptr;
    auto withMap = [this, k](const std::vector<Point3>& points, std::unique_ptr<NurbsCurve>& curve,
                             std::unique_ptr<CubicSpline>& map)
    {
        curve = closedCurve(points);
        map = curve ? buildAngleMap(*curve, k) : nullptr;
    };
    withMap(coreMarginPoints, coreMarginCurve, coreMarginAngleMap);
    withMap(shoulderPoints, shoulderCurve, shoulderAngleMap);
    withMap(roundingContour, roundingCurve, roundingAngleMap);
    withMap(topContour, topCurve, topAngleMap);
    // Dropped first so that turning the smooth top off does not leave a curve from an earlier
    // build behind.
    unscaledTopCurve.reset();
    unscaledTopAngleMap.reset();
    if (useUnscaledTop())
        withMap(unscaledTopContour, unscaledTopCurve, unscaledTopAngleMap);
    // Angles tracked along the old curves mean nothing on the new ones.
    previousAngle = kNoAngle;
}

std::unique_ptr<CubicSpline> AbutmentCore::buildAngleMap(const NurbsCurve& curve, int k)
{
    const double t0 = curve.getStartParameter(), t1 = curve.getEndParameter();
    // At least two samples, so the division by n - 1 cannot be by zero.
    const int n = std::max(k, 2);
    const double step = (t1 - t0) / (n - 1);
    std::vector<Point3> samples;
    samples.reserve(static_cast<std::size_t>(n));
    // evaluateNear gets the span of the previous sample as its starting point, which suits samples
    // taken in order along the curve.
    int span = -1;
    for (int i = 0; i < n; ++i)
    {
        Point3 q(0.0, 0.0, 0.0);
        curve.evaluateNear(t0 + i * step, q, span);
        samples.push_back(q);
    }
    double minX = samples.front().x, maxX = minX, minZ = samples.front().z, maxZ = minZ;
    for (const Point3& p : samples)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // Angles are measured around the middle of the contour's x-z bounding box.
    const double cx = (minX + maxX) / 2.0, cz = (minZ + maxZ) / 2.0;

    std::vector<double> angles, parameters;
    double previous = kNoAngle, last = kNoAngle;
    for (int i = 0; i < n; ++i)
    {
        const Point3& p = samples[static_cast<std::size_t>(i)];
        // Unwraps atan2 into a growing angle. After 3.0 a raw -3.0 becomes 3.28; previous then
        // holds the lifted value, so a following -2.9 is lifted too, to 3.38.
        double a = std::atan2(p.z - cz, p.x - cx);
        if (a <= 0.0 && previous >= 0.0)
            a += kTwoPi;
        // Lowers the start of the range slightly, so a query at exactly the first sample's angle
        // is not treated as lying below the map.
        if (i == 0)
            a -= 1e-6;
        // A function of the angle needs one parameter per angle, so samples that stand still or
        // turn back are dropped. The contour therefore has to run in the direction of growing
        // atan2(z, x).
        if (a > last)
        {
            angles.push_back(a);
            parameters.push_back(t0 + i * step);
            last = a;
        }
        previous = a;
    }
    // When the map starts below zero and ends short of a full turn, an end entry at the first
    // angle plus 2 pi ties the closing point to the end parameter.
    if (!angles.empty() && angles.front() < 0.0 && angles.front() + kTwoPi > angles.back())
    {
        angles.push_back(angles.front() + kTwoPi);
        parameters.push_back(t1);
    }
    auto map = std::make_unique<CubicSpline>(angles, parameters, 0);
    map->computeCoefficients();
    return map;
}

void AbutmentCore::buildBlends()
{
    // The three quarter lists are only appended to below; recompute empties them before it gets
    // here.
    blendProfiles.clear();
    blendStartPoints.clear();
    bevelPoints.clear();
    transitionPoints.clear();
    shoulderCurvePoints.clear();
    blendParameters.clear();
    previousAngle = kNoAngle;
    if (!coreMarginCurve)
        return;

    const double t0 = coreMarginCurve->getStartParameter(), t1 = coreMarginCurve->getEndParameter();
    // The end parameter is left out because the curve is closed and ends where it starts. Over a
    // range of 0 to 1 with 40 blends the step is 0.025 and the last parameter 0.975.
    const double step = (t1 - t0) / resolution;
    // Resolution 40 marks blends 0, 10, 20 and 30. When it is not a multiple of 4 there can be one
    // more: 42 also marks blend 40.
    const int quarter = std::max(resolution / 4, 1);
    const bool bevelled = hasBevel() && bevelCurve;
    for (int i = 0; i < resolution; ++i)
    {
        const double t = t0 + i * step;
        // Stored before the blend is tried, so this list has an entry for failed blends as well.
        // After a failure its indices no longer match those of the rings.
        blendParameters.push_back(t);
        std::vector<Point3> profile;
        Point3 transition, shoulderCurvePoint;
        if (!computeBlend(t, resolution, profile, transition, shoulderCurvePoint))
            continue;
        transitionPoints.push_back(transition);
        shoulderCurvePoints.push_back(shoulderCurvePoint);
        blendProfiles.push_back(profile);
        if (profile.empty())
            continue;
        blendStartPoints.push_back(profile.front());
        const bool onQuarter = i % quarter == 0;
        if (onQuarter)
        {
            quarterStartPoints.push_back(profile.front());
            quarterSecondPoints.push_back(profile.size() > 1 ? profile[1] : profile.front());
        }
        if (bevelled)
        {
            // The margin and core margin lists have the same number of points in the same order,
            // so the same parameter is used on both curves.
            const Point3 b = bevelCurve->evaluate(t);
            bevelPoints.push_back(b);
            if (onQuarter)
                quarterBevelPoints.push_back(b);
        }
    }

    // Measured after applying the model transform, unlike getMaxTransitionHeight, which reads y in
    // the model frame.
    maxTransitionPoiHeight = 0.0;
    const XForm frame = getTransform();
    for (const Point3& p : transitionPoints)
        maxTransitionPoiHeight = std::max(maxTransitionPoiHeight, std::fabs(frame.transformPoint(p).y));
}

bool AbutmentCore::computeBlend(double t, int count, std::vector<Point3>& profile, Point3& transitionPoint,
                                Point3& shoulderCurvePoint)
{
    profile.clear();
    const bool unscaled = useUnscaledTop();
    const NurbsCurve* top = unscaled ? unscaledTopCurve.get() : topCurve.get();
    const CubicSpline* topMap = unscaled ? unscaledTopAngleMap.get() : topAngleMap.get();
    // Returns false without setting a violation: curves that were not built are a different case
    // from a blend that could not be formed.
    if (!coreMarginCurve || !shoulderCurve || !roundingCurve || !top || !shoulderAngleMap ||
        !roundingAngleMap || !topMap)
        return false;

    const Point3 p = coreMarginCurve->evaluate(t);
    // Unwraps against the previous call in the same way as buildAngleMap. Walking the loop in
    // order gives a growing angle, and wrapIntoMap then fits it to the range of each contour's own
    // map.
    double a = std::atan2(p.z, p.x);
    if (a <= 0.0 && previousAngle >= 0.0)
        a += kTwoPi;
    previousAngle = a;

    const double u = shoulderAngleMap->getValue(wrapIntoMap(*shoulderAngleMap, a));
    const Point3 q = shoulderCurve->evaluate(u);
    shoulderCurvePoint = q;
    const Point3 r = pointAtAngle(*roundingCurve, *roundingAngleMap, a);
    Point3 topPoint = pointAtAngle(*top, *topMap, a);
    // The end of the profile lies 0.01 further along negative y than the top curve itself.
    topPoint.y -= 0.01;

    // If no crossing is found this is (0, 0, 0), and the corner angle is then measured against the
    // line from p to the model origin.
    const Point3 crossing = shoulderCrossing(t, u, count);
    const double radius = profileRadius(blendRadius, Vector3(p, crossing), Vector3(p, q));
    CoreProfile coreProfile(p, q, r, radius, false);
    if (!coreProfile.sample(profileSampleCount, profile, chamferMargin))
    {
        blendFailed(p);
        return false;
    }
    // Appended after sampling, so a successful profile has at least this one point.
    profile.push_back(topPoint);
    transitionPoint = coreProfile.getTransitionPoint();
    return true;
}

Point3 AbutmentCore::shoulderCrossing(double t, double u, int count) const
{
    // s moved by the end parameter into [start, end] (once at most).
    auto wrapInto = [](double start, double end, double s)
    {
        if (s < start)
            return s + end;
        if (s > end)
            return s - end;
        return s;
    };
    const double tm = wrapInto(coreMarginCurve->getStartParameter(), coreMarginCurve->getEndParameter(), t);
    const Point3 origin = coreMarginCurve->evaluate(tm);
    const Vector3 normal = coreMarginCurve->getTangent(tm);
    const Plane4 plane(normal, origin);
    const double shoulderStart = shoulderCurve->getStartParameter(),
                 shoulderEnd = shoulderCurve->getEndParameter();
    // Steps are half as long as count equal steps around the curve would be. With a range of 0 to
    // 1 and count 40 each is 0.0125, and the 41 steps search from u - 0.2 to u + 0.3125.
    const double s = (shoulderEnd - shoulderStart) / (2.0 * count);
    Point3 crossing(0.0, 0.0, 0.0);
    // The steps walk along the curve: each evaluation starts from the span of the last one, and
    // a segment starting where the last one ended (the same parameter) takes its end point. A
    // segment whose control points all lie clearly on one side of the plane cannot cross it
    // (the curve keeps to their hull): it is passed without evaluating its ends.
    CurveSideOfPlane side(*shoulderCurve, normal, origin);
    int span = -1;
    double previousEnd = 0.0;
    bool hasEnd = false;
    Point3 to(0.0, 0.0, 0.0);
    for (int k = 0; k <= count; ++k)
    {
        const double f = u - 0.2 + k * s;
        const double a = wrapInto(shoulderStart, shoulderEnd, f),
                     b = wrapInto(shoulderStart, shoulderEnd, f + s);
        if (side.keepsToOneSide(a, b))
        {
            // The end of a skipped segment was not evaluated, so the point held in to belongs to
            // an earlier segment and must not be reused.
            hasEnd = false;
            continue;
        }
        Point3 from(0.0, 0.0, 0.0);
        // Exact equality is enough here. If rounding makes the two parameters differ, the point is
        // simply evaluated again.
        if (hasEnd && a == previousEnd)
            from = to;
        else
            shoulderCurve->evaluateNear(a, from, span);
        to = Point3(0.0, 0.0, 0.0);
        shoulderCurve->evaluateNear(b, to, span);
        previousEnd = b;
        hasEnd = true;
        // The first crossing found in the direction of the walk is taken.
        if (crossesAlongNormal(plane, normal, from, to, crossing))
            return crossing;
    }
    return Point3(0.0, 0.0, 0.0);
}

void AbutmentCore::blendFailed(const Point3& p)
{
    // Does not touch penalties, so a blend that fails during recompute leaves the 0.0 entry set
    // after the taper succeeded.
    setViolationPoint(p);
    setViolationText("cannot create core blend");
    setActionText("increase shoulder or increase cusp height");
    valid = false;
}

bool AbutmentCore::hasBevel() const
{
    return abutmentParameters.getGingivalBevel() != 0 || chamferBevel;
}

bool AbutmentCore::useUnscaledTop() const
{
    return abutmentParameters.getSmoothAbutment() && !smoothTopDisabled;
}

void AbutmentCore::fail(const Point3& point, const std::string& text, const std::string& action,
                        double penalty)
{
    setViolationPoint(point);
    setViolationText(text);
    setActionText(action);
    // Replaces the whole list, leaving exactly one penalty for the failure.
    penalties.assign(1, penalty);
    valid = false;
}

void AbutmentCore::recompute()
{
    penalties.clear();
    // Set again only at the very end, so each early return below leaves it false.
    geometryReady = false;
    shoulderPoints.clear();
    roundingContour.clear();
    topContour.clear();
    unscaledTopContour.clear();
    transitionPoints.clear();
    quarterBevelPoints.clear();
    quarterStartPoints.clear();
    quarterSecondPoints.clear();

    // The margin in the model frame, evenly spaced.
    const XForm toModel(inverted(getTransform()), margin->getTransform());
    margin->getMarginPoints(marginPoints, toModel);
    Margin::resamplePoints(marginPoints, 1.0);

    computeCoreMarginPoints();
    // Must be checked before the shoulder is computed, which indexes the list at its quarter
    // points, and before shoulderPoints.front() is used.
    if (coreMarginPoints.empty())
    {
        fail(Point3(0.0, 0.0, 0.0), "invalid margin points", "", 0.0);
        return;
    }
    computeShoulderPoints();

    const double h =
        std::max(abutmentParameters.getCuspHeightFacial(), abutmentParameters.getCuspHeightLingual());
    // Written as a negated comparison so that a NaN height is rejected as well as one that is too
    // small.
    if (!(h >= 1e-6))
    {
        fail(shoulderPoints.front(), "cannot compute core margin points", "", 0.0);
        return;
    }

    double deficit = 0.0;
    const double roundHeight = abutmentParameters.getCuspRoundHeight();
    if (!computeTopContour(h, deficit))
    {
        // Fills the contours with a simple cone so they keep one entry per shoulder point. The top
        // collapses to the apex (0, -h, 0) and the rounding lies part of the way there: from
        // shoulder (3, 0, 0) with h = 5 and a round height of 0.8 it is (0.6, -4, 0). Curves and
        // blends are not rebuilt on this path.
        roundingContour = shoulderPoints;
        topContour = shoulderPoints;
        unscaledTopContour = shoulderPoints;
        transitionPoints = blendStartPoints;
        for (std::size_t i = 0; i < topContour.size(); ++i)
        {
            topContour[i] = Point3(0.0, -h, 0.0);
            roundingContour[i] = shoulderPoints[i] + (topContour[i] - shoulderPoints[i]) * roundHeight;
        }
        fail(roundingContour.front(), "core top surface does not exists", "adjust POI or reduce cusp heights",
             deficit);
        return;
    }
    penalties.assign(1, 0.0);

    // One top point per core margin point.
    matchContourSampling(coreMarginPoints, &topContour);
    // closedCurve appends the first point itself, so the contour is kept open here and ends with
    // as many points as the core margin.
    if (!topContour.empty())
        topContour.pop_back();

    // Has to come after the top is matched to the margin and before its x is narrowed below. The
    // level is a share of h: 0.8 of 5 gives 4.
    cutSegmentsAtLevel(shoulderPoints, topContour, 1, roundHeight * h, roundingContour);

    double minX = 0.0, maxX = 0.0, minZ = 0.0, maxZ = 0.0;
    extents(topContour, minX, maxX, minZ, maxZ);
    topCenter =
        Point3((minX + maxX) / 2.0, topContour.empty() ? 0.0 : topContour.front().y, (minZ + maxZ) / 2.0);
    // Copied before the loop narrows topContour, since the smooth abutment uses the full-width
    // top.
    unscaledTopContour = topContour;
    if (roundHeight < 1.0)
        for (Point3& p : topContour)
            p.x = (p.x - topCenter.x) * abutmentParameters.getCuspRoundWidth() + topCenter.x;

    // Takes the x range of the same top contour the blends will use; the z values are not needed
    // afterwards.
    extents(useUnscaledTop() ? unscaledTopContour : topContour, topMinX, topMaxX, minZ, maxZ);
    if (!roundingContour.empty())
    {
        // Seeded with a real contour point, because starting from zero would give a wrong extreme
        // for a contour lying entirely on one side of x = 0.
        roundingMinXPoint = roundingMaxXPoint = roundingContour.front();
        for (const Point3& p : roundingContour)
        {
            if (p.x < roundingMinXPoint.x)
                roundingMinXPoint = p;
            if (p.x > roundingMaxXPoint.x)
                roundingMaxXPoint = p;
        }
    }

    // Must run before buildBlends, which evaluates these curves and maps.
    buildCurves(resolution);
    buildBlends();
    profileCurves.clear();
    for (const std::vector<Point3>& profile : blendProfiles)
        profileCurves.push_back(
            std::make_unique<InterpolatedCurve>(2, PointVector(profile), true, nullptr, nullptr));
    geometryReady = true;
}

void AbutmentCore::clearChanges()
{
    abutmentParameters.setCoreChanged(false);
    dirty = false;
    // The copy is what needsUpdateBesidesResolution later compares the margin with, so it has to
    // be taken once the core matches the margin.
    if (margin)
        marginParameters = margin->parameters;
    resolutionChanged = false;
}

void AbutmentCore::computeCoreMarginPoints()
{
    const Vector3 poi(poiDirection[0], poiDirection[1], poiDirection[2]);
    double angle = 0.0, width = 0.0;
    // The gingival bevel takes precedence when both bevels are switched on.
    if (abutmentParameters.getGingivalBevel() != 0)
    {
        angle = gingivalBevelAngle;
        width = gingivalBevelWidth;
    }
    else if (chamferBevel)
    {
        angle = chamferAngle;
        width = chamferHeight;
    }
    // A zero direction has no axis to turn about, so it is handled like having no bevel: the core
    // margin is then a plain copy of the margin.
    if (!hasBevel() || !(poi.length() > 1e-6))
    {
        coreMarginPoints = marginPoints;
        return;
    }
    coreMarginPoints.clear();
    for (const Point3& p : marginPoints)
    {
        // The axis is perpendicular to both the insertion direction and the vector to p, so the
        // direction is tilted within the plane of those two. The point then moves by exactly width
        // along it, 0.5 for the default gingival bevel.
        const Vector3 axis = poi.cross(Vector3(p)).getNormalized();
        const Vector3 v = poi.rotate(axis, angle).getNormalized();
        coreMarginPoints.push_back(p + v * width);
    }
}

void AbutmentCore::computeShoulderPoints()
{
    const std::vector<Point3>& points = coreMarginPoints;
    const int n = static_cast<int>(points.size());
    // Turns a shoulder width into a share of the margin radius at that point, so it scales with
    // the radius between the four given places. A width of 0.8 at radius 4 gives 0.2; a zero
    // radius gives 0.
    auto ratio = [&](double shoulder, int index)
    {
        const double radius = horizontalRadius(points[static_cast<std::size_t>(index)]);
        return radius > 0.0 ? shoulder / radius : 0.0;
    };
    const double f = ratio(abutmentParameters.getShoulderFacial(), 0);
    const double r = ratio(abutmentParameters.getShoulderRight(), static_cast<int>(std::floor(0.25 * n)));
    const double l = ratio(abutmentParameters.getShoulderLingual(), static_cast<int>(std::floor(0.5 * n)));
    const double e = ratio(abutmentParameters.getShoulderLeft(), static_cast<int>(std::floor(0.75 * n)));
    // Only y is read from this curve. The lingual value stands at both ends so that the ratio
    // joins up where the loop wraps round.
    const std::vector<Point4> controlPoints = {
        Point4(-1.0, l, 0.0, 1.0), Point4(-0.9, l, 0.0, 1.0), Point4(-0.6, e, 0.0, 1.0),
        Point4(-0.5, e, 0.0, 1.0), Point4(-0.4, e, 0.0, 1.0), Point4(-0.1, f, 0.0, 1.0),
        Point4(0.0, f, 0.0, 1.0),  Point4(0.1, f, 0.0, 1.0),  Point4(0.4, r, 0.0, 1.0),
        Point4(0.5, r, 0.0, 1.0),  Point4(0.6, r, 0.0, 1.0),  Point4(0.9, l, 0.0, 1.0),
        Point4(1.0, l, 0.0, 1.0),
    };
    // The double knots at 2/8, 4/8 and 6/8 make the degree-2 curve pass exactly through the left,
    // facial and right values, with smooth transitions between them.
    const std::vector<double> knots = {0.0,    0.0,    0.0,    1 / 8., 2 / 8., 2 / 8., 3 / 8., 4 / 8.,
                                       4 / 8., 5 / 8., 6 / 8., 6 / 8., 7 / 8., 1.0,    1.0,    1.0};
    const NurbsCurve ratioCurve(2, knots, controlPoints);

    const XForm poiForm = getPoiTransform();
    // The insertion axis expressed in the model frame.
    const Vector3 u = inverted(poiForm).rotate(Vector3(0.0, 1.0, 0.0));
    const bool inclined = !chamferMargin && minShoulderInclineAngle > 1e-6;
    const double incline = minShoulderInclineAngle * kPi / 180.0;

    shoulderPoints.clear();
    for (int i = 0; i < n; ++i)
    {
        const Point3& p = points[static_cast<std::size_t>(i)];
        // Shifts the index by half a turn to match the curve. With 40 points, index 0 reads 0.5
        // (facial), 10 reads 0.75 (right), 20 reads 1.0 (lingual), and 30 gives 1.25, wrapped to
        // 0.25 (left).
        double parameter = static_cast<double>(i) / n + 0.5;
        if (parameter > 1.0)
            parameter -= 1.0;
        const double s = ratioCurve.evaluate(parameter).y;
        Vector3 v(-p.x, 0.0, -p.z);
        if (s > 1e-6)
        {
            // A horizontal step towards the y axis: ratio 0.2 at radius 4 moves the point inwards
            // by 0.8.
            v = v.getNormalized() * (s * horizontalRadius(p));
            if (v.dot(u) < 0.0)
            {
                if (inclined)
                {
                    const Vector3 turned = poiForm.rotate(v);
                    // The slope the step already has in the insertion frame. Only the shortfall is
                    // added: with a minimum of 10 degrees and 4 already there, a step of 0.8 drops
                    // by tan(6 degrees) * 0.8, about 0.084.
                    const double alpha = std::asin(-turned.y / turned.length());
                    if (alpha < incline)
                        v.y -= std::tan(incline - alpha) * v.length();
                }
            }
            else
            {
                // Here the step does not lean against the insertion axis, so it is lowered by the
                // angle it rises, plus the minimum incline if one applies. At 80 degrees to the
                // axis beta is 10 degrees, and a step of 0.8 drops by about 0.141.
                const double beta = (90.0 - v.angle(u)) * kPi / 180.0;
                v.y -= std::tan(inclined ? incline + beta : beta) * v.length();
            }
        }
        else
        {
            // With practically no shoulder the point stays on the margin, which keeps one shoulder
            // point per margin point.
            v = Vector3(0.0, 0.0, 0.0);
        }
        shoulderPoints.push_back(p + v);
    }
}

bool AbutmentCore::computeTopContour(double h, double& deficit)
{
    deficit = 0.0;
    const Vector3 d(-poiDirection[0], -poiDirection[1], -poiDirection[2]);
    const double draft = abutmentParameters.getPoiDraft();
    auto taper = [&](double height)
    {
        POITaper poiTaper(d, draft, height, shoulderPoints);
        Polygon result, unused, extra;
        // The result must hold a point for each shoulder point plus one more; an outline that lost
        // points on the way counts as a miss.
        const bool ok = poiTaper.computeTaper(result, unused, extra, deficit) &&
                        result.size() >= static_cast<int>(shoulderPoints.size()) + 1;
        // Assigned even when the taper fails; recompute then overwrites it with the cone.
        topContour = result.getPoints();
        return ok;
    };
    bool ok = taper(h);
    const double cuspAngle = abutmentParameters.getCuspAngle();
    if (ok && std::fabs(cuspAngle) > 0.01)
    {
        double minX = 0.0, maxX = 0.0, minZ = 0.0, maxZ = 0.0;
        extents(topContour, minX, maxX, minZ, maxZ);
        // The width of the top is known only after a first taper, so an inclined cusp needs a
        // second one, tall enough for the slope over half that width. With 20 degrees, width 6 and
        // h = 5 the height is about 6.10. The rounding level in recompute still uses the plain h.
        ok = taper(std::fabs(std::tan(cuspAngle * kPi / 180.0)) * (maxX - minX) / 2.0 + h + 0.01);
    }
    return ok;
}

void AbutmentCore::extents(const std::vector<Point3>& points, double& minX, double& maxX, double& minZ,
                           double& maxZ)
{
    // Leaves the outputs untouched for an empty list, so callers have to initialise them.
    if (points.empty())
        return;
    minX = maxX = points.front().x;
    minZ = maxZ = points.front().z;
    for (const Point3& p : points)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
}

} // namespace KTV
