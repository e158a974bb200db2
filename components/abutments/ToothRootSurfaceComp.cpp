/*
 * Builds the root's own base surface and carries its shape over to the unit's margin and the
 * abutment's emergence values. recomputeModels drives the sequence: it copies the abutment's
 * angles, updates margin and base surface, finds one root point per side, then fits the margin and
 * derives the emergence. The helpers in detail do the profile geometry on points Q0 to Q6, with
 * depth counted along negative y. The four sides share one index order throughout, so profiles,
 * root points and accessor tables must stay aligned. Loading and solving both end in the same
 * rebuild, and the component stores nothing of its own.
 */
#include "components/abutments/ToothRootSurfaceComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/BaseSurfaceComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/PoiFrame.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/bus/TypeIds.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Vector3.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace detail
{

namespace
{

// Depth grows as y falls: a point at y = -3 has depth 3.
double depthOf(const Point3& p)
{
    return -p.y;
}

// The point of segment a-b at the depth (linear in depth); a when the segment is level.
Point3 atDepth(const Point3& a, const Point3& b, double depth)
{
    // A nearly level segment would divide by almost zero, so it yields its first point.
    const double span = depthOf(b) - depthOf(a);
    if (std::fabs(span) < 1e-12)
        return a;
    // With a at depth 1 and b at depth 3, a depth of 2.5 gives f = 0.75. Values outside the
    // segment extrapolate, so callers pick the segment first.
    const double f = (depth - depthOf(a)) / span;
    return Point3(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z));
}

Vector3 unit(const Vector3& v)
{
    // A zero vector comes back unchanged instead of turning into NaN.
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0.0 ? Vector3(v.x / n, v.y / n, v.z / n) : v;
}

double dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Vector3 between(const Point3& from, const Point3& to)
{
    return Vector3(to.x - from.x, to.y - from.y, to.z - from.z);
}

} // namespace

// Solves the problem in two dimensions: q2 becomes the origin, u the axis towards q4 and r the
// axis perpendicular to it, on the side pointing away from the y axis. The horizontal line at the
// wanted depth is then cut with the circle about q6, and the chosen hit is turned back into a 3D
// point.
Point3 arcPointAtDepth(const Point3& q2, const Point3& q3, const Point3& q4, const Point3& q6, double depth)
{
    const Vector3 u = unit(between(q2, q4));
    const Vector3 radial = unit(Vector3(q2.x, 0.0, q2.z));
    const Vector3 normal = unit(cross(radial, u));
    const Vector3 r = unit(cross(u, normal));
    auto planar = [&](const Point3& p, double& a, double& b)
    {
        const Vector3 d = between(q2, p);
        a = dot(d, r);
        b = dot(d, u);
    };
    double ca, cb, a3, b3;
    planar(q6, ca, cb);
    planar(q3, a3, b3);
    // q2 is the origin of the plane, so the length of the centre's coordinates is the radius.
    const double radius = std::hypot(ca, cb);
    // The horizontal line at the depth, through the axis and through q2 moved to that depth.
    double pa, pb, ea, eb;
    planar(Point3(0.0, -depth, 0.0), pa, pb);
    planar(Point3(q2.x, -depth, q2.z), ea, eb);
    // Along this line t = 0 is on the axis and t = 1 is level with q2's own distance from it. When
    // q2 lies on the axis both points coincide and there is no direction to follow.
    const double da = ea - pa, db = eb - pb;
    const double A = da * da + db * db;
    if (A < 1e-24)
        return q2;
    // Putting the line into the circle equation gives A t² + B t + C = 0; a negative discriminant
    // means the line passes the circle.
    const double fa = pa - ca, fb = pb - cb;
    const double B = 2.0 * (fa * da + fb * db);
    const double C = fa * fa + fb * fb - radius * radius;
    const double disc = B * B - 4.0 * A * C;
    if (disc < 0.0)
        return q2;
    const double s = std::sqrt(disc);
    const double t1 = (-B - s) / (2.0 * A), t2 = (-B + s) / (2.0 * A);
    const double a1 = pa + t1 * da, b1 = pb + t1 * db;
    const double a2 = pa + t2 * da, b2 = pb + t2 * db;
    // The centre's position relative to the corner q3 tells which side of the circle the fillet is
    // on. With the centre at a = 2, q3 at a = -0.3 and hits at 0.5 and 3.5, the hit at 0.5 is
    // taken.
    const bool takeSmaller = ca > a3;
    const bool first = takeSmaller ? a1 <= a2 : a1 >= a2;
    const double a = first ? a1 : a2, b = first ? b1 : b2;
    return Point3(q2.x + a * r.x + b * u.x, q2.y + a * r.y + b * u.y, q2.z + a * r.z + b * u.z);
}

