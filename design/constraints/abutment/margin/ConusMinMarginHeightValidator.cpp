/*
 * Checks that a margin stays far enough above the transition curve of the base surface, and either
 * raises its heights or reports it. Both curves are brought into the base frame with the same
 * direction and point count, because they are compared index by index. The fix moves them on into
 * the margin frame, reduces each to four key points and derives new heights from the tilted cone.
 * Heights are -y throughout, so a larger y means a lower point.
 */
#include "design/constraints/abutment/margin/ConusMinMarginHeightValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/ConusAbutmentParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "data/records/MarginParameters.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "geometry/curves/Polyline.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace KTV
{

namespace
{

constexpr double kConusPiHalfTurn = 3.14159265358979323846;

// The height of the margin frame's point at local y through the 3 x 4 part of transform.
double heightThrough(const Transformer& transform, double y)
{
    // The result is negated to give a height: with an identity transform, y = -1.8 gives 1.8.
    return -transformPoint(transform.m, Point3(0.0, y, 0.0)).y;
}

// The closed list started at index start.
void startAt(std::vector<Point3>& points, int start)
{
    Polyline line(points, true);
    line.updateClosure();
    line.open();
    line.setStartIndex(start);
    line.close();
    points = line.getPoints();
}

} // namespace

ConusMinMarginHeightValidator::ConusMinMarginHeightValidator()
    : ToothPartDesign("ConusMinMarginHeightValidator")
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conusminmarginheightvalidator");
}

ConusMinMarginHeightValidator::ConusMinMarginHeightValidator(bool autoFix)
    : ToothPartDesign("ConusMinMarginHeightValidator"), autoFix(autoFix)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.conusminmarginheightvalidator");
}

ConusMinMarginHeightValidator::~ConusMinMarginHeightValidator() = default;

void ConusMinMarginHeightValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    if (!abutment || !marginComp || !abutment->shiftValid() || !marginComp->getParams().isModified())
        return;
    Margin* margin = marginComp->getMarginModel();
    BaseSurface* base = abutment->getBaseSurface();
    if (!margin || !base)
        return;

    // a leads out of the margin frame and the inverse of b into the base frame, so their product
    // takes margin points straight to base coordinates. Its inverse is kept for the fix, which
    // works in the margin frame.
    Transformer a, b;
    margin->getTransform().toTransformer(a);
    base->getTransform().toTransformer(b);
    b.invert();
    Transformer toBase;
    toBase.multiply(b, a);
    Transformer toMargin = toBase;
    toMargin.invert();

    std::vector<Point3> t;
    margin->getMarginPoints(t, XForm(toBase));
    Margin::resamplePoints(t, 1.0);
    if (!t.empty())
        t.push_back(t.front());
    // The first point was appended before reversing, so the list still starts at the same point: A
    // B C A becomes A C B A.
    std::reverse(t.begin(), t.end());

    // The curve is read only after the update and copied, so the comparison works on a list of its
    // own.
    base->update();
    const std::vector<Point3> q = base->constraintTransCurve;
    const std::size_t n = q.size();
    if (t.size() != n)
    {
        std::vector<Point3> resampled;
        // The margin is sampled at n evenly spaced parameters with both ends included; for n = 5
        // these lie at 0, 0.25, 0.5, 0.75 and 1 of the range. A single sample takes the start,
        // which avoids dividing by n - 1 = 0. With too few margin points the list stays empty and
        // the size test below ends the solve.
        if (n >= 1 && t.size() >= 3)
        {
            const InterpolatedCurve curve(3, PointVector(t), true, nullptr, nullptr);
            const double u0 = curve.getStartParameter(), u1 = curve.getEndParameter();
            for (std::size_t i = 0; i < n; ++i)
                resampled.push_back(
                    curve.evaluate(n == 1 ? u0 : u0 + (static_cast<double>(i) / (n - 1)) * (u1 - u0)));
        }
        t = resampled;
    }
    if (t.size() != n)
        return;

    const double allowance = Config::getDouble("Model", "MinMarginHeightAllowrcance");
    double worst = -10000.0;
    bool isValid = true;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Positive when the margin is lower than the curve plus the allowance. With t.y = -2.0,
        // q.y = -2.1 and an allowance of 0.3 the excess is 0.4: the height is 2.0 where 2.4 is
        // needed.
        const double excess = t[i].y + allowance - q[i].y;
        if (excess > 0.0)
        {
            isValid = false;
            worst = std::max(worst, excess);
        }
    }
    if (isValid)
        return;
    if (autoFix)
    {
        // The fix works on a copy, so a refusal leaves the component's record as it was.
        MarginParameters copy = marginComp->getParams();
        if (autoFixMarginHeights(toMargin, t, copy, allowance, worst))
        {
            marginComp->setMarginParameters(copy);
            // The new heights change the margin, so the tooth unit is marked to be solved again.
            if (ToothUnitComp* unit = getToothUnitComp())
                unit->setNeedsResolve(true);
            return;
        }
        // Only a conus abutment has heights to fix; one the fix refused is reported.
        if (!dynamic_cast<ConusAbutmentComp*>(abutment))
            return;
    }
    reportViolation(Point3(0.0, 0.0, 0.0), "margin too low and close to interface", "adjust margin height");
    abutment->setShiftActive(false);
}

