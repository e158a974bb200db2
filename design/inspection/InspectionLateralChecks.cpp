// The lateral clearance (items 20, 21) and lateral reduction (items 18, 19) checks of the
// inspection tool component.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/AutomationCPP.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/Preference.h"
#include "design/crowninit/NeighborLoader.h"
#include "design/inspection/InspectionChecks_p.h"
#include "design/inspection/InspectionNeighbors.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/CounterBore.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Conversions.h"

#include <cmath>
#include <vector>

namespace KTV
{

namespace
{
// Start value of the minimum searches and the range handed to the ray queries. It is only ever
// copied, never computed with, so testing the best distance for equality with it reliably tells
// whether anything was hit.
constexpr double kNone = 3.4028234663852886e38;
constexpr double kPi = 3.14159265358979323846;

// The core profile at the angle (radians, 40 points), local frame.
std::vector<Point3> coreProfile(AbutmentComp* abutment, double angle)
{
    std::vector<Point3> profile;
    Point3 transition;
    // Without a core the profile stays empty. Callers drop short profiles, or find no point in
    // them, instead of failing.
    if (AbutmentCore* core = abutment->getCore())
        core->computeBlendAtAngle(angle, 40, profile, transition);
    return profile;
}

// Points first, first + step, ... of a list of at least 16 points.
void takeFrom(const std::vector<Point3>& points, std::size_t first, std::size_t step,
              std::vector<Point3>& out)
{
    // The callers start at index 15, so a shorter list has nothing to give.
    if (points.size() < 16)
        return;
    // Results are appended, which lets callers gather several profiles in one list. From 40
    // points, a start of 15 and a step of 4 pick 15, 19 and so on up to 39, seven points; a step
    // of 5 picks five.
    for (std::size_t i = first; i < points.size(); i += step)
        out.push_back(points[i]);
}

// The points of the list that the occlusal profile reports above it.
std::vector<Point3> aboveProfile(AbutmentComp* abutment, const std::vector<Point3>& points)
{
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    // Without an occlusal profile no point passes, so the calling check has no samples from this
    // filter.
    if (!profile)
        return {};
    PointVector in, out;
    for (const Point3& p : points)
        in.append(p);
    profile->selectPointsAbove(in, out);
    return out.getPoints();
}

struct NeighbourRecords
{
    NeighborInfo lower, upper;
};

// Follows the chain from the abutment to the case, its report and the report's neighbours. If any
// link is absent, both records keep their default state.
NeighbourRecords neighbourRecordsOf(AbutmentComp* abutment)
{
    NeighbourRecords records;
    QuorvaneCaseComp* root = findQuorvaneCaseComp(abutment);
    InspectionReportComp* report = root ? root->getInspectionReport() : nullptr;
    if (report && report->getNeighbors())
    {
        records.lower = getLowerNeighbor(*report->getNeighbors(), abutment->getToothNumber());
        records.upper = getUpperNeighbor(*report->getNeighbors(), abutment->getToothNumber());
    }
    return records;
}
} // namespace

// For each side, samples of the core profile facing that neighbour are filtered, and the smallest
// distance to the neighbour's surface is taken by ray and by closest point. Two kinds of index are
// in use: per side (0 for the lower number) and per item (item - 20). The criteria arrays follow
// the item, the neighbour and record arrays the side.
void InspectionToolComp::inspectLateralClearance(AbutmentComp* abutment,
                                                 AdjacentToothComp* lowerSideNeighbour,
                                                 AdjacentToothComp* higherSideNeighbour)
{
    const int tooth = abutment->getToothNumber();
    // In the first and third quadrants the lower-numbered neighbour is on the side of item 21, the
    // one tied to limited distal space below; in the others it is on the side of item 20.
    const bool firstOrThird = detail::isFirstOrThirdQuadrantTooth(tooth);
    // Lower-number side, then higher-number side.
    const int items[2] = {firstOrThird ? 21 : 20, firstOrThird ? 20 : 21};
    const NeighbourRecords records = neighbourRecordsOf(abutment);
    const NeighborInfo* sideRecords[2] = {&records.lower, &records.upper};
    AdjacentToothComp* neighbours[2] = {lowerSideNeighbour, higherSideNeighbour};
    if (!lowerSideNeighbour && !higherSideNeighbour)
    {
        // A side whose record value is 1 stays enabled although there is no surface to measure, so
        // its item is left without a value instead of being switched off.
        for (int side = 0; side < 2; ++side)
            if (sideRecords[side]->value != 1)
                m_result.setEnabled(items[side], false);
        return;
    }

    double lowerTol[2] = {0, 0}, upperTol[2] = {0, 0}, ideal[2] = {0, 0};
    for (int k = 0; k < 2; ++k)
        m_criteria->getCriterion(20 + k, tooth, 0.0, 0, lowerTol[k], upperTol[k], ideal[k], "Default");
    const AutomationCPP reduce = abutment->getAutomationValue("Reduce ideal lateral clearance");
    // An id below zero means the automation value is not present, and the ideals stay as the
    // criteria gave them.
    if (reduce.getId() >= 0)
    {
        const double by = toDouble(reduce.getValue());
        for (int k = 0; k < 2; ++k)
        {
            // Both limits are later derived from the ideal, so this shifts the whole window. With
            // an ideal of 1.5, a lower tolerance of 0.3 and a reduction of 0.5, the lower limit
            // drops from 1.2 to 0.7.
            ideal[k] -= by;
            m_result.setAdjusted(20 + k, true);
        }
    }
    Preference preference;
    abutment->getPreference(preference);
    const int tissue = preference.getMarginWidthOption();
    const bool idealLimits = tissue == 0 || tissue == 4;

    // The bore radius plus the minimum wall around it, if there is a counterbore. Samples closer
    // to the axis than this are left out.
    const double innerRadius =
        abutment->getInterfaceParameters().cboreDia / 2.0 +
        (abutment->getCounterBore() ? abutment->getCounterBore()->minimumWallThickness : 0.0);
    PreInspector* preInspection = detail::preInspectorOf(abutment, m_preInspection);
    for (int side = 0; side < 2; ++side)
    {
        const int item = items[side];
        AdjacentToothComp* neighbour = neighbours[side];
        // The same rule as for two absent neighbours, applied to one side while the other is still
        // measured.
        if (!neighbour)
        {
            if (sideRecords[side]->value != 1)
                m_result.setEnabled(item, false);
            continue;
        }
        const Octree* octree = neighbour->getSurfaceOctree();
        if (!octree)
            continue;

        // Angle 0 faces local +x and pi faces -x, matching the ray direction chosen below. The
        // profiles 0.25 radians to either side, about 14 degrees, widen the sampled area.
        const double base = side == 0 ? 0.0 : kPi;
        std::vector<Point3> candidates;
        for (double angle : {base, base + 0.25, base - 0.25})
        {
            const std::vector<Point3> profile = coreProfile(abutment, angle);
            if (profile.size() < 2)
                continue;
            PointVector through;
            for (const Point3& p : profile)
                through.append(p);
            // The profile is turned into a curve and sampled again before points are picked, so
            // the picks come from the curve and not from the original profile points.
            const InterpolatedCurve curve(2, through, true, nullptr, nullptr);
            PointVector resampled;
            curve.samplePoints(40, resampled, -1.0, -1.0);
            takeFrom(resampled.getPoints(), 15, 4, candidates);
        }
        std::vector<Point3> kept;
        for (const Point3& p : aboveProfile(abutment, candidates))
        {
            const Point3 u = abutment->localToWorldPoint(p, true);
            // The radius is compared after conversion with the flag true, but the kept point
            // remains local because both conversions are needed again below.
            if (std::hypot(u.x, u.z) >= innerRadius)
                kept.push_back(p);
        }
        Vector3 direction = abutment->localToWorldDirection(Vector3(1.0, 0.0, 0.0), false);
        direction = normalize(side == 0 ? direction : -direction);

        double best = kNone;
        Point3 bestSample, bestHit;
        int bestIndex = -1;
        bool bestIsRay = false;
        std::vector<Point3> shown;
        for (const Point3& p : kept)
        {
            const Point3 K = abutment->localToWorldPoint(p, false);
            shown.push_back(abutment->localToWorldPoint(p, true));
            Point3 hit;
            double distance = 0.0;
            int triangle = -1;
            bool behind = false;
            // First way of measuring: straight along the side direction. It matters when the
            // closest point lies outside the cone tested below.
            if (octree->intersectRay(K, direction, hit, distance, triangle, false, behind, false, kNone) &&
                distance < best)
            {
                best = distance;
                bestSample = K;
                bestHit = hit;
                bestIndex = triangle;
                bestIsRay = true;
            }
            Point3 q;
            int index = -1;
            const double d = octree->getClosestPoint(K, q, index);
            const Vector3 towards(K, q);
            // Second way: the closest point, accepted only within 30 degrees of the side
            // direction, so that surface above or below does not count as lateral. At distance 1.0
            // a sideways drift of 0.4 gives a cosine of about 0.92 and passes, while 0.6 gives 0.8
            // and fails against 0.866. The test for d above zero must come first, as it guards the
            // division.
            if (d > 0.0 && towards.dot(direction) / d > std::cos(kPi / 6.0) && d < best)
            {
                best = d;
                bestSample = K;
                bestHit = q;
                bestIndex = index;
                // Ray hits and closest points are looked up by different patch functions, so this
                // flag has to change together with the index.
                bestIsRay = false;
            }
        }
        // With nothing hit, the item gets neither a value nor limits, and the loop goes on to the
        // other side.
        if (best == kNone)
            continue;
        Point3 from, to;
        abutment->toLocalPoint(from, bestSample, true);
        abutment->toLocalPoint(to, bestHit, true);
        m_tool->setSegment(item, from, to);
        m_tool->setPoints(item, shown);
        PointMatrix patch;
        toUnitFrame(abutment,
                    bestIsRay ? neighbour->getPatchOfTriangle(bestIndex)
                              : neighbour->getPatchAround(bestIndex),
                    patch);
        m_tool->setGrid(item, patch);
        m_result.setValue(item, best);
        const int k = item - 20;
        // Margin width options 0 and 4 get a window around the ideal. The others keep only the
        // lower bound, with 9999 in place of an upper one.
        if (idealLimits)
            m_result.setLimits(item, ideal[k], ideal[k] - lowerTol[k], ideal[k] + upperTol[k]);
        else
            m_result.setLimits(item, -9999.0, ideal[k] - lowerTol[k], 9999.0);
        if (preInspection)
        {
            const PreInspectionEntry& entry = preInspection->getEntry(tooth);
            if (item == 21)
                detail::markUnachievable(m_result, item, entry.limitedDistalSpace, "Limited Distal Space");
            else
                detail::markUnachievable(m_result, item, entry.limitedMesialSpace, "Limited Mesial Space");
        }
    }
}

// Pass 0 measures item 18 towards the facial side and pass 1 item 19 towards the opposite side.
// Both use the restoration target if it uses a restoration, otherwise the crown; with neither,
// both items are disabled.
void InspectionToolComp::inspectLateralReduction(AbutmentComp* abutment,
                                                 RestorationTargetComp* restorationTarget)
{
    const bool againstTarget = restorationTarget && restorationTarget->usesRestoration();
    CrownComp* crown = againstTarget ? nullptr : detail::crownOfAbutment(abutment);
    if (!againstTarget && !crown)
    {
        m_result.setEnabled(18, false);
        m_result.setEnabled(19, false);
        return;
    }
    const int tooth = abutment->getToothNumber();
    double lowerTol[2] = {0, 0}, upperTol[2] = {0, 0}, ideal[2] = {0, 0};
    for (int k = 0; k < 2; ++k)
        m_criteria->getCriterion(18 + k, tooth, 0.0, 0, lowerTol[k], upperTol[k], ideal[k], "Default");

    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    OcclusalProfile* profile = abutment->getOcclusalProfile();
    // Without occlusion data the origin stands in for both points. They are used only as
    // candidates on the facial side of anterior teeth against the target, and still have to pass
    // aboveProfile.
    const Point3 p4 = occlusion ? occlusion->getOcclusionPoint4() : Point3(0, 0, 0);
    const Point3 p3 = occlusion ? occlusion->getOcclusionPoint3() : Point3(0, 0, 0);
    const Octree* crownSurface = crown ? crown->getCrownOctree() : nullptr;
    const Point3 unset(-99.0, -99.0, -99.0);

    for (int pass = 0; pass < 2; ++pass)
    {
        const int item = 18 + pass;
        const bool facial = pass == 0;
        // The profile angle and the direction must point the same way: 3 pi / 2 goes with local -z
        // and pi / 2 with +z.
        const double angle = facial ? 3.0 * kPi / 2.0 : kPi / 2.0;
        const Vector3 localDirection(0.0, 0.0, facial ? -1.0 : 1.0);

        std::vector<Point3> samples;
        // The facial crown case measures from a single point at a chosen height, and that point
        // does not go through aboveProfile.
        if (!againstTarget && facial)
        {
            const AbutmentParameters& parameters = abutment->getParams();
            Margin* margin = abutment->getMarginModel();
            const double m = margin ? -margin->getFacialPoint().y : 0.0;
            // Heights count upwards along -y. The target height is 60 percent of the way from the
            // margin to the facial cusp: a margin at 1 and a cusp height of 6 give 4. Without a
            // margin the margin height is 0.
            const double h = m + 0.6 * (parameters.getCuspHeightFacial() - m);
            // If the bevel starts above the target height, that height lies on the core, so the
            // first core point above it is taken. Otherwise the point is searched on the cusp
            // segment.
            if (parameters.getBevelFacial() > h)
            {
                for (const Point3& p : coreProfile(abutment, angle))
                    if (-p.y > h)
                    {
                        samples.push_back(p);
                        break;
                    }
            }
            else if (profile)
            {
                Point3 p;
                Vector3 across, tangent;
                // Walks the segment from 0 to 1 in steps of 0.05 and stops at the first point
                // above the target height. If none is above it, the point at parameter 1 is used.
                for (int i = 0; i <= 20; ++i)
                {
                    profile->pointOnCuspSegment(0.05 * i, p, across, tangent);
                    if (-p.y > h)
                        break;
                }
                samples.push_back(p);
            }
        }
        else
        {
            std::vector<Point3> candidates;
            // Anterior teeth on the non-facial side are sampled on the cusp alone. Everything else
            // that gets here uses three core profiles.
            if (!abutment->isPosterior() && !facial)
            {
                if (profile)
                    profile->sampleCuspPoints(3, 5, candidates);
            }
            else
            {
                for (double a : {angle, angle + 0.25, angle - 0.25})
                    takeFrom(coreProfile(abutment, a), 15, 5, candidates);
                if (!abutment->isPosterior())
                {
                    candidates.push_back(p4);
                    candidates.push_back(p3);
                    candidates.push_back(Point3((p3 + p4) / 2.0));
                }
            }
            samples = aboveProfile(abutment, candidates);
        }

        // Used for the target only. Crown rays are cast in the crown's own frame with the local
        // direction.
        const Vector3 direction = normalize(abutment->localToWorldDirection(localDirection, false));
        double best = kNone;
        Point3 bestSample, bestHit = unset;
        int bestIndex = -1;
        std::vector<Point3> shown;
        for (const Point3& sample : samples)
        {
            const Point3 p = abutment->localToWorldPoint(sample, false);
            shown.push_back(abutment->localToWorldPoint(sample, true));
            double distance = 0.0;
            Point3 hit;
            int index = -1;
            if (againstTarget)
            {
                hit = restorationTarget->getClosestMarkedPoint(p, facial ? 0 : 1, index, direction, 40.0);
                distance = p.distance(hit);
            }
            else
            {
                if (!crownSurface)
                    continue;
                Point3 local, found;
                crown->toLocalPoint(local, p, false);
                int triangle = -1;
                bool behind = false;
                // Strict first attempt. The distance is measured in the crown's frame, and only
                // the hit point is converted back afterwards.
                bool accepted = crownSurface->intersectRay(local, localDirection, found, distance, triangle,
                                                           false, behind, false, kNone);
                // The second attempt runs only if the first found nothing, and accepts hits closer
                // than 3.0. That limit is checked before the sign changes. A hit behind the sample
                // becomes negative, so it beats every forward hit: with 1.2 ahead for one sample
                // and 0.4 behind for another, the result is -0.4.
                if (!accepted &&
                    crownSurface->intersectRay(local, localDirection, found, distance, triangle, true, behind,
                                               false, kNone) &&
                    distance < 3.0)
                {
                    accepted = true;
                    if (behind)
                        distance = -distance;
                }
                if (!accepted)
                    continue;
                hit = crown->localToWorldPoint(found, false);
            }
            if (distance < best)
            {
                best = distance;
                bestSample = p;
                bestHit = hit;
                bestIndex = index;
            }
        }
        // No hit, the unset point, or a distance of 10 or more all store -9999 as the value, and
        // this pass sets no limits or display data. The clearance check, by contrast, leaves its
        // item untouched.
        if (best == kNone || bestHit == unset || best >= 10.0)
        {
            m_result.setValue(item, -9999.0);
            continue;
        }
        Point3 from, to;
        abutment->toLocalPoint(from, bestSample, true);
        abutment->toLocalPoint(to, bestHit, true);
        m_tool->setSegment(item, from, to);
        m_tool->setPoints(item, shown);
        PointMatrix patch;
        // Crown hits carry no index, so their patch stays empty, and storing it gives the item an
        // empty grid.
        if (againstTarget && bestIndex >= 0)
            toUnitFrame(abutment, restorationTarget->getPatchAround(bestIndex), patch);
        m_tool->setGrid(item, patch);
        m_result.setValue(item, best);
        m_result.setLimits(item, ideal[pass], ideal[pass] - lowerTol[pass], ideal[pass] + upperTol[pass]);
    }
}

} // namespace KTV
