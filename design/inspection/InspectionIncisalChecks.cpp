// The incisal clearance (item 16) and incisal reduction (item 17) checks of the inspection tool
// component, for anterior abutments.
#include "design/inspection/InspectionToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/teeth/OpposingTeethComp.h"
#include "components/teeth/RestorationTargetComp.h"
#include "data/catalogues/Blank.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/inspection/InspectionTool.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/InterfaceParameters.h"
#include "design/inspection/InspectionChecks_p.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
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
// The largest finite float, used as the starting minimum so that the first real distance replaces
// it.
constexpr double kNothingYet = 3.4028234663852886e38;

// Without a pre-inspector the space counts as not limited. The incisal checks read the occlusal
// space flag of the entry.
bool limitedIncisalSpace(PreInspector* preInspection, int tooth)
{
    return preInspection && preInspection->getEntry(tooth).limitedOcclusalSpace;
}

// The smallest distance from the points of a grid to an octree; kNothingYet for an empty grid.
double gridGap(const PointMatrix& grid, const Octree& to)
{
    double gap = kNothingYet;
    for (unsigned r = 0; r < grid.rows(); ++r)
        for (unsigned c = 0; c < grid.cols(); ++c)
        {
            Point3 closest;
            int index = -1;
            gap = std::min(gap, to.getClosestPoint(grid.getPoint(r, c), closest, index));
        }
    return gap;
}
} // namespace

// Takes the smallest distance from the abutment's occlusal contour to the opposing teeth.
// Distances are measured on points converted with the flag false, while the segment, points and
// patch for display use the flag true; mixing the two would compare points from different frames.
void InspectionToolComp::inspectIncisalClearance(AbutmentComp* abutment, OpposingTeethComp* opposingTeeth,
                                                 MeshSurfaceComp* occlusalSurface,
                                                 MeshSurfaceComp* lingualSurface)
{
    // Without an opposing surface the method leaves before writing anything, so item 16 keeps its
    // previous state.
    const Octree* opposing = opposingTeeth ? opposingTeeth->getSurfaceOctree() : nullptr;
    if (!opposing)
        return;
    const double h = abutment->getCoreHeight();
    double ideal = 0.0, minimum = 0.0, maximum = 0.0;
    bool given[3] = {false, false, false};
    abutment->getIncisalClearanceLimits(h, ideal, minimum, maximum, given[0], given[1], given[2]);
    // One flag of the three is enough to mark the item as adjusted.
    if (given[0] || given[1] || given[2])
        m_result.setAdjusted(16, true);

    std::vector<Point3> samples;
    // Without a profile the sample list stays empty, and the method ends at the check for shown
    // points, with no value or limits set.
    if (OcclusalProfile* profile = abutment->getOcclusalProfile())
        profile->sampleContourPoints(10, 30, 50, samples);
    const double radius = abutment->getInterfaceParameters().cboreDia / 2.0;
    std::vector<Point3> shown;
    double best = kNothingYet;
    Point3 bestSample, bestClosest;
    int bestIndex = -1;
    for (const Point3& sample : samples)
    {
        const Point3 unitPoint = abutment->localToWorldPoint(sample, true);
        // Drops samples over the bore, judged by their distance from the y axis. With a cboreDia
        // of 3 the radius is 1.5, so a point at x = 1, z = 1 (distance 1.41) is skipped.
        if (std::hypot(unitPoint.x, unitPoint.z) < radius)
            continue;
        shown.push_back(unitPoint);
        Point3 closest;
        int index = -1;
        const Point3 casePoint = abutment->localToWorldPoint(sample, false);
        const double distance = opposing->getClosestPoint(casePoint, closest, index);
        // The strict comparison keeps the earlier sample on a tie. Sample, hit and index must
        // change together, since the segment and the patch are built from them.
        if (distance < best)
        {
            best = distance;
            bestSample = casePoint;
            bestClosest = closest;
            bestIndex = index;
        }
    }
    // Past this point at least one sample has been measured, so the best pair can be used.
    if (shown.empty())
        return;

    Point3 from, to;
    abutment->toLocalPoint(from, bestSample, true);
    abutment->toLocalPoint(to, bestClosest, true);
    m_tool->setSegment(16, from, to);
    m_tool->setPoints(16, shown);
    // An index of -1 means there is no triangle to take a patch from.
    if (bestIndex >= 0)
    {
        PointMatrix patch;
        toUnitFrame(abutment, opposingTeeth->getPatchAround(bestIndex), patch);
        m_tool->setGrid(16, patch);
    }
    m_logger->debug("Facial cusp height: " + toString(abutment->getParams().getCuspHeightFacial()));
    m_logger->debug("Abutment core height: " + toString(h));
    m_logger->debug("Incisal clearance minDist: " + toString(best));
    m_result.setValue(16, best);

    MeshSurfaceComp* reference = abutment->isUpper() ? lingualSurface : occlusalSurface;
    if (reference)
    {
        const double gap = gridGap(reference->getGrid(), *opposing);
        // Besides ignoring distant surfaces, this test rejects the huge start value that gridGap
        // returns for an empty grid. With a maximum of 2.0 and a gap of 0.5, the maximum becomes
        // 2.5.
        if (gap < 10)
        {
            maximum += gap;
            m_logger->warn("Maximum incisal clearance has been adjusted to " + toString(maximum) +
                           " due to the estimated gap to opposing teeth " + toString(gap));
        }
    }
    // Must follow the widening above, or the limits would carry the maximum without the gap.
    m_result.setLimits(16, ideal, minimum, maximum);
    const int tooth = abutment->getToothNumber();
    detail::markUnachievable(m_result, 16,
                             limitedIncisalSpace(detail::preInspectorOf(abutment, m_preInspection), tooth),
                             "Limited Incisal Space");
}

