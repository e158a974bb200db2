// The occlusal clearance (item 14) and occlusal reduction (item 15) checks of the inspection tool
// component, on fifteen samples of the abutment's occlusal reference segments.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/catalogues/Blank.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/InterfaceParameters.h"
#include "design/inspection/InspectionChecks_p.h"
#include "design/models/AbutmentOcclusion.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/PointMatrix.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <vector>

namespace KTV
{

namespace
{
// Start value of the minimum searches, larger than any distance met in practice, so the first
// measured sample replaces it.
constexpr double kFarAway = 3.4028234663852886e38;

// The segments (3, 4), (7, 8) and (5, 6) of the occlusion model at the fractions 0, 0.25, 0.5,
// 0.75 and 1, in the abutment's axis frame; empty without the model.
std::vector<Point3> occlusalSamples(AbutmentComp* abutment)
{
    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    if (!occlusion)
        return {};
    const Point3 ends[3][2] = {{occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4()},
                               {occlusion->getOcclusionPoint7(), occlusion->getOcclusionPoint8()},
                               {occlusion->getOcclusionPoint5(), occlusion->getOcclusionPoint6()}};
    // Each segment adds five points in order, fifteen in all; t = 0.25 gives three quarters of the
    // first end plus a quarter of the second.
    std::vector<Point3> samples;
    for (const auto& segment : ends)
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
            samples.push_back(Point3(segment[0] * (1.0 - t) + segment[1] * t));
    return samples;
}

// A null preInspection counts as no limited space, as the entry is read only after the pointer
// test.
void markLimitedOcclusalSpace(InspectionResult& result, int item, PreInspector* preInspection, int tooth)
{
    detail::markUnachievable(result, item,
                             preInspection && preInspection->getEntry(tooth).limitedOcclusalSpace,
                             "Limited Occlusal Space");
}
} // namespace

// Finds the sample nearest to the opposing surface and reports that distance as item 14. Distances
// are taken in case coordinates, where the octree lives, while the geometry handed to m_tool is in
// the unit frame. Without an octree or a usable sample the item is left as it was.
void InspectionToolComp::inspectOcclusalClearance(AbutmentComp* abutment, OpposingTeethComp* opposingTeeth,
                                                  MeshSurfaceComp* occlusalContactSurface)
{
    const Octree* opposing = opposingTeeth ? opposingTeeth->getSurfaceOctree() : nullptr;
    if (!opposing)
        return;
    const double radius = abutment->getInterfaceParameters().interfaceDia / 2.0;
    std::vector<Point3> shown;
    double best = kFarAway;
    Point3 bestSample, bestClosest;
    int bestIndex = -1;
    for (const Point3& sample : occlusalSamples(abutment))
    {
        const Point3 unitPoint = abutment->localToWorldPoint(sample, true);
        // Samples closer to the unit frame's y axis than the interface radius are ignored. With
        // interfaceDia 4.0 the radius is 2.0, so a sample at x = 1, z = 1 (1.41 away) is dropped
        // and one at x = 2, z = 1 (2.24) is kept.
        if (std::hypot(unitPoint.x, unitPoint.z) < radius)
            continue;
        shown.push_back(unitPoint);
        Point3 closest;
        int index = -1;
        const double distance =
            opposing->getClosestPoint(abutment->localToWorldPoint(sample, false), closest, index);
        if (distance < best)
        {
            best = distance;
            bestSample = unitPoint;
            bestClosest = closest;
            bestIndex = index;
        }
    }
    // Also true when the abutment has no occlusion model, as there are then no samples.
    if (shown.empty())
        return;

    double ideal = 0.0, minimum = 0.0, maximum = 0.0;
    bool given[3] = {false, false, false};
    abutment->getOcclusalClearanceLimits(abutment->getCoreHeightAboveMargin(), ideal, minimum, maximum,
                                         given[0], given[1], given[2]);
    if (given[0] || given[1] || given[2])
        m_result.setAdjusted(14, true);

    Point3 closestUnit;
    // bestClosest came from the octree in case coordinates and has to be converted before it can
    // share a segment with bestSample.
    abutment->toLocalPoint(closestUnit, bestClosest, true);
    m_tool->setSegment(14, bestSample, closestUnit);
    m_tool->setPoints(14, shown);
    if (bestIndex >= 0)
    {
        PointMatrix patch;
        toUnitFrame(abutment, opposingTeeth->getPatchAround(bestIndex), patch);
        m_tool->setGrid(14, patch);
    }
    m_logger->debug("occlusal clearance minDist: " + toString(best));

    if (occlusalContactSurface)
    {
        const PointMatrix& grid = occlusalContactSurface->getGrid();
        double gap = kFarAway;
        for (unsigned r = 0; r < grid.rows(); ++r)
            for (unsigned c = 0; c < grid.cols(); ++c)
            {
                Point3 closest;
                int index = -1;
                gap = std::min(gap, opposing->getClosestPoint(grid.getPoint(r, c), closest, index));
            }
        // An empty grid leaves gap at kFarAway, which this test rejects too. With a maximum of 2.5
        // and a gap of 0.4 the maximum becomes 2.9; the ideal and the minimum stay as they are.
        if (gap < 5)
        {
            maximum += gap;
            m_logger->warn("Maximum occlusal clearance has been adjusted to " + toString(maximum) +
                           " due to the estimated gap to opposing teeth " + toString(gap));
        }
    }
    m_result.setValue(14, best);
    m_result.setLimits(14, ideal, minimum, maximum);
    const int tooth = abutment->getToothNumber();
    markLimitedOcclusalSpace(m_result, 14, detail::preInspectorOf(abutment, m_preInspection), tooth);
}

// Measures item 15 against the restoration target if it is in use, otherwise against the crown,
// and switches the item off when there is neither.
void InspectionToolComp::inspectOcclusalReduction(AbutmentComp* abutment,
                                                  RestorationTargetComp* restorationTarget)
{
    const bool againstTarget = restorationTarget && restorationTarget->usesRestoration();
    CrownComp* crown = detail::crownOfAbutment(abutment);
    if (!againstTarget && !crown)
    {
        m_result.setEnabled(15, false);
        return;
    }
    double ideal = 0.0, minimum = 0.0, maximum = 0.0;
    bool given[3] = {false, false, false};
    // The row of the crown's occlusal height; without a crown (measured against the target) the
    // plain lookup.
    abutment->getOcclusalReductionLimits(crown ? crown->getHeightAboveMargin() : 0.0, ideal, minimum, maximum,
                                         given[0], given[1], given[2]);

    const Octree* target = againstTarget ? restorationTarget->getOctree() : nullptr;
    // The early return above guarantees a crown whenever the target is not used, so crown may be
    // dereferenced here. At most one of the two octrees is set.
    const Octree* crownSurface = !againstTarget ? crown->getCrownOctree() : nullptr;
    std::vector<Point3> shown;
    double best = kFarAway;
    Point3 bestSample, bestSurface;
    int bestIndex = -1;
    bool measured = false;
    for (const Point3& sample : occlusalSamples(abutment))
    {
        const Point3 unitPoint = abutment->localToWorldPoint(sample, true);
        // Unlike in the clearance check, each sample is shown, including those that yield no
        // distance.
        shown.push_back(unitPoint);
        const Point3 casePoint = abutment->localToWorldPoint(sample, false);
        double distance = 0.0;
        Point3 surface;
        int index = -1;
        if (target)
        {
            distance = target->getClosestPoint(casePoint, surface, index);
        }
        else if (crownSurface)
        {
            if (!detail::crownDistanceBelow(crown, *crownSurface, casePoint, distance, surface))
                continue;
        }
        else
            continue;
        measured = true;
        if (distance < best)
        {
            best = distance;
            bestSample = unitPoint;
            bestSurface = surface;
            bestIndex = index;
        }
    }
    // Without a measured sample bestSurface holds no found point, so nothing below may run.
    if (!measured)
        return;

    Point3 axisFrame;
    abutment->toLocalPoint(axisFrame, bestSurface, false);
    // Height of the nearest surface point beyond the blank's height. At |y| = 12 and a blank
    // height of 10 it is 2, which raises a maximum of 1.5 to 2; a result below the maximum changes
    // nothing.
    const double heightLimit = std::fabs(axisFrame.y) - abutment->getBlank().height;
    Point3 surfaceUnit;
    abutment->toLocalPoint(surfaceUnit, bestSurface, true);
    m_tool->setSegment(15, bestSample, surfaceUnit);
    m_tool->setPoints(15, shown);
    // Only the target search fills bestIndex; the crown branch leaves it at -1, so no patch is
    // shown for a crown.
    if (target && bestIndex >= 0)
    {
        PointMatrix patch;
        toUnitFrame(abutment, restorationTarget->getPatchAround(bestIndex), patch);
        m_tool->setGrid(15, patch);
    }
    m_result.setValue(15, best);
    m_result.setLimits(15, ideal, minimum, std::max(maximum, heightLimit));
    markLimitedOcclusalSpace(m_result, 15, detail::preInspectorOf(abutment, m_preInspection),
                             abutment->getToothNumber());
}

} // namespace KTV
