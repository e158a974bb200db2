/*
 * Builds the surface that rises from the interface circle through the lead-in and an optional
 * transition to the margin. recompute() runs computeGeometry(), which prepares the margin loop and
 * the angle and height splines, has computeEmergenceProfiles() make one profile per share of the
 * margin, and stacks the cross loops; the contours and the point matrix follow from these. Results
 * stay in members guarded by the update mutex, a plain std::mutex that must not be locked twice by
 * one thread, so the getters share helpers that take no lock. In the model frame a height is -y,
 * while the transition and start curves carry it in z.
 */
#include "design/models/BaseSurface.h"

#include "design/models/EmergenceProfile.h"
#include "design/models/KeepOutProfile.h"
#include "design/models/Margin.h"
#include "design/models/PoiAxisAngle.h"
#include "design/models/RotationAboutY.h"
#include "editor/bus/DesignFlags.h"
#include "geometry/curves/CubicSpline.h"
#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/vocabulary/Plane4.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

namespace KTV
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Relaxed order is enough because the flag decides nothing but whether trace text is built; no
// other data is published through it.
bool isTraceOn()
{
    return penaltyDumpEnabled.load(std::memory_order_relaxed);
}

// Inverts a Transformer filled from m, so the caller's transform stays as it is.
XForm inverted(const XForm& m)
{
    Transformer t;
    m.toTransformer(t);
    t.invert();
    return XForm(t);
}

// One quarter of a closed list: an item, or the average of two (second >= 0).
struct QuarterPick
{
    int first = 0;
    int second = -1;
};

// Facial, left, lingual and right quarters of count items; a closing duplicate is dropped
// first. False when fewer than 4 items remain.
bool pickQuarters(std::size_t count, bool closingDuplicate, std::array<QuarterPick, 4>& picks)
{
    // n counts the distinct items, while last still indexes the whole list, so a pick may land on
    // the closing duplicate. With n = 12 the picks are 0, 3, 6 and 9; with n = 7 they are 0, the
    // mean of 1 and 2, the mean of 3 and 4, and the mean of 5 and 6.
    const int n = static_cast<int>(count) - (closingDuplicate ? 1 : 0);
    if (n < 4)
        return false;
    const int last = static_cast<int>(count) - 1;
    // Keeps the second item of a pair inside the list. With 5 open items the right pair would be 4
    // and 5, and the clamp makes it 4 and 4.
    const auto at = [last](int i) { return std::min(i, last); };
    const int half = n / 2, quarter = n / 4;
    picks[0] = {0, -1};
    picks[1] = half % 2 == 1 ? QuarterPick{at(quarter), at(quarter + 1)} : QuarterPick{quarter, -1};
    if (n % 2 == 1)
    {
        picks[2] = {at(half), at(half + 1)};
        picks[3] = {at(half + quarter + 1), at(half + quarter + 2)};
    }
    else
    {
        picks[2] = {half, -1};
        picks[3] = {half + quarter, -1};
    }
    return true;
}

// Applies pickQuarters() to points. On false, out is left untouched, so callers that promise
// defaults must fill them first.
bool selectQuarterPoints(const std::vector<Point3>& points, std::array<Point3, 4>& out)
{
    // Ends closer than 0.001 count as one point, as the limit is on the squared distance.
    const bool closed = points.size() > 1 && points.front().distanceSquared(points.back()) < 1e-6;
    std::array<QuarterPick, 4> picks;
    if (!pickQuarters(points.size(), closed, picks))
        return false;
    for (int i = 0; i < 4; ++i)
    {
        out[i] = points[static_cast<std::size_t>(picks[i].first)];
        if (picks[i].second >= 0)
            out[i] = Point3((out[i] + points[static_cast<std::size_t>(picks[i].second)]) * 0.5);
    }
    return true;
}

// The widest radius of the lead-in, where the profiles begin. Without a second lead-in the first
// radius is simply repeated, so a leftover leadInRadius2 has no effect.
double outerRadiusOf(const LeadIn& leadIn)
{
    return std::max({leadIn.interfaceRadius, leadIn.leadInRadius,
                     leadIn.hasSecondLeadIn ? leadIn.leadInRadius2 : leadIn.leadInRadius});
}

} // namespace

BaseSurface::BaseSurface() : surfacePoints(40, 12)
{
    m_logger = std::make_shared<Logger>("morvane.models.basesurface");
    output = vtkSmartPointer<vtkPolyData>::New();
    try
    {
        // A missing entry is no error and gives 0.08; another kind of exception would leave the
        // constructor.
        validationTolerance = Config::getDouble("Model", "APValidationTolerance");
    }
    catch (const ConfigItemNotFound&)
    {
        validationTolerance = 0.08;
    }
}

BaseSurface::~BaseSurface() = default;

int BaseSurface::update()
{
    return updateLocked(*m_logger, "BaseSurface");
}

// Compares the inputs with what clearChanges() recorded after the last build. An input compared
// with a stored copy here must also be stored there, or the surface would be rebuilt at each
// update.
bool BaseSurface::needsUpdate()
{
    if (forceUpdate || forceUpdate2 || abutmentParameters.isBaseChanged() || transformChanged())
        return true;
    if (constraintProfileStep != m_lastConstraintProfileStep || profileCount != m_lastProfileCount ||
        profileSampleCount != m_lastProfileSampleCount)
        return true;
    return margin && margin->changedSince(marginParameters);
}

// Holds just the hex rotation about the y axis, or a zero angle when there is no transform source.
// The centres and tilt angles are handled apart, in inversePoiPlacement().
XForm BaseSurface::getTransform()
{
    Transformer rotation;
    const TransformParameters* source = getTransformSource();
    rotationAboutY(source ? source->getHexRotation() : 0.0, rotation);
    return XForm(rotation);
}

// The caller shares the vtkPolyData and gets no copy. The lock covers handing out the pointer, not
// what the caller later reads through it.
vtkSmartPointer<vtkPolyData> BaseSurface::getOutput()
{
    update();
    std::lock_guard<std::mutex> lock(updateMutex());
    return output;
}

void BaseSurface::setAbutmentParameters(AbutmentParameters parameters)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    abutmentParameters.assign(parameters);
}

