// The margin width checks of the inspection tool component: FL/MD ratio (item 40), blanching and
// gap against the sulcus surface (items 8 to 12) and the emergence angle at the margin (item 13).
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/AutomationCPP.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/Preference.h"
#include "data/records/TransformParameters.h"
#include "design/inspection/InspectionCheckFailure.h"
#include "design/inspection/InspectionChecks_p.h"
#include "design/models/Margin.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <limits>
#include <vector>

namespace KTV
{

// Thins n margin indices to at most about 40, starting at 0. Rounding happens at each step, so the
// stride settles on a whole number: n = 100 has a step of 2.5, yields 0, 3, 6 up to 99, and so
// gives 34 samples. Up to n = 40 each index is taken; n = 0 gives an empty list.
std::vector<int> detail::marginWidthSamples(int n)
{
    std::vector<int> samples;
    const double step = n / 40.0;
    for (int k = 0; k < n;)
    {
        samples.push_back(k);
        // Nearest integer, halves away from zero; at least one index further.
        const int next = static_cast<int>(std::round(k + step));
        // For small n the rounded value can equal k, for example 0 + 0.25 with n = 10. Moving on
        // by one keeps the loop from standing still.
        k = next > k ? next : k + 1;
    }
    return samples;
}

// Picks the sample nearest the index halfway round from 0, the index the facial reading uses. With
// n = 100 the target is 50, and 51 beats 48. On a tie the earlier sample stays; without samples
// the result is -1, which matches no index.
int detail::lingualMarginSample(const std::vector<int>& samples, int n)
{
    int lingual = -1;
    for (int k : samples)
        if (lingual < 0 || std::abs(k - n / 2) < std::abs(lingual - n / 2))
            lingual = k;
    return lingual;
}

namespace
{
// Start value of the searches for a minimum and the distance limit of the rays. The test for item
// 13 compares against it exactly, so it must be stored unchanged.
constexpr double kNone = 3.4028234663852886e38;
constexpr double kPi = 3.14159265358979323846;

// A kept extreme of the gap or blanching samples.
struct Extreme
{
    // An absolute distance. Whether it is a gap or blanching follows from which variable holds the
    // extreme; index -1 means that no sample has set it.
    double value;
    Point3 margin, hit;
    int index = -1;
};
} // namespace

// Records the width ratio, then walks the sampled margin points once. Each gives an emergence
// angle and, if the tissue option allows, a signed distance to the sulcus surface: positive is a
// gap, zero or negative is blanching. The extremes and the mean deviation are reported after the
// loop.
void InspectionToolComp::inspectMarginWidth(MarginComp* margin, AbutmentComp* abutment,
                                            MeshSurfaceComp* sulcusSurface, MeshSurfaceComp*, Feature*)
{
    const MarginParameters& parameters = margin->getParams();
    m_result.setValue(40, parameters.getWidthFl() / parameters.getWidthMd());
    m_result.setLimits(40, -9999.0, 0.45, 2.5);

    Preference preference;
    abutment->getPreference(preference);
    const int tissue = preference.getMarginWidthOption();
    // These options switch off the tissue measurements, but the emergence angle is still worked
    // out.
    const bool skipRays = tissue == 0 || tissue == 4;
    if (skipRays)
        for (int id : {8, 11, 12})
            m_result.setEnabled(id, false);
    else if (tissue == 1)
        m_result.setEnabled(12, false);
    // Leaves before items 9, 10 and 13 are touched; item 40 has already been recorded.
    if (!sulcusSurface && !skipRays)
    {
        for (int id : {8, 11, 12})
            m_result.setStatus(id, InspectionStatus::Unmeasurable);
        return;
    }

    if (abutment->getAutomationValue("Minimal pressure on facial and lingual margin").getId() >= 0 &&
        tissue == 1)
        for (int id : {9, 10})
        {
            m_result.setLimits(id, 0.2, 0.0, 0.6);
            m_result.setAdjusted(id, true);
        }
    else
        for (int id : {9, 10})
            m_result.setEnabled(id, false);
    if (abutment->getAutomationValue("Margins no sharp emergence angles(45 degree)").getId() >= 0)
    {
        m_result.setLimits(13, -9999.0, 45.0, 9999.0);
        m_result.setAdjusted(13, true);
    }
    else
        m_result.setEnabled(13, false);

    double B = 0.0, G = 0.0, I = 0.0;
    if (!skipRays)
    {
        bool automated = false;
        if (!abutment->computeTissuePressureLimits(&B, &G, &I, &automated))
            throw InspectionCheckFailure("undefined blanching and/or gap limits");
        m_result.setAdjusted(8, automated);
        // Gap and blanching share one signed scale that runs from -B to G with its ideal at I;
        // each item gets its own half, cut off at zero. With B = 0.5, G = 0.2 and I = -0.3, item
        // 11 has ideal 0 and range 0 to 0.2, item 8 has ideal 0.3 and range 0 to 0.5.
        m_result.setLimits(11, std::max(0.0, I), std::max(0.0, -B), std::max(0.0, G));
        m_result.setLimits(8, std::max(0.0, -I), std::max(0.0, -G), std::max(0.0, B));
        m_result.setLimits(12, 0.0, -9999.0, 0.1);
    }

    // P: the margin's local frame into the unit frame; U: the unit frame into case coordinates.
    Transformer poi;
    if (const TransformParameters* t = margin->getTransformParameters())
        makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                                t->getHexRotation(), poi);
    else
        makePoiTransformRotated(0.0, 0.0, 90.0, 90.0, 0.0, poi);
    const XForm P(poi);
    auto* unit = dynamic_cast<ToothUnitComp*>(margin->getParent());
    const XForm U = unit ? unit->getTransform() : XForm();
    // P acts first and U second, so UP takes a margin point straight to the case coordinates used
    // for the rays. A margin whose parent is no tooth unit gets an identity U.
    const XForm UP = U * P;
    const InterfaceParameters interface = abutment->getInterfaceParameters();
    const double leadInRadius = interface.leadinDia / 2.0;
    const Octree* sulcus = sulcusSurface ? sulcusSurface->getSurfaceOctree() : nullptr;