Point3 rootPointOnProfile(const std::vector<Point3>& q, double arcSize, double depth)
{
    // Index 6 is read below, so a shorter profile falls back to its first point, or to the origin
    // when empty.
    if (q.size() < 7)
        return q.empty() ? Point3(0.0, 0.0, 0.0) : q.front();
    // With Q1 at depth 1 and Q5 at depth 5, a request for 7 becomes 5 and one for 0.5 becomes 1.
    // The lower bound is applied last and wins if the two ever cross.
    depth = std::min(depth, depthOf(q[5]));
    depth = std::max(depth, depthOf(q[1]));
    if (depth > depthOf(q[4]))
        return atDepth(q[4], q[5], depth);
    // A depth exactly at Q4 still belongs to this stretch, because the test above is strict.
    // Without a usable arc, the straight chord from Q2 to Q4 replaces it and Q3 is ignored.
    if (depth > depthOf(q[2]))
        return arcSize > 0.01 ? arcPointAtDepth(q[2], q[3], q[4], q[6], depth) : atDepth(q[2], q[4], depth);
    if (depth > depthOf(q[1]))
        return atDepth(q[1], q[2], depth);
    return q[1];
}

// Expects the profile and the root point in the same frame, since their depths are compared
// directly. The height returned is measured downwards from Q1 and the width from the y axis.
RootSide emergenceFromRoot(const std::vector<Point3>& q, const Point3& root, const RootSide& start,
                           double lambda)
{
    if (q.size() < 7)
        return start;
    const double r = depthOf(root);
    if (r > depthOf(q[4]))
        return start;
    if (r <= depthOf(q[2]))
        return {0.0, std::hypot(q[1].x, q[1].z), 0.0};
    // For a root point on the arc about Q6, the line from Q6 through the chord's midpoint bisects
    // the chord at a right angle. It meets the line Q2-Q3 where the shortened fillet has its
    // corner, which is why the radius can stay that of start.
    const Point3 mid((root.x + q[2].x) / 2.0, (root.y + q[2].y) / 2.0, (root.z + q[2].z) / 2.0);
    const Vector3 u = unit(between(q[2], q[3]));
    Point3 p = q[6];
    // When Q6 coincides with Q2 there is no arc to bisect, and that shared point serves as the
    // corner.
    if (q[6].distance(q[2]) > 0.0)
        p = Line(q[6], mid).intersect(Line(q[2], q[3]));
    // The limit is the depth of Q1 plus lambda times the drop from Q1 to the root: Q1 at 1, the
    // root at 3 and lambda 0.5 give 2.
    const double allowed = -q[1].y + lambda * (q[1].y - root.y);
    if (depthOf(p) > allowed)
    {
        const double e = depthOf(p) - allowed;
        const double step = std::min(e / std::max(u.y, 0.1), 2.0 * e);
        p = Point3(p.x + step * u.x, p.y + step * u.y, p.z + step * u.z);
    }
    return {q[1].y - p.y, std::hypot(p.x, p.z), start.radius};
}

} // namespace detail