// Updating and reading under one lock makes both values come from the same build.
void BaseSurface::updateAndGetCurvatureExtremes(double& concave, double& convex)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    updateUnlocked(*m_logger, "BaseSurface");
    concave = largestConcaveCurvature;
    convex = largestConvexCurvature;
}

// Holds no lock here, since getMaxEmergenceDirection() takes the mutex itself.
Vector3 BaseSurface::updateAndGetMaxEmergenceDirection()
{
    update();
    return getMaxEmergenceDirection();
}

// The new preference alone starts no rebuild, because needsUpdate() does not compare it; pass
// forceRecompute to have it applied at once. The callback runs with the mutex held, so it sees one
// consistent build but must not call a method that locks, or the thread would block itself.
void BaseSurface::updateAndRead(const Preference& preference, bool forceRecompute,
                                const std::function<void(const BaseSurface&)>& read)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    this->preference = preference;
    if (forceRecompute)
        forceUpdate = true;
    updateUnlocked(*m_logger, "BaseSurface");
    if (read)
        read(*this);
}

std::vector<Vector3> BaseSurface::getProfileEndTangents()
{
    return accessUpdated(*m_logger, "BaseSurface", [this] { return profileEndTangents; });
}

void BaseSurface::updateAndRead(const Preference& preference, bool filletPenalties, bool forceRecompute,
                                const std::function<void(const BaseSurface&)>& read)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    this->preference = preference;
    // The setting stays in place after this call and also governs later updates, until it is set
    // again.
    collectFilletPenalty = filletPenalties;
    if (forceRecompute)
        forceUpdate = true;
    updateUnlocked(*m_logger, "BaseSurface");
    if (read)
        read(*this);
}

void BaseSurface::recompute()
{
    // Starts at the largest possible angle because the profiles lower it by minimum. The lists
    // below are emptied because the profiles append to them.
    minSharpnessAngle = 180.0;
    penalties.clear();
    for (std::vector<double>* measures : {&coneMeasures, &angleMeasures, &keepOutMeasures, &filletMeasures,
                                          &cornerDepths, &reflexCornerDepths})
        measures->clear();
    // Quarters are taken with profileCount / 4, which would be 0 below 4. The member itself is
    // corrected, so clearChanges() records 4 and no further rebuild follows from the correction.
    if (profileCount < 4)
    {
        m_logger->warn("BaseSurface: profile count " + std::to_string(profileCount) +
                       " is below 4, 4 is used.");
        profileCount = 4;
    }

    // The order matters: contours and point matrix are derived from the geometry made first. The
    // result code is not looked at here; a failure shows in valid.
    computeGeometry();
    computeContours(profileSampleCount, profileCount);
    computeSurfacePointMatrixAP();
    if (outputEnabled)
    {
        resetPolyData(output);
        writeOutput(output);
    }
}

// Records the inputs of the finished build as the new reference for needsUpdate(), and drops both
// force flags so that one request leads to one rebuild.
void BaseSurface::clearChanges()
{
    abutmentParameters.setBaseChanged(false);
    if (margin)
        marginParameters = margin->parameters;
    m_lastConstraintProfileStep = constraintProfileStep;
    m_lastProfileCount = profileCount;
    m_lastProfileSampleCount = profileSampleCount;
    forceUpdate = false;
    forceUpdate2 = false;
}

// Packs the shape values by position, and the callers rely on the indices: 2 and 4 are diameters
// that get halved, 3 and 5 heights, 6 and 7 the same fillet radius, 8 and 9 angles in degrees, 10
// the transition curve radius, 13 and 14 the scaled lowest margin height and its ratio.
std::array<double, 15> BaseSurface::getEmergenceShapeParameters()
{
    AbutmentParameters& a = abutmentParameters;
    // Changes the stored parameters, so it has to run before the values are read into the array.
    a.normalizeEmergenceStart();
    // A ratio of zero stands for "not set" and becomes 0.85.
    const double ratio = std::fabs(startHeightRatio) < 1e-6 ? 0.85 : startHeightRatio;

    double lowest = 0.0;
    if (margin)
    {
        Transformer poi;
        if (const TransformParameters* t = getTransformSource())
            makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
        else
            makePoiTransform(0.0, 0.0, 90.0, 90.0, poi);
        const XForm placement(poi);
        bool first = true;
        for (const Point3& p : {margin->getFacialPoint(), margin->getLeftmostPoint(),
                                margin->getLingualPoint(), margin->getRightmostPoint()})
        {
            // Keeps the least height of the four margin points after placement. Heights of 3.0,
            // 2.4, 2.0 and 2.6 give 2.0, and with the ratio 0.85 entry 13 becomes 1.7. Without a
            // margin it is 0.
            const double h = std::fabs(placement.transformPoint(p).y);
            lowest = first ? h : std::min(lowest, h);
            first = false;
        }
    }

    return {a.getEmergControlAngle(),
            0.0,
            a.getEmergStartDiameter(),
            a.getEmergStartHeight(),
            a.getEmergTransitDiameter(),
            a.getEmergTransitHeight(),
            a.getEmergFilletRadius(),
            a.getEmergFilletRadius(),
            a.getEmergOrientAngle(),
            a.getEmergAxialAngle(),
            a.getEmergTransCurveRadius(),
            0.0,
            0.0,
            lowest * ratio,
            ratio};
}

// Returns facial, left, lingual, right and facial again, so that a spline through the five values
// ends where it began. The angles from computeEmergenceAngles() have the same order.
std::vector<double> BaseSurface::collectEmergenceHeights()
{
    const AbutmentParameters& a = abutmentParameters;
    std::vector<double> heights{a.getEmergHeightFace(), a.getEmergHeightLeft(), a.getEmergHeightLing(),
                                a.getEmergHeightRight(), a.getEmergHeightFace()};
    // Needs useEmergenceHeights from the current parameters, which computeGeometry() sets
    // beforehand. A quarter left at zero then gets the minimum height, while with the flag off
    // zeros are kept.
    if (useEmergenceHeights)
        for (double& h : heights)
            if (std::fabs(h) < 1e-6)
                h = minEmergenceHeight;
    return heights;
}