    std::vector<Point3> points;
    if (Margin* model = margin->getMarginModel())
    {
        // The model is brought up to date before its points are read. Without a model there are no
        // points, and the loop below does not run.
        model->update();
        model->getMarginPoints(points, XForm());
    }
    const int n = static_cast<int>(points.size());
    const std::vector<int> samples = detail::marginWidthSamples(n);
    const int lingualSample = detail::lingualMarginSample(samples, n);

    double smallestAngle = kNone;
    Point3 angleMargin, angleLeadIn;
    Extreme largestGap{0.0, {}, {}}, smallestGap{kNone, {}, {}}, largestBlanching{0.0, {}, {}},
        smallestBlanching{kNone, {}, {}};
    double facialBlanching = 0.0, lingualBlanching = 0.0, deviationSum = 0.0;
    int measuredCount = 0;
    for (int k : samples)
    {
        const Point3& m = points[std::size_t(k)];
        const Point3 p = P.transformPoint(m);
        // r is how far the margin point lies outside the lead-in radius, h how far it lies beyond
        // the lead-in height towards negative y. For p = (3, -2.5, 0), radius 2 and height 1.5
        // both are 1, which gives 45 degrees, just on the limit. Using atan2 keeps r = 0 valid, at
        // 90 degrees when h is positive.
        const double r = std::hypot(p.x, p.z) - leadInRadius;
        const double h = -p.y - interface.leadinHeight;
        const double angle = std::atan2(h, r) * 180.0 / kPi;
        if (angle < smallestAngle)
        {
            smallestAngle = angle;
            angleMargin = p;
            // Going inward by r at lead-in height ends on the lead-in circle: in the same example
            // (3, -1.5, 0) moves to (2, -1.5, 0).
            const Vector3 inward = normalize(Vector3(-p.x, 0.0, -p.z));
            angleLeadIn = Point3(Point3(p.x, -interface.leadinHeight, p.z) + inward * r);
        }
        if (skipRays || !sulcus)
            continue;

        const Point3 K = U.transformPoint(p);
        // The point on the margin's axis at the height of this sample; the rays point away from it
        // through K.
        const Point3 L = UP.transformPoint(Point3(0.0, m.y, 0.0));
        const Vector3 a = normalize(UP.rotate(Vector3(0.0, 1.0, 0.0)));
        const Vector3 d0 = normalize(Vector3(L, K));
        const Vector3 t = normalize(d0.cross(a));
        // One ray straight outward and four slightly tilted ones, made by shifting the starting
        // point on the axis by 0.5 up, down and to either side.
        const Vector3 directions[5] = {
            d0, normalize(Vector3(Point3(L + a * 0.5), K)), normalize(Vector3(Point3(L - a * 0.5), K)),
            normalize(Vector3(Point3(L + t * 0.5), K)), normalize(Vector3(Point3(L - t * 0.5), K))};
        double best = kNone;
        Point3 bestHit;
        bool measured = false;
        for (int j = 0; j < 5; ++j)
        {
            const Vector3& d = directions[j];
            Point3 h1;
            double d1 = 0.0;
            int triangle = -1;
            bool behind = false;
            if (!sulcus->intersectRay(K, d, h1, d1, triangle, true, behind, false, kNone))
                continue;
            // A hit behind K means the tissue surface lies inside the margin, so the distance
            // turns negative.
            const double s1 = behind ? -d1 : d1;
            const Plane4 axisPlane(d, L);
            // Discards a hit on the far side of the axis, which belongs to the opposite wall of
            // the sulcus.
            if (!(axisPlane.distance(h1) > 0.0))
                continue;
            measured = true;
            double value = s1;
            Point3 hit = h1;
            Point3 h2;
            double d2 = 0.0;
            // A second ray looks inward. If it finds the surface before the axis, it replaces the
            // outward reading even when that was closer, so blanching takes precedence within one
            // direction.
            if (sulcus->intersectRay(K, -d, h2, d2, triangle, false, behind, false, kNone) &&
                axisPlane.distance(h2) > 0.0)
            {
                value = -d2;
                hit = h2;
            }
            // Across the directions the smallest distance wins whatever its sign: 0.4, -0.3 and
            // 0.6 give -0.3.
            if (std::fabs(value) < std::fabs(best))
            {
                m_logger->debug("Found better min dist: " + toString(k) + ", " + toString(j));
                m_logger->debug("Prev dist: " + toString(best) + ", cur dist: " + toString(value));
                best = value;
                bestHit = hit;
            }
        }
        // A sample without any accepted hit is left out of the mean as well as the extremes.
        if (!measured)
            continue;
        deviationSum += std::fabs(best + std::max(0.0, -I));
        ++measuredCount;
        const double magnitude = std::fabs(best);
        Extreme& large = best > 0 ? largestGap : largestBlanching;
        Extreme& small = best > 0 ? smallestGap : smallestBlanching;
        if (magnitude > large.value)
            large = {magnitude, K, bestHit, k};
        if (magnitude < small.value)
            small = {magnitude, K, bestHit, k};
        if (best <= 0)
        {
            // Facial and lingual blanching stay 0 when their sample shows a gap or was not
            // measured.
            if (k == 0)
                facialBlanching = magnitude;
            if (k == lingualSample)
                lingualBlanching = magnitude;
        }
    }