namespace
{

using Getter = double (AbutmentParameters::*)() const;
using Setter = void (AbutmentParameters::*)(const double&);
// Side order facial, left, lingual, right.
const Getter kHeights[4] = {&AbutmentParameters::getEpsFacialHeight, &AbutmentParameters::getEpsLeftHeight,
                            &AbutmentParameters::getEpsLingualHeight, &AbutmentParameters::getEpsRightHeight};
const Getter kWidths[4] = {&AbutmentParameters::getEpsFacialWidth, &AbutmentParameters::getEpsLeftWidth,
                           &AbutmentParameters::getEpsLingualWidth, &AbutmentParameters::getEpsRightWidth};
const Getter kRadii[4] = {&AbutmentParameters::getEpsFacialRadius, &AbutmentParameters::getEpsLeftRadius,
                          &AbutmentParameters::getEpsLingualRadius, &AbutmentParameters::getEpsRightRadius};
// The setters follow the getters' side order because deriveAbutmentEmergence uses one index for
// reading and writing; reordering a single table would move values to another side.
const Setter kSetHeights[4] = {&AbutmentParameters::setEpsFacialHeight, &AbutmentParameters::setEpsLeftHeight,
                               &AbutmentParameters::setEpsLingualHeight,
                               &AbutmentParameters::setEpsRightHeight};
const Setter kSetWidths[4] = {&AbutmentParameters::setEpsFacialWidth, &AbutmentParameters::setEpsLeftWidth,
                              &AbutmentParameters::setEpsLingualWidth, &AbutmentParameters::setEpsRightWidth};
const Setter kSetRadii[4] = {&AbutmentParameters::setEpsFacialRadius, &AbutmentParameters::setEpsLeftRadius,
                             &AbutmentParameters::setEpsLingualRadius,
                             &AbutmentParameters::setEpsRightRadius};

// Without a record the frame is built with a zero centre and both angles at 90.
Transformer poiTransformOf(const TransformParameters* t)
{
    Transformer poi;
    if (t)
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    else
        makePoiTransform(0.0, 0.0, 90.0, 90.0, poi);
    return poi;
}

} // namespace

ToothRootSurfaceComp::ToothRootSurfaceComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth), m_margin(100)
{
}

ToothRootSurfaceComp::~ToothRootSurfaceComp() = default;

int ToothRootSurfaceComp::getTypeId() const
{
    return TypeIds::ToothRootSurfaceComp;
}

bool ToothRootSurfaceComp::isA(int typeId) const
{
    return typeId == TypeIds::ToothRootSurfaceComp || ToothPartComp::isA(typeId);
}

int ToothRootSurfaceComp::getId() const
{
    return getToothNumber();
}

void ToothRootSurfaceComp::setParameter(UpdateExpressionCmd&) {}

void ToothRootSurfaceComp::retrieveParameter(Command&) {}

void ToothRootSurfaceComp::afterSolve()
{
    recomputeModels();
}

// Looked up on every call, so a replaced abutment is picked up; null when the parent is no tooth
// unit or the unit has no abutment.
AbutmentComp* ToothRootSurfaceComp::unitAbutment() const
{
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    return unit ? unit->getAbutment() : nullptr;
}

void ToothRootSurfaceComp::recomputeModels()
{
    AbutmentComp* abutment = unitAbutment();
    if (!abutment)
        return;
    TransformParameters* q = abutment->getTransformParameters();
    if (q)
    {
        // The two angles and the hex rotation follow the abutment, while this record's centre
        // values are left alone.
        m_transformParameters.setAngleFl(q->getAngleFl());
        m_transformParameters.setAngleMd(q->getAngleMd());
        m_transformParameters.setHexRotation(q->getHexRotation());
    }
    m_margin.parameters.assign(m_marginParameters);
    m_margin.setTransformParameters(&m_transformParameters);
    // Has to run before the assign below, so that the base surface receives the record with the
    // minimums applied.
    abutment->applyLeadInMinimums(m_abutmentParameters);
    m_baseSurface.abutmentParameters.assign(m_abutmentParameters);
    m_baseSurface.margin = &m_margin;
    m_baseSurface.marginParameters.assign(m_margin.parameters);
    // The base surface gets the abutment's own transform record, not the copy held here.
    if (q)
        m_baseSurface.setTransformParameters(q);
    // The quarter profiles read by computeRootPoints come from this update, so every input must be
    // in place by now.
    m_baseSurface.update();
    const std::vector<Point3> rootPoints = computeRootPoints();
    // The result is either four points or none; with none, the unit's margin and the abutment keep
    // their values.
    if (rootPoints.size() != 4)
        return;
    fitUnitMargin(rootPoints);
    deriveAbutmentEmergence(rootPoints);
}