// Raises angles that are flatter than the straight line from the lead-in edge to the margin, by a
// configured share of the gap; it lowers none. Returns -1 and changes nothing when the list sizes
// do not fit together.
int BaseSurface::adjustEmergenceAngles(const std::vector<Point3>& points, const std::vector<double>& heights,
                                       std::vector<double>& angles)
{
    const std::size_t n = heights.size();
    if (n < 2 || points.size() < n || angles.size() != n)
        return -1;
    // Index distance between neighbouring quarters. 81 points and five heights give 20, so the
    // points 0, 20, 40 and 60 are used.
    const std::size_t step = points.size() / (n - 1);
    const double conusHeight = Config::getDouble("Model", "ConusEmergenceHeight");
    const double factor = Config::getDouble("Model", "EmergenceAngleAdjustFactor");

    bool allConus = true;
    for (std::size_t i = 0; i + 1 < n; ++i)
        allConus = allConus && std::fabs(heights[i] - conusHeight) <= 1e-6;
    // When the four quarters all have the configured conus height, the angles are kept as entered.
    if (allConus)
        return 0;

    const double outerRadius = outerRadiusOf(leadIn);
    const double totalHeight = leadIn.getTotalHeight();
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const std::size_t index = i * step;
        if (heights[i] < 1e-6 || index >= points.size())
            continue;
        const Point3& p = points[index];
        // Both legs are kept at 1e-6 or more, so a margin inside the lead-in radius gives an angle
        // near 0 instead of a negative one.
        const double radial = std::max(1e-6, std::max(outerRadius, std::hypot(p.x, p.z)) - outerRadius);
        const double vertical =
            std::max(1e-6, std::max(totalHeight, std::fabs(p.y) - heights[i]) - totalHeight);
        // Measured from the vertical and capped at 80 degrees. A radial leg of 3 and a vertical
        // leg of 3 give 45; an angle of 30 with a factor of 0.5 then rises to 37.5.
        const double geometric = std::min(80.0, std::atan2(radial, vertical) * 180.0 / kPi);
        if (angles[i] < geometric)
            angles[i] += (geometric - angles[i]) * factor;
    }
    // Restores the closing copy, since the loop leaves out the last entry.
    angles[n - 1] = angles[0];
    return 0;
}

// Turns the copy about the y axis by an angle in radians. At a quarter turn, x = 1, z = 0 becomes
// x = 0, z = -1. Both new values are computed before either is stored, because each needs the old
// pair.
void BaseSurface::turnTransitionCopy(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (Point3& p : _glbTransCurveTurned)
    {
        const double z = p.z * c - p.x * s;
        const double x = p.z * s + p.x * c;
        p.x = x;
        p.z = z;
    }
}

void BaseSurface::computeQuarterCornerPoints()
{
    // Leaves four entries in any case; they stay default points when there are fewer than four
    // distinct corners.
    quarterCornerPoints.assign(4, Point3());
    const std::vector<Point3>& points = cornerPoints.getPoints();
    std::array<Point3, 4> quarters;
    if (!selectQuarterPoints(points, quarters))
        return;
    const XForm inverse = inversePoiPlacement();
    for (int i = 0; i < 4; ++i)
        quarterCornerPoints[i] = inverse.transformPoint(quarters[i]);
}

// Undoes the placement given by the centres and tilt angles. Without a source it assumes zero
// centres and 90 degrees for both angles, the same fallback that getEmergenceShapeParameters()
// uses.
XForm BaseSurface::inversePoiPlacement() const
{
    Transformer poi;
    if (const TransformParameters* t = getTransformSource())
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    else
        makePoiTransform(0.0, 0.0, 90.0, 90.0, poi);
    poi.invert();
    return XForm(poi);
}

void BaseSurface::appendLoop(const std::vector<Point3>& points)
{
    // A curve without knots is still appended and merely logged, so the loops after it keep their
    // positions in the list.
    _baseVcurves.push_back(InterpolatedCurve(2, PointVector(points), true, nullptr, nullptr));
    if (_baseVcurves.back().getNumberOfKnots() == 0)
        m_logger->warn("_baseVcurves.last() getNumKnots() == 0 is zero.");
}