// Expects marginPoints in the base frame, with as many points as the transition curve and in the
// same order, as solve prepares them. Parameters are written only after the last possible refusal.
bool ConusMinMarginHeightValidator::autoFixMarginHeights(const Transformer& transform,
                                                         const std::vector<Point3>& marginPoints,
                                                         MarginParameters& parameters, double allowance,
                                                         double worstExcess)
{
    AbutmentComp* abutment = getAbutmentComp();
    auto* conus = dynamic_cast<ConusAbutmentComp*>(abutment);
    if (!conus)
        return false;
    const LeadIn leadIn(abutment->getInterfaceParameters());
    const double interfaceHeight = leadIn.getTotalHeight();
    // The lowest margin height accepted: the top of the lead-in plus the allowance, seen from the
    // margin frame.
    const double minLevel = heightThrough(transform, -(interfaceHeight + allowance));
    const double extra = heightThrough(transform, -std::fabs(worstExcess));

    std::vector<Point3> w = marginPoints;
    std::vector<Point3> k;
    if (BaseSurface* base = abutment->getBaseSurface())
        k = base->constraintTransCurve;
    // Subtracting from y lifts the curve by the allowance, so the height differences below already
    // include it.
    for (Point3& p : k)
        p.y -= allowance;
    transformPoints(transform, w);
    transformPoints(transform, k);

    // Puts the facial side at key point 0 and the lingual side at 2. When the lingual height is
    // greater, the facial side is the lowest point of the margin, otherwise the highest.
    const bool lingualHigher = parameters.getHeightLingual() > parameters.getHeightFacial();
    const int start = findExtremeIndex(w, lingualHigher);
    if (start > 0)
    {
        // Both lists are turned by the same index; turning only one would pair key points from
        // different sides.
        startAt(w, start);
        startAt(k, start);
    }
    std::array<double, 4> rk{}, hk{}, rw{}, hw{};
    // Key points of fewer than four points are zeros: heights from them would be made up.
    if (getQuarterHeights(k, rk, hk) != 0 || getQuarterHeights(w, rw, hw) != 0)
        return false;
    // Only the facial and lingual key points count here. Curve heights of 2.4 and 2.6 against
    // margin heights of 2.0 and 2.5 give a raise of 0.4. If neither falls short, the violation
    // lies elsewhere and the worst excess supplies the raise.
    double raise = std::max({0.0, hk[0] - hw[0], hk[2] - hw[2]});
    if (raise < 1e-6)
        raise = extra;

    const ConusAbutmentParameters& record = conus->getConusAbutmentParameters();
    const double taper = record.getPoiTaperAngle();
    // A zero taper has no cone to derive the heights from.
    if (!(taper > 1e-6))
        return false;
    const double h = record.getCoreHeight() + Config::getDouble("Model", "ConusCoreHeightBuffer");
    const double r = record.getTopDiameter() / 2.0;
    const double alpha = taper / 2.0 * kConusPiHalfTurn / 180.0;
    const Vector3 p = conus->getLocalPoi().getNormalized();
    // A direction along the y axis counts as untilted whichever way it points; an angle of 180
    // degrees would otherwise make tan(tilt / 2) blow up.
    const double tilt = std::fabs(p.x) > 1e-12 || std::fabs(p.z) > 1e-12
                            ? p.angle(Vector3(0.0, 1.0, 0.0)) * kConusPiHalfTurn / 180.0
                            : 0.0;
    const double J = std::tan(tilt / 2.0), L = std::tan(alpha), M = L * J;
    // The tilt the cone cannot follow (the conus computation refuses it too).
    if (M * M >= 1.0)
        return false;
    // below and above are how far the facial side drops and the lingual side rises from the margin
    // height W. An untilted cone has M = 0, so both are 0 and all heights become equal.
    const double N = r / L + h + (L * h + r) * J;
    const double below = N * M / (1.0 - M), above = N * M / (1.0 + M);
    // W is chosen so that neither side ends lower than its old height plus raise. With N = 60 and
    // M = 0.01, below is 0.606 and above 0.594. Old heights of 2.0 and 3.0 with a raise of 0.4
    // give V = 3.006, so facial becomes 2.4, lingual 3.6, and left and right their mean, 3.0.
    const double V = std::max(hw[0] + below, hw[2] - above) + raise;
    const double W = std::max(minLevel, V);
    parameters.setMarginHeight(W);
    parameters.setHeightFacial(W - below);
    parameters.setHeightLingual(W + above);
    parameters.setHeightLeft(((W - below) + (W + above)) / 2.0);
    parameters.setHeightRight(((W - below) + (W + above)) / 2.0);
    return true;
}