std::vector<Point3> ToothRootSurfaceComp::computeRootPoints()
{
    std::vector<Point3> points;
    AbutmentComp* abutment = unitAbutment();
    std::vector<std::vector<Point3>> profiles;
    if (!abutment || m_baseSurface.getQuarterProfiles(profiles) != 0 || profiles.size() < 4)
        return points;
    std::vector<double> arcSizes;
    m_baseSurface.getQuarterFilletRadii(arcSizes);
    // A side without a reported radius gets 0, which makes rootPointOnProfile use the straight
    // chord.
    arcSizes.resize(4, 0.0);
    const Transformer poi = poiTransformOf(m_baseSurface.getTransformSource());
    const AbutmentParameters& a = abutment->getParams();
    // The abutment's heights serve as depths in the model frame: 2.5 looks for the point at y =
    // -2.5, within the profile's limits. Placement by the POI transform follows afterwards.
    const double depths[4] = {a.getHeightFacial(), a.getHeightLeft(), a.getHeightLingual(),
                              a.getHeightRight()};
    for (int side = 0; side < 4; ++side)
        points.push_back(transformPoint(
            poi.m, detail::rootPointOnProfile(profiles[static_cast<std::size_t>(side)],
                                              arcSizes[static_cast<std::size_t>(side)], depths[side])));
    return points;
}

Point3 ToothRootSurfaceComp::arcPointAtDepth(const Point3& q2, const Point3& q3, const Point3& q4,
                                             const Point3& q6, double depth)
{
    return detail::arcPointAtDepth(q2, q3, q4, q6, depth);
}

void ToothRootSurfaceComp::fitUnitMargin(const std::vector<Point3>& rootPoints)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    AbutmentComp* abutment = unitAbutment();
    MarginComp* marginComp = unit ? unit->getMarginComp() : nullptr;
    if (!marginComp || !abutment || rootPoints.size() != 4)
        return;
    // Works on a copy, so the fit leaves the root's own margin parameters untouched.
    MarginParameters margin;
    margin.assign(m_marginParameters);
    TransformParameters* transform = abutment->getTransformParameters();
    // Gives the fit a record to work on when the abutment has none; it is dropped on return.
    TransformParameters scratch;
    TransformParameters& target = transform ? *transform : scratch;
    const Transformer poi = poiTransformOf(transform);
    if (margin.getFlatMargin())
        margin.setFlatMargin(0);
    // Root points facial, left, lingual, right; the papillae at the proximal points.
    fitMarginParameters(poi, rootPoints[0], rootPoints[2], rootPoints[1], rootPoints[3], rootPoints[1],
                        rootPoints[3], margin, target);
    // These values go in after the fit so that they replace whatever it computed: the heights come
    // from the abutment, the papillae from the root's own record.
    const AbutmentParameters& a = abutment->getParams();
    margin.setHeightFacial(a.getHeightFacial());
    margin.setHeightLeft(a.getHeightLeft());
    margin.setHeightLingual(a.getHeightLingual());
    margin.setHeightRight(a.getHeightRight());
    margin.getLeftPapilla().assign(m_marginParameters.getLeftPapilla());
    margin.getRightPapilla().assign(m_marginParameters.getRightPapilla());
    marginComp->setMarginParameters(margin);
}