// Turns margin and parameters into profiles and cross loops. Returns -1 with valid false and the
// profile data emptied when no margin curve can be made.
int BaseSurface::computeGeometry()
{
    const std::array<double, 15> p = getEmergenceShapeParameters();
    // Set on each build, because getSulcusStartColumn() answers from it.
    withTransition = p[5] >= 1e-6;
    useEmergenceHeights = abutmentParameters.hasEmergenceHeights();

    // Carries margin points into the model frame: the margin's own transform is combined with the
    // inverse of this surface's rotation.
    const XForm v = XForm(inverted(getTransform()), margin ? margin->getTransform() : XForm());
    std::vector<Point3> w;
    if (margin)
        margin->getMarginPoints(w, v);
    Margin::resamplePoints(w, 1.0);
    if (w.empty())
    {
        clearProfileData();
        m_logger->warn("margin size is zero.");
        valid = false;
        return -1;
    }
    // The loop is closed before it is reversed, so the same point is first and last in both
    // directions. The angle spline made at the end undoes the reversal in its abscissae.
    w.push_back(w.front());
    std::reverse(w.begin(), w.end());

    const InterpolatedCurve marginCurve(3, PointVector(w), true, nullptr, nullptr);
    if (marginCurve.getNumberOfKnots() == 0)
    {
        // The margin collapsed to a point (as under a singular transform): no profile can reach it.
        clearProfileData();
        m_logger->warn("margin curve is empty: the margin points coincide.");
        valid = false;
        return -1;
    }

    if (isTraceOn())
    {
        std::ostringstream marginText, abutmentText;
        marginText << "Margin Parameters: " << marginParameters;
        abutmentText << "Abutment Parameters: " << abutmentParameters;
        m_logger->debug(marginText.str());
        m_logger->debug(abutmentText.str());
    }

    const std::vector<double> heights = collectEmergenceHeights();
    std::vector<double> angles = computeEmergenceAngles(abutmentParameters, v);
    // Uses the reversed, closed loop, and must run before the angle spline is made from the
    // adjusted values.
    adjustEmergenceAngles(w, heights, angles);

    // No abscissae are passed in; readers take the range from getX() and address the spline by a
    // share of it.
    CubicSpline angleSpline5(std::vector<double>(), angles, 1);
    angleSpline5.computeCoefficients();
    CubicSpline heightSpline5(std::vector<double>(), heights, 1);
    heightSpline5.computeCoefficients();

    const AbutmentParameters& a = abutmentParameters;
    // One quarter height above 1e-6 is enough to switch this on.
    const bool hasEpsHeights = a.getEpsFacialHeight() > 1e-6 || a.getEpsLingualHeight() > 1e-6 ||
                               a.getEpsLeftHeight() > 1e-6 || a.getEpsRightHeight() > 1e-6;
    KeepOutProfile keepOut(interfaceRadius, keepOutRadius, keepOutHeight, keepOutRadius2, keepOutHeight2,
                           hasEpsHeights);

    const double totalHeight = leadIn.getTotalHeight();
    const double outerRadius = outerRadiusOf(leadIn);
    // The inverse of the formula in makeCircle(), so the circles start in the direction of the
    // first margin point and the seams of all loops line up. For w[0] at x = 3, z = 0 the angle is
    // -90 degrees, and makeCircle() then starts on the positive x side.
    const double startAngle = std::atan2(-w[0].x, -w[0].z);

    // Must come before the loops are appended, because it empties _baseVcurves, and before the
    // corner and spline lists used below, because it fills them.
    computeEmergenceProfiles(outerRadius, totalHeight, marginCurve, angleSpline5, heightSpline5, keepOut, v,
                             p, startAngle);

    const double orient = p[8] * kPi / 180.0;
    const double axial = p[9] * kPi / 180.0;
    // Without a transition height the transition curve falls back to the lead-in edge, and the
    // same test below keeps it out of the loops.
    double transRadius = outerRadius;
    double transTop = totalHeight;
    if (p[5] > 1e-6)
    {
        transRadius = p[4] / 2.0;
        transTop = totalHeight + p[5];
    }

    // The circles and curves below are requested with as many points as the margin loop, so that
    // points of equal index belong together.
    const int n = static_cast<int>(w.size());
    const std::vector<Point3> bottomCircle = makeCircle(leadIn.interfaceRadius, 0.0, startAngle, n);
    if (bottomCircle.empty())
        m_logger->warn("bottomCircle size is zero.");
    // The loops go in from the interface to the margin: interface circle, second lead-in circle if
    // there is one, transition curve if it has height, start curve, margin. That makes three to
    // five loops.
    appendLoop(bottomCircle);
    if (leadIn.hasSecondLeadIn)
    {
        const std::vector<Point3> leadInCircle2nd = makeCircle(outerRadius, totalHeight, startAngle, n);
        if (leadInCircle2nd.empty())
            m_logger->warn("leadInCircle2nd size is zero.");
        appendLoop(leadInCircle2nd);
    }

    _glbTransCurve = computeConstraintTransCurve(outerRadius, totalHeight, transRadius, transTop, startAngle,
                                                 orient, axial, p[10], n, true, true);
    // The original keeps the orientation; when asked for, the copy has it turned back out.
    _glbTransCurveTurned = _glbTransCurve;
    if (rotateTransitionCopy)
        turnTransitionCopy(-orient);
    if (p[5] > 1e-6)
    {
        if (_glbTransCurve.empty())
            m_logger->warn("_glbTransCurve size is zero.");
        appendLoop(_glbTransCurve);
    }

    PointVector stPoly;
    if (cornerEndPoints.size() > 0)
    {
        // A failed fit is logged and does not end the build; the start loop is appended afterwards
        // all the same, which keeps the order of the loops.
        try
        {
            const ApproximatedCurve fitted(2, cornerEndPoints.size(), cornerEndPoints, nullptr, nullptr);
            fitted.samplePoints(n, stPoly, -1.0, -1.0);
        }
        catch (const std::exception& e)
        {
            m_logger->warn(std::string("start curve fit failed: ") + e.what());
        }
    }
    if (stPoly.size() == 0)
        m_logger->warn("stPoly size is zero");
    const std::vector<Point3> startCurve = stPoly.getPoints();
    if (startCurve.empty())
        m_logger->warn("startCurve size is zero");
    appendLoop(startCurve);

    appendLoop(w);

    computeQuarterCornerPoints();

    // The profiles were stored with falling abscissae, for example 10, 7.5, 5, 2.5, 0 on a range
    // of 0 to 10 with four steps. Reversing both lists together makes them rise and keeps each
    // angle with its place.
    std::reverse(angleSplineParams.begin(), angleSplineParams.end());
    std::reverse(angleSplineValues.begin(), angleSplineValues.end());
    angleSpline = std::make_unique<CubicSpline>(angleSplineParams, angleSplineValues, 1);
    angleSpline->computeCoefficients();
    return 0;
}

void BaseSurface::clearProfileData()
{
    for (std::vector<ProfilePiece>& pieces : profilePieces)
        pieces.clear();
    profilePieces.clear();
    profileCurves.clear();
    _baseVcurves.clear();
    arcEndPoints = PointVector();
    cornerEndPoints = PointVector();
    cornerPoints = PointVector();
    profileFilletRadii.clear();
    _glbTransCurve.clear();
    _glbTransCurveTurned.clear();
    filletShortfalls.clear();
    marginLimitExcesses.clear();
    profileKeyPoints.clear();
    // Back to zero because the profiles raise both extremes by maximum; an old value would
    // otherwise survive a smaller build.
    largestConcaveCurvature = 0.0;
    largestConvexCurvature = 0.0;
}

// Finds the least distance between margin height and emergence height at the quarters. 36 profiles
// are probed at 0, 9, 18, 27 and 36. The result lies between 0 and 10, and distances below 1e-6,
// negative ones included, count as 0.
double BaseSurface::computeMinMarginClearance(const NurbsCurve& marginCurve, const CubicSpline& heightSpline5)
{
    const int count = profileCount;
    const int q = count / 4;
    const double s0 = marginCurve.getStartParameter(), s1 = marginCurve.getEndParameter();
    const std::vector<double>& x = heightSpline5.getX();
    const double first = x.empty() ? 0.0 : x.front(), last = x.empty() ? 0.0 : x.back();
    double clearance = 10.0;
    // A quarter step of 0 would keep the loop below from ever ending.
    if (count <= 0 || q <= 0)
        return clearance;
    for (int i = 0; i <= count; i += q)
    {
        const double v = static_cast<double>(i) / count;
        const Point3 m = marginCurve.evaluate(s0 + v * (s1 - s0));
        const double height = heightSpline5.getValue(first + v * (last - first));
        double difference = std::fabs(m.y) - height;
        if (difference < 1e-6)
            difference = 0.0;
        clearance = std::min(clearance, difference);
    }
    return clearance;
}

