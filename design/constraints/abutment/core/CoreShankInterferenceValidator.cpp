/*
 * Tests a zirconia abutment against the shank of the milling tool in two ways. A validation (mode
 * 0) passes the points of the counterbore cut to shankInterference, which works in the POI frame,
 * and turns an interference into a violation. Both kinds of run then measure how far the core tips
 * stand above the counterbore seating, which is reported in mode 0 and graded as penalties
 * otherwise. Other materials leave solve as soon as the penalties are reset.
 */
#include "design/constraints/abutment/core/CoreShankInterferenceValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "design/constraints/PoiFrame.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/ProngDetector.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace detail
{

ShankInterference shankInterference(const std::vector<Point3>& points, const Transformer& frame,
                                    double shankHeight, double shankDiameter, double tolerance)
{
    ShankInterference result;
    if (points.empty())
        return result;
    std::vector<int> minima, prevMaxOfMin, nextMaxOfMin, maxima, prevMinOfMax, nextMinOfMax;
    ProngDetector detector(points, frame);
    detector.getExtrema(minima, prevMaxOfMin, nextMaxOfMin, maxima, prevMinOfMax, nextMinOfMax);
    const std::vector<int>& tips = maxima;
    const std::vector<int>& bases = minima;
    auto framed = [&](int index) { return transformPoint(frame.m, points[static_cast<std::size_t>(index)]); };
    for (int tip : tips)
    {
        const Point3 p = framed(tip);
        for (int base : bases)
        {
            if (!(p.y - framed(base).y > shankHeight - tolerance))
                continue;
            for (const Point3& point : points)
            {
                const Point3 r = transformPoint(frame.m, point);
                const double depth = p.y - r.y - shankHeight;
                // The radial distance is taken in the x-z plane of the frame. With a diameter of
                // 3.15, a point 1.0 from the axis through the tip overlaps by 1.575 - 1.0 = 0.575.
                // Both this and the depth must be positive to count.
                const double overlap =
                    shankDiameter / 2.0 - std::sqrt((r.z - p.z) * (r.z - p.z) + (r.x - p.x) * (r.x - p.x));
                if (depth > 0.0 && overlap > 0.0)
                {
                    result.depth += depth;
                    result.overlap += overlap;
                    result.last = r;
                }
            }
            // One deep enough base is sufficient. The loop above has visited all points, so
            // another base would add the same sums again for this tip.
            break;
        }
    }
    return result;
}

} // namespace detail

CoreShankInterferenceValidator::CoreShankInterferenceValidator()
    : ToothPartDesign("CoreShankInterferenceValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.coreshankinterferencevalidator");
}

CoreShankInterferenceValidator::CoreShankInterferenceValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CoreShankInterferenceValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.coreshankinterferencevalidator");
}

CoreShankInterferenceValidator::~CoreShankInterferenceValidator() = default;

void CoreShankInterferenceValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    TransformParameters* transform = abutment ? abutment->getTransformParameters() : nullptr;
    if (!component || !transform)
    {
        resetPenalties();
        logger->debug(name + " - no abutment to check");
        return;
    }
    // The material is looked up once per validator object, so a later change of material goes
    // unseen while zirconiaKnown stays set.
    if (!zirconiaKnown)
    {
        isZirconia = DetermineMaterial(abutment->getCaseIdNumber(), abutment->getToothNumber()).isZirconia();
        zirconiaKnown = true;
    }
    // This comes before the material test so that an abutment of another material does not keep
    // penalties from an earlier run.
    resetPenalties();
    if (!isZirconia)
        return;
    // This is the abutment's own mode, not the validator's mode member that is tested below.
    const double tolerance = abutment->getMode() == 1 ? 0.001 : 0.08;
    const double counterboreHeight = abutment->getInterfaceParameters().cboreHeight;
    const Transformer frame = detail::poiFrame(*transform);
    Transformer inverse = frame;
    inverse.invert();

    AbutmentSolid* solid = abutment->getSolid();
    // The solid is updated before its cut is read. Without a cut the point list is empty and the
    // interference zero, so no violation follows.
    if (mode == 0 && solid)
    {
        solid->update();
        const std::vector<Point3> points =
            solid->counterboreCut ? solid->counterboreCut->counterborePoints : std::vector<Point3>();
        const detail::ShankInterference interference =
            detail::shankInterference(points, frame, shankHeight, shankDiameter, tolerance);
        const double total = interference.overlap + interference.depth;
        if (std::fabs(total) > 1e-6)
        {
            // The last point is in the POI frame, and the inverse takes it back to the coordinates
            // of the input points.
            reportViolation(transformPoint(inverse.m, interference.last),
                            "tool shank interferes with counterbore (Zirconia specific)",
                            "increase core width");
            component->setShiftActive(false);
        }
        addPenalty(total);
    }

    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    // The default of 0.0 for maxHeightFromSeating switches this check off.
    if (maxHeightFromSeating > 1e-6 && occlusion)
    {
        std::vector<Point3> tips = {occlusion->getOcclusionPoint3(), occlusion->getOcclusionPoint4()};
        if (abutment->isPosterior())
        {
            tips.push_back(occlusion->getOcclusionPoint5());
            tips.push_back(occlusion->getOcclusionPoint6());
        }
        double depth = 0.0;
        double excess = 0.0;
        Point3 last;
        for (const Point3& tip : tips)
        {
            // Core tips lie towards negative y in the POI frame, hence the sign change. A tip at
            // positive y cannot exceed the starting depth of 0 and is passed over.
            const double tipDepth = -transformPoint(frame.m, tip).y;
            double penalty = 0.0;
            if (tipDepth > depth)
            {
                depth = tipDepth;
                last = tip;
                const double aboveSeating = depth - counterboreHeight;
                // The penalty sets in 0.2 before the limit and grows without a jump: for a limit
                // of 5.0, heights of 4.8, 4.9 and 5.0 give 0, 0.1 and 0.2.
                if (mode != 0 && aboveSeating > maxHeightFromSeating - 0.2)
                    penalty = 0.2 + (aboveSeating - maxHeightFromSeating);
                if (mode == 0 && aboveSeating > maxHeightFromSeating)
                    excess += aboveSeating - maxHeightFromSeating;
            }
            // Adding the penalty even when it is zero keeps the count fixed at two per run, or
            // four for a posterior tooth.
            addPenalty(penalty);
        }
        if (excess > 1e-6 && mode == 0)
        {
            reportViolation(last, "core tip too far from counterbore seating (Zirconia specific)",
                            "decrease core height");
            component->setShiftActive(false);
        }
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CoreShankInterferenceValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
