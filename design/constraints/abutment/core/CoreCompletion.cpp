/*
 * Judges how much of the core's margin lies outside the screw channel and its surrounding wall.
 * Mode 0 counts the margin points beyond that radius and reports a violation when their share is
 * too small. The other modes take their penalty terms from the abutment's own completion
 * calculation.
 */
#include "design/constraints/abutment/core/CoreCompletion.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/abutment/core/ChannelClearance.h"
#include "design/models/AbutmentCore.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

CoreCompletion::CoreCompletion() : ToothPartDesign("CoreCompletion")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.corecompletion");
}

CoreCompletion::CoreCompletion(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CoreCompletion", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.corecompletion");
}

CoreCompletion::~CoreCompletion() = default;

void CoreCompletion::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    // Leaves before the reset, so a skipped solve does not touch the penalties already held.
    if (!abutment || !(mode != 0 || abutment->shiftValid()) || !abutment->getParams().isCoreChanged())
        return;
    resetPenalties();
    if (!wallThicknessLoaded)
    {
        minimumWallThickness = detail::readTableWallThickness(*abutment, *logger);
        // Set only after the read has succeeded; if the read throws, the next solve tries again.
        wallThicknessLoaded = true;
    }
    AbutmentCore* core = abutment->getCore();
    if (mode == 0)
    {
        core->update();
        const std::vector<Point3> points = core->coreMarginPoints;
        QuorvaneCaseComp* caseComp = getCaseComp();
        // A percentage turned into a share, 0.3 when there is no case component.
        const double limit = (caseComp ? caseComp->getCoreCompletionPercent() : 30.0) / 100.0;
        const double radius = abutment->getInterfaceParameters().cboreDia * 0.5 + minimumWallThickness;
        Transformer poi;
        if (const TransformParameters* t = abutment->getTransformParameters())
            makePoiTransform(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(), poi);
        std::size_t outside = 0;
        for (const Point3& p : points)
        {
            const Point3 q = transformPoint(poi.m, p);
            // The channel axis is y in the POI frame, so x and z give the distance from it.
            if (std::sqrt(q.x * q.x + q.z * q.z) > radius)
                ++outside;
        }
        // An empty list passes, which also avoids dividing by zero. A share equal to the limit
        // passes: at 0.3, 12 of 40 points are enough and 11 are not.
        if (!points.empty() && static_cast<double>(outside) / static_cast<double>(points.size()) < limit)
        {
            reportViolation(points.front(), "core completion is inadequate", "adjust margin width");
            abutment->setShiftActive(false);
        }
    }
    else
    {
        core->update();
        // An invalid core has ten times the weight while its terms are added; the old weight
        // returns at the end of this branch.
        const detail::WeightRestore restore(weight);
        if (!core->valid)
            weight = 10.0 * restore.saved;
        std::vector<double> terms;
        double bandCompletion = 0.0;
        abutment->computeCoreCompletion(terms, bandCompletion);
        addPenalties(terms);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CoreCompletion::allowDuplicate()
{
    return true;
}

} // namespace KTV