Vector3 BaseSurface::getMarginDirection(const Point3& marginPoint, const XForm& marginToModel)
{
    Vector3 d(marginPoint.x, 0.0, marginPoint.z);
    const Vector3 n = marginToModel.rotate(Vector3(0.0, -1.0, 0.0));
    const double e = n.dot(d);
    if (e > 0.0)
        d.y = -e;
    return d;
}

// Builds count + 1 profiles around the margin, the last in the place of the first, and collects
// their measures, points and angles. Returns 23 after a keep-out violation, otherwise 0; sharp,
// low or narrow profiles and missing curves show in valid, not in the result.
int BaseSurface::computeEmergenceProfiles(double outerRadius, double totalHeight,
                                          const NurbsCurve& marginCurve, const CubicSpline& angleSpline5,
                                          const CubicSpline& heightSpline5, KeepOutProfile& keepOut,
                                          const XForm& marginToModel, const std::array<double, 15>& p,
                                          double startAngle)
{
    // Also drops the results of the previous build, since everything below is appended.
    clearProfileData();
    const TransformParameters* transform = getTransformSource();
    PoiAxisAngle poiAxis(transform ? transform->getAngleFl() : 90.0,
                         transform ? transform->getAngleMd() : 90.0, 0.0, coneLimitMax, coneLimitOffset);
    penalties.clear();
    angleSplineParams.clear();
    angleSplineValues.clear();
    profileFrames.clear();
    profileEndPoints.clear();
    profileEndTangents.clear();

    const double startRadius = p[2] / 2.0;
    const double startHeight = p[3];
    const double transRadius = p[4] / 2.0;
    const double transHeight = p[5];
    const double orient = p[8] * kPi / 180.0;
    const double axial = p[9] * kPi / 180.0;

    const int count = profileCount;
    computeProfileTransCurve(outerRadius, totalHeight, transRadius, transHeight, startAngle, orient, axial,
                             p[10], count);
    computeStartCurve(totalHeight, startRadius, startHeight, transHeight, startAngle, orient, axial, p[6],
                      count);

    // The loop runs from 0 to count inclusive and indexes these three lists without a check of its
    // own, so a shorter list has to stop the build here.
    const std::size_t needed = static_cast<std::size_t>(count) + 1;
    for (const auto& list : {std::make_pair("constraintTransCurve", constraintTransCurve.size()),
                             std::make_pair("emergenceStartCurve", emergenceStartCurve.size()),
                             std::make_pair("profileFilletRadii", profileFilletRadii.size())})
    {
        if (list.second < needed)
        {
            m_logger->error(std::string("BaseSurface::computeEmergenceProfiles: ") + list.first + " holds " +
                            std::to_string(list.second) + " entries instead of " + std::to_string(needed) +
                            "; the profiles are not built.");
            valid = false;
            return 0;
        }
    }

    // A step outside 1 to count - 1 becomes 1, which avoids a division by zero and measures all
    // profiles.
    int step = constraintProfileStep;
    if (step < 1 || step >= count)
        step = 1;
    maxCornerDepth = 0.0;
    maxReflexCornerDepth = 0.0;

    const double clearance = computeMinMarginClearance(marginCurve, heightSpline5);
    const double s0 = marginCurve.getStartParameter(), s1 = marginCurve.getEndParameter();
    const std::vector<double>& abscissae = angleSpline5.getX();
    const double first = abscissae.empty() ? 0.0 : abscissae.front();
    const double last = abscissae.empty() ? 4.0 : abscissae.back();
    // Violation points and margin angles are given in the margin frame, so the way back is needed
    // as well.
    const XForm toMargin = inverted(marginToModel);
    Transformer placement;
    marginToModel.toTransformer(placement);
    int result = 0;
    profileEndPoints.reserve(needed);
    profilePieces.reserve(needed);
    profileCurves.reserve(needed);
    profileKeyPoints.reserve(needed);
    profileFrames.reserve(needed);
    profileEndTangents.reserve(needed);

    // Margin curve and both splines are read at the same share v. With 36 profiles and abscissae
    // from 0 to 4, profile 9 has v = 0.25 and reads the splines at 1.
    for (int i = 0; i <= count; ++i)
    {
        const double v = static_cast<double>(i) / count;
        const double h = s0 + v * (s1 - s0);
        const Point3 m = marginCurve.evaluate(h);
        const double angle = angleSpline5.getValue(first + v * (last - first));
        const double height = heightSpline5.getValue(first + v * (last - first));
        const Vector3 dir = getMarginDirection(m, marginToModel);

        const Point3& s = emergenceStartCurve[static_cast<std::size_t>(i)];
        const Point3& t = constraintTransCurve[static_cast<std::size_t>(i)];
        // The start and transition curves have their height in z, so the distance from the axis
        // comes from x and y. The results are points in the plane of the profile, with radius as x
        // and height as z.
        const Point3 startPoint(std::hypot(s.x, s.y), 0.0, s.z);
        const Point3 limitPoint(std::hypot(t.x, t.y), 0.0, t.z);

        double coneLimit = 0.0;
        poiAxis.getLimitAngle(Point3(m.x, 0.0, m.z), coneLimit);

        EmergenceProfile profile(capAngle, leadIn.interfaceRadius, p[0], p[1], startRadius, startHeight,
                                 transRadius, transHeight, profileFilletRadii[static_cast<std::size_t>(i)],
                                 p[7], p[13], p[14], minEmergenceHeight, useEmergenceHeights, profileFlag,
                                 minFilletRadius, minReflexFilletRadius, &preference);
        profile.angleTolerance = angleTolerance;
        // Picks the profiles that contribute penalties. The last one is left out because it
        // repeats the first and would count twice. 36 profiles with a step of 3 give the twelve
        // from 0 to 33.
        const bool store = i != count && i % step == 0;

        if (isTraceOn())
        {
            std::ostringstream text;
            text << "[" << i << "]: radius=" << outerRadius << ",height=" << totalHeight
                 << ",sharpness=" << sharpness << ",angle=" << angle << ",point=" << m << ",vector=" << dir
                 << ",coneLimit=" << coneLimit;
            m_logger->debug(text.str());
        }

        double cornerDistance = height;
        // Where the margin leaves less room than the clearance found at the quarters, the distance
        // is shortened to keep that clearance. With a margin height of 3, a height of 1.5 and a
        // clearance of 2 it becomes 1.0, but not less than minEmergenceHeight.
        if (clearance > std::fabs(m.y) - height)
            cornerDistance = std::max(minEmergenceHeight, std::fabs(m.y) - clearance);

        // Has to run before the getters and result fields of profile are read below. The cone
        // limit, start point and limit point all belong to this one direction.
        const int status = profile.compute(leadIn.leadInRadius, leadIn.leadInHeight, outerRadius, totalHeight,
                                           sharpness, cornerDistance, angle, m, dir, coneLimit, store,
                                           collectFilletPenalty, placement, &startPoint, &limitPoint);

        // Kept for each profile, including the closing one and those skipped for penalties, so the
        // index i means the same profile in these lists.
        profilePieces.push_back(profile.getPieces());
        filletShortfalls.push_back(profile.filletShortfall);
        marginLimitExcesses.push_back(profile.marginLimitExcess);
        minSharpnessAngle = std::min(minSharpnessAngle, getProfileSharpness(profile));

        const Point3 mw = toMargin.transformPoint(m);
        const char* violation = nullptr;
        const char* action = nullptr;
        // The codes 20, 21 and 22 become a message and make the surface invalid. Other codes pass
        // without a message, and the loop goes on in either case.
        if (status == 20)
        {
            violation = "emergence profile too sharp";
            action = "decrease margin width or increase height";
        }
        else if (status == 22)
        {
            violation = "emergence profile too low";
            action = "increase height or increase emergence angle";
        }
        else if (status == 21)
        {
            violation = "margin width too small";
            action = "increase margin width";
        }
        if (violation)
        {
            setViolationPoint(mw);
            setViolationText(violation);
            setActionText(action);
            valid = false;
        }

        if (store)
        {
            penalties.insert(penalties.end(), profile.penalties.begin(), profile.penalties.end());
            coneMeasures.push_back(profile.conePenalty);
            angleMeasures.push_back(profile.profileAnglePenalty);
            cornerDepths.push_back(profile.cornerDepth);
            reflexCornerDepths.push_back(profile.cornerDepthReflex);
        }
        // The extremes take in all profiles, not just the stored ones, so a coarser step cannot
        // hide a deep corner.
        maxCornerDepth = std::max(maxCornerDepth, profile.cornerDepth);
        maxReflexCornerDepth = std::max(maxReflexCornerDepth, profile.cornerDepthReflex);
        double concave = 0.0, convex = 0.0;
        profile.getCurvatureExtremes(concave, convex);
        largestConcaveCurvature = std::max(largestConcaveCurvature, concave);
        largestConvexCurvature = std::max(largestConvexCurvature, convex);
        if (store && collectFilletPenalty)
            filletMeasures.push_back(profile.filletPenaltyValue);

        if (keepOutEnabled)
        {
            bool keepOutViolation = false;
            keepOut.checkProfile(profile, keepOutViolation, profile.getLimitPointHeight(), s.z,
                                 std::hypot(s.x, s.y), store, minEmergenceHeight, 0.1);
            // The same gate as above. The keep-out penalties go both into the common list and into
            // one of their own.
            if (store)
            {
                penalties.insert(penalties.end(), keepOut.penalties.begin(), keepOut.penalties.end());
                keepOutMeasures.insert(keepOutMeasures.end(), keepOut.penalties.begin(),
                                       keepOut.penalties.end());
            }
            if (keepOutViolation)
            {
                setViolationPoint(mw);
                setViolationText("keep out violation");
                setActionText("increase margin dimensions");
                valid = false;
                result = 23;
            }
        }

        // These lists grow together, one entry per profile. getMaxEmergenceDirection() relies on
        // it when it pairs a tangent with the frame of equal index.
        profileCurves.push_back(profile.getWorldCurve());
        cornerEndPoints.append(profile.getCornerEndPoint());
        profileKeyPoints.push_back(profile.getKeyPoints(true));
        // Filled just when emergence heights are in use; otherwise the list stays empty and must
        // not be indexed by profile.
        if (useEmergenceHeights)
            arcEndPoints.append(profile.getArcEndPoint());
        cornerPoints.append(profile.getCornerPoint(true));
        profileFrames.push_back(profile.getFrame());
        profileEndPoints.push_back(profile.getWorldPoint(1.0));
        profileEndTangents.push_back(profile.getLocalTangent(1.0));

        Vector3 tangentWorld = profile.getWorldTangent(1.0);
        // A tangent can vanish at the very end of the curve and would have no direction, so it is
        // then taken slightly before the end.
        if (tangentWorld.length() < 0.001)
            tangentWorld = profile.getWorldTangent(0.999);
        const Point3 pointWorld = profile.getWorldPoint(1.0);
        const Vector3 tangentMargin = toMargin.rotate(tangentWorld);
        const Point3 pointMargin = toMargin.transformPoint(pointWorld);
        // The plane through the end point and the margin's y axis. Projecting the tangent onto it
        // removes the sideways part, so the angle below is measured purely outward against upward.
        const Plane4 vertical(pointMargin, Point3(0.0, 1.0, 0.0), Point3(0.0, 0.0, 0.0));
        const Vector3 tangentInPlane(pointMargin, vertical.project(Point3(pointMargin + tangentMargin)));
        const Vector3 radial(pointMargin.x, 0.0, pointMargin.z);
        const double meet = radial.angle(tangentInPlane);
        angleSplineParams.push_back((s1 - s0) - h);
        // Turns the angle to the radial direction into one to the vertical: a tangent 60 degrees
        // from the radial gives 30, a horizontal one gives 90.
        angleSplineValues.push_back(90.0 - meet);
    }
    return result;
}