void ToothRootSurfaceComp::deriveAbutmentEmergence(const std::vector<Point3>& rootPoints)
{
    AbutmentComp* abutment = unitAbutment();
    std::vector<std::vector<Point3>> profiles;
    if (!abutment || rootPoints.size() != 4 || m_baseSurface.getQuarterProfiles(profiles) != 0 ||
        profiles.size() < 4)
        return;
    const Transformer poi = poiTransformOf(m_baseSurface.getTransformSource());
    // All sides are written into a copy, so the abutment receives the finished set in one call.
    AbutmentParameters parameters = abutment->getParams();
    double heightSum = 0.0;
    for (int side = 0; side < 4; ++side)
    {
        // The profile is copied and moved by the POI transform to match the root points, which
        // computeRootPoints has already placed that way.
        std::vector<Point3> q = profiles[static_cast<std::size_t>(side)];
        for (Point3& p : q)
            p = transformPoint(poi.m, p);
        // The starting values come from the root's own record, not from the abutment's, so
        // repeated rebuilds do not build on their own results.
        const detail::RootSide start{(m_abutmentParameters.*kHeights[side])(),
                                     (m_abutmentParameters.*kWidths[side])(),
                                     (m_abutmentParameters.*kRadii[side])()};
        const detail::RootSide result = detail::emergenceFromRoot(
            q, rootPoints[static_cast<std::size_t>(side)], start, m_baseSurface.startHeightRatio);
        (parameters.*kSetHeights[side])(result.height);
        (parameters.*kSetWidths[side])(result.width);
        (parameters.*kSetRadii[side])(result.radius);
        heightSum += result.height;
    }
    // The common start height is the mean of the sides: 1, 2, 1 and 0 give 1.
    parameters.setEmergStartHeight(heightSum / 4.0);
    abutment->applyLeadInMinimums(parameters);
    abutment->setAbutmentParameters(parameters);
}

void ToothRootSurfaceComp::configureOptimization(CSolver* solver, int, const SetupOptions&)
{
    // The rules are the unit's abutment's base-surface rules.
    AbutmentComp* abutment = unitAbutment();
    if (solver && abutment)
        BaseSurfaceComp::addBaseSurfaceRules(*solver, *abutment);
}

TransformParameters* ToothRootSurfaceComp::getTransformParameters()
{
    return &m_transformParameters;
}

// Takes the point through the inverse unit frame, then through the inverse of this component's own
// POI frame unless unitFrameOnly is true. The result is written to out at the end, so out and
// world may be the same object.
Point3& ToothRootSurfaceComp::toLocalPoint(Point3& out, const Point3& world, bool unitFrameOnly)
{
    Transformer unitFrame;
    if (dynamic_cast<ToothUnitComp*>(getParent()))
        getUnitFrame().toTransformer(unitFrame);
    else
        unitFrame = poiFrameOf(nullptr);
    unitFrame.invert();
    Point3 q = transformPoint(unitFrame.m, world);
    if (!unitFrameOnly)
    {
        Transformer poi = poiFrameOf(&m_transformParameters);
        poi.invert();
        q = transformPoint(poi.m, q);
    }
    out = q;
    return out;
}

// No model is rebuilt here. The next recomputeModels overwrites the angles and hex rotation if the
// abutment has a transform record.
void ToothRootSurfaceComp::setTransformParameters(const TransformParameters& parameters)
{
    m_transformParameters.assign(parameters);
}

void ToothRootSurfaceComp::dbinsertParameters() {}

void ToothRootSurfaceComp::dbselectParameters(Command&)
{
    recomputeModels();
}

void ToothRootSurfaceComp::dbupdateParameters() {}

// Matches the empty insert and update: there is no stored state to compare with.
bool ToothRootSurfaceComp::parametersModifiedSinceLoading()
{
    return false;
}

void ToothRootSurfaceComp::rememberLoadedParameters() {}

void ToothRootSurfaceComp::dumpModifiedParameters() {}

void ToothRootSurfaceComp::addDesignConstraints() {}

void ToothRootSurfaceComp::addFrozenConstraints() {}

} // namespace KTV