    // Without measured samples the mean is NaN rather than 0, which would look like a perfect fit.
    const double deviation =
        measuredCount > 0 ? deviationSum / measuredCount : std::numeric_limits<double>::quiet_NaN();
    // Reports the largest gap unless the smallest alone breaks a limit. With a range of 0.1 to
    // 0.2, extremes of 0.15 and 0.05 report 0.05. If no sample had a gap, the untouched start
    // value selects the largest, whose index is -1. Blanching below follows the same rule with B
    // and G swapped.
    const Extreme& gap = largestGap.value > std::max(0.0, G) || smallestGap.value >= std::max(0.0, -B)
                             ? largestGap
                             : smallestGap;
    const Extreme& blanching =
        largestBlanching.value > std::max(0.0, B) || smallestBlanching.value >= std::max(0.0, -G)
            ? largestBlanching
            : smallestBlanching;
    const int tooth = abutment->getToothNumber();
    const bool rightIsDistal = detail::isFirstOrThirdQuadrantTooth(tooth);
    auto toUnit = [&](const Point3& casePoint)
    {
        Point3 out;
        margin->toLocalPoint(out, casePoint, true);
        return out;
    };
    PointMatrix grid;
    if (sulcusSurface)
        toUnitFrame(abutment, sulcusSurface->getGrid(), grid);
    if (!skipRays)
    {
        m_result.setLocation(8, blanching.index, n, rightIsDistal);
        m_result.setLocation(11, gap.index, n, rightIsDistal);
    }
    // An extreme that no sample reached reports 0.
    auto reported = [](const Extreme& e) { return e.index < 0 ? 0.0 : e.value; };
    if (m_result.isEnabled(8))
    {
        m_tool->setSegment(8, toUnit(blanching.margin), toUnit(blanching.hit));
        m_tool->setGrid(8, grid);
        m_result.setValue(8, reported(blanching));
    }
    if (m_result.isEnabled(11))
    {
        m_tool->setSegment(11, toUnit(gap.margin), toUnit(gap.hit));
        m_tool->setGrid(11, grid);
        m_result.setValue(11, reported(gap));
    }
    if (m_result.isEnabled(12))
    {
        // Shows the same segment as item 11, though the value is the mean deviation over all
        // measured samples.
        m_tool->setSegment(12, toUnit(gap.margin), toUnit(gap.hit));
        m_tool->setGrid(12, grid);
        m_result.setValue(12, deviation);
    }
    if (m_result.isEnabled(9))
        m_result.setValue(9, facialBlanching);
    if (m_result.isEnabled(10))
        m_result.setValue(10, lingualBlanching);
    // Without margin samples no angle was found and item 13 gets no value. Its points are already
    // in the unit frame, so they need no conversion.
    if (m_result.isEnabled(13) && smallestAngle != kNone)
    {
        m_tool->setSegment(13, angleMargin, angleLeadIn);
        m_result.setValue(13, smallestAngle);
    }
}

} // namespace KTV