int BaseSurface::getSurfaceMesh(TriangleMesh& mesh, int /*unused1*/, int /*unused2*/)
{
    update();
    std::lock_guard<std::mutex> lock(updateMutex());
    fillSurfaceMesh(mesh);
    return 1;
}

bool BaseSurface::getSurfacePointMatrix(PointMatrix& out)
{
    update();
    {
        std::lock_guard<std::mutex> lock(updateMutex());
        out = surfacePoints;
    }
    update();
    std::lock_guard<std::mutex> lock(updateMutex());
    return valid;
}

// Reads the last build without updating. The first four entries are reset before the search, so on
// -2 they hold default points; entries beyond the fourth are not touched.
int BaseSurface::getQuarterTransitionPoints(std::vector<Point3>& out, bool /*fromModelFrame*/)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    if (out.size() < 4)
        out.resize(4);
    std::fill(out.begin(), out.begin() + 4, Point3());
    std::array<Point3, 4> quarters;
    if (!selectQuarterPoints(constraintTransCurve, quarters))
        return -2;
    std::copy(quarters.begin(), quarters.end(), out.begin());
    return 0;
}

int BaseSurface::getQuarterTransitionDims(std::vector<double>& radii, std::vector<double>& heights,
                                          bool fromModelFrame)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    return quarterTransitionDims(radii, heights, fromModelFrame);
}

