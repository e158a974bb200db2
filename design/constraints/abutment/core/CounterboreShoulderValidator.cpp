/*
 * Checks that the margin of the crown stays outside a cylinder around the implant axis, whose
 * radius is the counterbore radius plus an offset and a minimum wall. Margin points are sampled,
 * moved into the POI frame and compared by their distance from the y axis. The first point inside
 * is reported and ends solve, and no graded penalty is added here.
 */
#include "design/constraints/abutment/core/CounterboreShoulderValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/abutment/core/ChannelClearance.h"
#include "design/models/Margin.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

CounterboreShoulderValidator::CounterboreShoulderValidator() : ToothPartDesign("CounterboreShoulderValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterboreshouldervalidator");
}

CounterboreShoulderValidator::~CounterboreShoulderValidator() = default;

void CounterboreShoulderValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    Margin* margin = marginComp ? marginComp->getMarginModel() : nullptr;
    if (!component || !abutment || !margin)
    {
        logger->debug(name + " - no abutment or margin to check");
        return;
    }
    if (!settingsLoaded)
    {
        // The wall thickness is looked up under a key that starts with the prefix for the
        // abutment's material.
        const double wall =
            Config::getDouble("Constants", detail::materialPrefix(*abutment) + "MinimumWallThickness");
        QuorvaneCaseComp* caseComp = getCaseComp();
        minimumWallThickness = wall;
        counterboreDiameter = abutment->getInterfaceParameters().cboreDia;
        // Without a case component the offset keeps its default of 0.2. All three values are then
        // held for later runs.
        counterboreOffset = caseComp ? caseComp->getCounterboreOffset() : counterboreOffset;
        settingsLoaded = true;
    }
    margin->update();
    std::vector<Point3> points;
    margin->getMarginPoints(points, XForm());
    // With the default values this is 4.0 * 0.5 + 0.2 + 1.0 = 3.2.
    const double radius = counterboreDiameter * 0.5 + counterboreOffset + minimumWallThickness;
    Transformer poi;
    if (const TransformParameters* t = marginComp->getTransformParameters())
        makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
    resetPenalties();
    const std::size_t n = points.size();
    const std::size_t step = detail::marginSampleStep(n);
    for (std::size_t i = 0; i < n; i += step)
    {
        const Point3 q = transformPoint(poi.m, points[i]);
        // The comparison is strict, so a point exactly on the radius passes. For a radius of 3.2,
        // a point at x = 3, z = 1 lies 3.16 from the axis and is a violation.
        if (radius > std::sqrt(q.x * q.x + q.z * q.z))
        {
            // The untransformed point is reported, so its position is in margin coordinates and
            // not in the POI frame.
            reportViolation(points[i], "counterbore too close to margin", "adjust margin width");
            component->setShiftActive(false);
            return;
        }
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
