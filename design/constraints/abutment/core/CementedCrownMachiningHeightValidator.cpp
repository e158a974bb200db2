/*
 * Checks that a cemented crown abutment is not too tall for the reach of the internal machining
 * tool. The solve finds the highest occlusion point, measures its span above the lowest margin
 * height and compares that with the configured reach. Mode 0 reports a violation at that point and
 * turns the abutment's shift off; other modes turn the span into a penalty instead.
 */
#include "design/constraints/abutment/core/CementedCrownMachiningHeightValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/MarginParameters.h"
#include "design/models/AbutmentOcclusion.h"
#include "services/Config.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <memory>

namespace KTV
{

CementedCrownMachiningHeightValidator::CementedCrownMachiningHeightValidator()
    : ToothPartDesign("CementedCrownMachiningHeightValidator")
{
    // Neither constructor delegates to the other, so each sets the logger; solve() dereferences
    // it, and a new constructor must set it too.
    logger = std::make_shared<Logger>("morvane.zpr.constraints.machiningheightlimitvalidator");
}

CementedCrownMachiningHeightValidator::CementedCrownMachiningHeightValidator(int mode,
                                                                             const OptWeightConfig* weights)
    : ToothPartDesign("CementedCrownMachiningHeightValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.machiningheightlimitvalidator");
}

CementedCrownMachiningHeightValidator::~CementedCrownMachiningHeightValidator() = default;

void CementedCrownMachiningHeightValidator::solve()
{
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return;
    // Runs once per instance, on the first call that has an abutment. The case and tooth seen then
    // decide appliesToCase for later calls as well.
    if (!settingsLoaded)
    {
        maxInternalToolReach = Config::getDouble("CementedCrown", "MaxInternalToolReach");
        appliesToCase =
            DetermineMaterial(abutment->getCaseIdNumber(), abutment->getToothNumber()).isCementedCrown();
        settingsLoaded = true;
    }
    // Leaves before the penalties are reset or anything is logged.
    if (!appliesToCase)
        return;
    AbutmentOcclusion* occlusion = abutment->getOcclusion();
    const Point3 p3 = occlusion->getOcclusionPoint3();
    const Point3 p4 = occlusion->getOcclusionPoint4();
    // Height is the negated y, so the smallest y is the highest point: y values of -5 and -6 give
    // a top of 6. On a tie the earlier point stays.
    double top = -p3.y;
    Point3 location = p3;
    if (-p4.y > top)
    {
        top = -p4.y;
        location = p4;
    }
    if (abutment->isPosterior())
    {
        const Point3 p5 = occlusion->getOcclusionPoint5();
        const Point3 p6 = occlusion->getOcclusionPoint6();
        const Point3& higher = -p6.y > -p5.y ? p6 : p5;
        if (-higher.y > top)
        {
            top = -higher.y;
            // Copies the point, since p5 and p6 go out of scope with this block while location is
            // used later.
            location = higher;
        }
    }
    const MarginParameters* margin = abutment->getMarginParameters();
    // The lowest of the four margin heights gives the largest span. Without margin parameters the
    // base is 0, so the span equals top.
    const double lowMargin = margin ? std::min({margin->getHeightFacial(), margin->getHeightLingual(),
                                                margin->getHeightLeft(), margin->getHeightRight()})
                                    : 0.0;
    const double span = top - lowMargin;
    const double reach = maxInternalToolReach;
    if (mode != 0)
    {
        resetPenalties();
        addPenalty(span >= reach - 0.2 ? span - (reach - 0.1) : 0.0);
    }
    else if (reach <= span)
    {
        // Reaching the limit exactly counts as too high: top 9 over a margin of -1 gives span 10,
        // which is reported for a reach of 10.
        reportViolation(location, "abutment too high for machining", "lower abutment height");
        abutment->setShiftActive(false);
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool CementedCrownMachiningHeightValidator::allowDuplicate()
{
    return true;
}

} // namespace KTV