// Takes no lock, so the caller must hold the update mutex.
int BaseSurface::quarterTransitionDims(std::vector<double>& radii, std::vector<double>& heights,
                                       bool fromModelFrame)
{
    return quarterCurveDims(constraintTransCurve, radii, heights, fromModelFrame);
}

int BaseSurface::getQuarterStartDims(std::vector<double>& radii, std::vector<double>& heights,
                                     bool fromModelFrame)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    return quarterCurveDims(emergenceStartCurve, radii, heights, fromModelFrame);
}

// Gives radius and height at the four quarters of a curve, zeros and -2 when it has fewer than
// four distinct points. The caller must hold the mutex and must name the frame the curve is in.
int BaseSurface::quarterCurveDims(const std::vector<Point3>& curve, std::vector<double>& radii,
                                  std::vector<double>& heights, bool fromModelFrame)
{
    for (std::vector<double>* list : {&radii, &heights})
    {
        if (list->size() < 4)
            list->resize(4);
        std::fill(list->begin(), list->begin() + 4, 0.0);
    }
    std::array<Point3, 4> quarters;
    if (!selectQuarterPoints(curve, quarters))
        return -2;
    for (int i = 0; i < 4; ++i)
    {
        const Point3& q = quarters[i];
        // In the model frame (3, -2, 4) gives height 2 and radius 5; in the curve's own frame (3,
        // 4, 2) gives the same pair.
        heights[i] = fromModelFrame ? -q.y : q.z;
        radii[i] = fromModelFrame ? std::hypot(q.x, q.z) : std::hypot(q.x, q.y);
    }
    return 0;
}

void BaseSurface::getStartCurveHeights(std::vector<double>& out, bool fromModelFrame)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    // Appends to out without clearing it, one height per point of the start curve.
    for (const Point3& p : emergenceStartCurve)
        out.push_back(fromModelFrame ? -p.y : p.z);
}

int BaseSurface::getQuarterKeyPoints(std::vector<Point3>& out, int index)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    return quarterKeyPoints(out, index);
}

// Returns key point index of the four quarter profiles, averaging two profiles where a quarter
// falls between them. -1 means an index outside 0 to 7, -2 too few profiles. The caller must hold
// the mutex.
int BaseSurface::quarterKeyPoints(std::vector<Point3>& out, int index)
{
    if (index >= 8 || index < 0)
        return -1;
    if (out.size() < 4)
        out.resize(4);
    std::fill(out.begin(), out.begin() + 4, Point3());
    // Index 7 is not compared itself: whether the profiles close is then judged by key point 0.
    const std::size_t closureIndex = index == 7 ? 0 : static_cast<std::size_t>(index);
    std::array<QuarterPick, 4> picks;
    const std::size_t count = profileKeyPoints.size();
    const bool closed =
        count > 1 && profileKeyPoints.front().size() > closureIndex &&
        profileKeyPoints.back().size() > closureIndex &&
        profileKeyPoints.front()[closureIndex].distanceSquared(profileKeyPoints.back()[closureIndex]) < 1e-6;
    if (!pickQuarters(count, closed, picks))
        return -2;
    const auto keyPoint = [&](int profile)
    {
        const std::vector<Point3>& points = profileKeyPoints[static_cast<std::size_t>(profile)];
        // A profile with fewer key points contributes a default point instead of being read past
        // its end.
        return static_cast<std::size_t>(index) < points.size() ? points[static_cast<std::size_t>(index)]
                                                               : Point3();
    };
    const XForm inverse = inversePoiPlacement();
    for (int i = 0; i < 4; ++i)
    {
        Point3 q = keyPoint(picks[i].first);
        if (picks[i].second >= 0)
            q = Point3((q + keyPoint(picks[i].second)) * 0.5);
        // Entry 7 is handed out as stored, while the others are taken back through the inverse
        // placement.
        out[i] = index == 7 ? q : inverse.transformPoint(q);
    }
    return 0;
}

// The radius is the distance between key points 2 and 6 of a quarter. The mutex is already held,
// hence the helper without a lock. If either set cannot be had, all four radii are 0 and the
// result is still 0.
int BaseSurface::getQuarterFilletRadii(std::vector<double>& out)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    if (out.size() < 4)
        out.resize(4);
    std::vector<Point3> starts, centres;
    const bool taken = quarterKeyPoints(starts, 2) == 0 && quarterKeyPoints(centres, 6) == 0;
    for (int i = 0; i < 4; ++i)
        out[i] = taken ? starts[i].distance(centres[i]) : 0.0;
    return 0;
}