int ConusMinMarginHeightValidator::getQuarterPoints(const std::vector<Point3>& points,
                                                    std::array<Point3, 4>& keyPoints)
{
    keyPoints.fill(Point3(0.0, 0.0, 0.0));
    std::size_t n = points.size();
    if (n < 4)
        return -2;
    // A last point within 0.001 of the first is the closing duplicate and is not counted, so a
    // closed list needs five entries to pass.
    if (Vector3(points.front(), points.back()).dot(Vector3(points.front(), points.back())) < 1e-6)
        --n;
    if (n < 4)
        return -2;
    // Averages two neighbours where a key position falls between points. Eight distinct points
    // give indices 0, 2, 4 and 6; with nine, the opposite point lies halfway between 4 and 5.
    auto mid = [&](std::size_t i) { return Point3((points[i] + points[i + 1]) / 2.0); };
    const bool odd = n % 2 == 1;
    const std::size_t half = n / 2;
    const std::size_t quarter = half / 2;
    keyPoints[0] = points[0];
    keyPoints[2] = odd ? mid(half) : points[half];
    keyPoints[1] = half % 2 == 1 ? mid(quarter) : points[quarter];
    const std::size_t third = half + quarter + (odd ? 1 : 0);
    keyPoints[3] = odd ? mid(third) : points[third];
    return 0;
}

// After a -2 the radii and heights are all zero, so callers have to test the result before using
// them.
int ConusMinMarginHeightValidator::getQuarterHeights(const std::vector<Point3>& points,
                                                     std::array<double, 4>& radii,
                                                     std::array<double, 4>& heights)
{
    std::array<Point3, 4> keyPoints;
    const int result = getQuarterPoints(points, keyPoints);
    for (std::size_t i = 0; i < 4; ++i)
    {
        radii[i] = std::hypot(keyPoints[i].x, keyPoints[i].z);
        heights[i] = -keyPoints[i].y;
    }
    return result;
}

// For y values -2, -1.5 and -3, lowest returns index 1 and its opposite index 2.
int ConusMinMarginHeightValidator::findExtremeIndex(const std::vector<Point3>& points, bool lowest)
{
    if (points.empty())
        return -1;
    int best = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (lowest ? points[i].y > points[static_cast<std::size_t>(best)].y
                   : points[i].y < points[static_cast<std::size_t>(best)].y)
            best = static_cast<int>(i);
    return best;
}

} // namespace KTV