// Measures from the occlusion points to the restoration target if it uses a restoration, and
// otherwise to the crown. With neither, item 17 is disabled rather than left without a value.
void InspectionToolComp::inspectIncisalReduction(AbutmentComp* abutment,
                                                 RestorationTargetComp* restorationTarget)
{
    const bool againstTarget = restorationTarget && restorationTarget->usesRestoration();
    CrownComp* crown = againstTarget ? nullptr : detail::crownOfAbutment(abutment);
    if (!againstTarget && !crown)
    {
        m_result.setEnabled(17, false);
        return;
    }
    const int tooth = abutment->getToothNumber();
    const double h = abutment->getCoreHeight();
    double lowerTol = 0.0, upperTol = 0.0, ideal = 0.0;
    // The core height goes into this lookup, so the tolerances can depend on it as well as on the
    // tooth.
    m_criteria->getCriterion(17, tooth, h, 0, lowerTol, upperTol, ideal, "Default");

    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    if (!occlusion)
        return;
    const Point3 p4 = occlusion->getOcclusionPoint4(), p3 = occlusion->getOcclusionPoint3();
    const Point3 local[3] = {p4, p3, Point3((p3 + p4) / 2.0)};
    const Octree* crownSurface = crown ? crown->getCrownOctree() : nullptr;
    // A hit equal to this point counts as no hit: if it ends up as the best one, the method leaves
    // without a value.
    const Point3 unset(-99.0, -99.0, -99.0);
    std::vector<Point3> shown;
    double best = kNothingYet;
    Point3 bestReference, bestHit;
    int bestIndex = -1;
    bool measured = false;
    for (const Point3& point : local)
    {
        shown.push_back(abutment->localToWorldPoint(point, true));
        const Point3 casePoint = abutment->localToWorldPoint(point, false);
        double distance = 0.0;
        Point3 hit;
        int index = -1;
        if (againstTarget)
        {
            // The two references work differently: the target returns a point and the distance is
            // computed here, while the crown helper fills in both and skips the point when it
            // returns false. Only the target supplies an index.
            hit = restorationTarget->getClosestMarkedPoint(casePoint, 2, index);
            distance = casePoint.distance(hit);
        }
        else if (!crownSurface || !detail::crownDistanceBelow(crown, *crownSurface, casePoint, distance, hit))
            continue;
        measured = true;
        if (distance < best)
        {
            best = distance;
            bestReference = casePoint;
            bestHit = hit;
            bestIndex = index;
        }
    }
    if (!measured || bestHit == unset)
        return;

    Point3 axisFrame;
    abutment->toLocalPoint(axisFrame, bestHit, false);
    // The amount by which the hit's height along the abutment axis exceeds the blank. It can raise
    // the upper limit: a hit at y = -14 with a blank height of 11.5 gives 2.5, which replaces an
    // ideal plus tolerance of 2.0. A negative excess simply loses to a larger regular limit.
    const double excess = std::fabs(axisFrame.y) - abutment->getBlank().height;
    Point3 from, to;
    abutment->toLocalPoint(from, bestReference, true);
    abutment->toLocalPoint(to, bestHit, true);
    m_tool->setSegment(17, from, to);
    m_tool->setPoints(17, shown);
    PointMatrix patch;
    // Against the crown the index stays -1, so the grid stored for the item is empty.
    if (againstTarget && bestIndex >= 0)
        toUnitFrame(abutment, restorationTarget->getPatchAround(bestIndex), patch);
    m_tool->setGrid(17, patch);
    m_result.setValue(17, best);
    m_result.setLimits(17, ideal, ideal - lowerTol, std::max(ideal + upperTol, excess));
    detail::markUnachievable(m_result, 17,
                             limitedIncisalSpace(detail::preInspectorOf(abutment, m_preInspection), tooth),
                             "Limited Incisal Space");
}

} // namespace KTV