int BaseSurface::getQuarterProfiles(std::vector<std::vector<Point3>>& out)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    if (out.size() < 4)
        out.resize(4);
    // Clears all lists, including those beyond the fourth, so nothing from an earlier call remains
    // when -2 is returned.
    for (std::vector<Point3>& list : out)
        list.clear();
    const std::size_t count = profileKeyPoints.size();
    const bool closed = count > 1 && !profileKeyPoints.front().empty() && !profileKeyPoints.back().empty() &&
                        profileKeyPoints.front()[0].distanceSquared(profileKeyPoints.back()[0]) < 1e-6;
    std::array<QuarterPick, 4> picks;
    if (!pickQuarters(count, closed, picks))
        return -2;
    const XForm inverse = inversePoiPlacement();
    for (int i = 0; i < 4; ++i)
    {
        const std::vector<Point3>& a = profileKeyPoints[static_cast<std::size_t>(picks[i].first)];
        if (picks[i].second < 0)
        {
            out[i] = a;
        }
        else
        {
            const std::vector<Point3>& b = profileKeyPoints[static_cast<std::size_t>(picks[i].second)];
            // Points are averaged pair by pair, which needs equal counts; with different counts
            // this quarter's list stays empty.
            if (a.size() == b.size())
                for (std::size_t k = 0; k < a.size(); ++k)
                    out[i].push_back(Point3((a[k] + b[k]) * 0.5));
        }
        for (Point3& q : out[i])
            q = inverse.transformPoint(q);
    }
    return 0;
}

Vector3 BaseSurface::getMaxEmergenceDirection()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    double best = -100000.0;
    int chosen = -1;
    for (std::size_t i = 0; i < profileEndTangents.size(); ++i)
    {
        const Vector3& t = profileEndTangents[i];
        // Tangents that do not point to negative x are passed over.
        if (!(t.x < 0.0))
            continue;
        // Degrees beyond the vertical: a tangent of (-1, 1) has a direction of 135 and counts as
        // 45, while (-1, -1) counts as 0. On equal angles the earlier profile wins, as the
        // comparison is strict.
        const double a = std::max(0.0, std::atan2(t.y, t.x) * 180.0 / kPi - 90.0);
        if (a > best)
        {
            best = a;
            chosen = static_cast<int>(i);
        }
    }
    if (chosen <= 0 || static_cast<std::size_t>(chosen) >= profileFrames.size())
        return Vector3(0.0, -1.0, 0.0);
    // The tangent is local to its profile and needs the frame of the same profile to become a
    // world direction.
    return profileFrames[static_cast<std::size_t>(chosen)]
        .toWorldVector(profileEndTangents[static_cast<std::size_t>(chosen)])
        .getNormalized();
}

// Reads the last built spline without updating; x counts from the start of the unreversed margin,
// and the angle is in degrees from the vertical. Before the first build the answer is 0.
double BaseSurface::getEmergenceAngleAt(double x)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    return angleSpline ? angleSpline->getValue(x) : 0.0;
}

// Replaces the lead-in values for the next rebuild, which it does not start itself. A height of 0
// or less switches the first lead-in off, and hasSecondLeadIn is left as it is.
void BaseSurface::setLeadInOverride(double radius, double height, double radius2, double height2)
{
    leadIn.leadInHeight = height;
    leadIn.hasLeadIn = height > 0.0;
    leadIn.leadInRadius = radius;
    // The second radius is never smaller than the first: 2.0 and 1.8 give 2.0.
    leadIn.leadInRadius2 = std::max(radius2, radius);
    leadIn.leadInHeight2 = height2;
    leadInHeight2 = height2;
}

// Reports the same edge radius and height from which computeGeometry() starts the profiles.
void BaseSurface::getLeadInDimensions(double& radius, double& height)
{
    std::lock_guard<std::mutex> lock(updateMutex());
    radius = outerRadiusOf(leadIn);
    height = leadIn.getTotalHeight();
}

// Depends on withTransition from the last computeGeometry(), so the surface has to be built before
// the answer means anything.
int BaseSurface::getSulcusStartColumn()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    return withTransition ? 6 : 2;
}

// Turns each entered angle into a direction in its quarter's vertical plane, rotates it with m and
// reads the angle back in that plane. Without rotation a facial 30 stays 30; a tilt that turns it
// into 40 turns a lingual 30 into 20. The facial value is repeated to close the loop.
std::vector<double> computeEmergenceAngles(const AbutmentParameters& parameters, const XForm& m)
{
    const auto rad = [](double degrees) { return degrees * kPi / 180.0; };
    const auto deg = [](double radians) { return radians * 180.0 / kPi; };
    const double face = rad(parameters.getEmergAngleFace());
    const double left = rad(parameters.getEmergAngleLeft());
    const double ling = rad(parameters.getEmergAngleLing());
    const double right = rad(parameters.getEmergAngleRight());
    const Vector3 f = m.rotate(Vector3(0.0, -std::cos(face), -std::sin(face)));
    const Vector3 l = m.rotate(Vector3(-std::sin(left), -std::cos(left), 0.0));
    const Vector3 g = m.rotate(Vector3(0.0, -std::cos(ling), std::sin(ling)));
    const Vector3 r = m.rotate(Vector3(std::sin(right), -std::cos(right), 0.0));
    const double facial = deg(std::atan2(-f.z, -f.y));
    return {facial, deg(std::atan2(-l.x, -l.y)), deg(std::atan2(g.z, -g.y)), deg(std::atan2(r.x, -r.y)),
            facial};
}

// Returns a closed circle at y = -height. count includes the closing point: 5 gives steps of 90
// degrees, with the fifth point back on the first apart from rounding.
std::vector<Point3> makeCircle(double radius, double height, double startAngle, int count)
{
    std::vector<Point3> points;
    if (count < 1)
        return points;
    // A single point has no step, and count - 1 would be a division by zero.
    const double step = count > 1 ? 2.0 * kPi / (count - 1) : 0.0;
    for (int k = 0; k < count; ++k)
    {
        const double t = startAngle + k * step;
        points.emplace_back(-radius * std::sin(t), -height, -radius * std::cos(t));
    }
    return points;
}

// The angle between the profile's radial axis and the tangent at the start of the arc. A vanishing
// tangent gives 1e-6, which pulls the minimum over the profiles practically to zero instead of
// passing unnoticed.
double getProfileSharpness(const EmergenceProfile& profile)
{
    const Vector3 tangent = profile.getArcStartTangent();
    if (tangent.length() < 1e-6)
        return 1e-6;
    return Vector3(1.0, 0.0, 0.0).angle(tangent);
}

} // namespace KTV
