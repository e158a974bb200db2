/*
 * Charges the margin when either neighbouring tooth leaves less than 0.2 of clearance. solve
 * resets the penalties, has checkNeighbourClearance add one for each side and then logs them.
 * Without a margin, a case or an output for the tooth, nothing is added.
 */
#include "design/constraints/abutment/margin/MarginPOIValidator.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/AdjacentToothComp.h"
#include "components/teeth/MarginComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/ComputePoiClearances.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <algorithm>
#include <memory>
#include <string>

namespace KTV
{

namespace
{

constexpr double kMinPoiClearance = 0.2;

// An adjacent tooth without grid points has nothing to measure.
AdjacentToothComp* usableNeighbour(Dfd2OutputComp* output, int side)
{
    AdjacentToothComp* tooth = output->getAdjacentTooth(side);
    return tooth && tooth->getGrid().rows() > 0 && tooth->getGrid().cols() > 0 ? tooth : nullptr;
}

} // namespace

MarginPOIValidator::MarginPOIValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginPOIValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.MarginPOIValidator");
    // The configured weight is read only when weights are given; otherwise weight stays as the
    // base class set it.
    if (weights)
        weight = weights->getParam("MarginPOIValidator", "Weight", 30.0);
}

MarginPOIValidator::~MarginPOIValidator() = default;

void MarginPOIValidator::solve()
{
    resetPenalties();
    checkNeighbourClearance();
    if (logger->isDebugEnabled())
        for (std::size_t i = 0; i < penalties.size(); ++i)
            logger->debug("[" + std::to_string(i) + "] " + toString(penalties[i]));
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

void MarginPOIValidator::checkNeighbourClearance()
{
    MarginComp* margin = getMarginComp();
    QuorvaneCaseComp* caseComp = getCaseComp();
    if (!margin || !caseComp)
        return;
    // Margin numbers run 400 above tooth numbers, so margin 412 looks up the output of tooth 12.
    Dfd2OutputComp* output = caseComp->getDfd2Output(margin->getNumber() - 400);
    if (!output)
        return;
    double clearance1 = 0.0;
    double clearance0 = 0.0;
    computePoiClearances(margin, getCrownComp(), usableNeighbour(output, 1), usableNeighbour(output, 0),
                         clearance1, clearance0);
    // The penalty is the shortfall: a clearance of 0.15 costs 0.05 and one of 0.3 costs nothing.
    // Side 1 goes first, which fixes the indexes seen in the debug log.
    addPenalty(std::max(0.0, kMinPoiClearance - clearance1));
    addPenalty(std::max(0.0, kMinPoiClearance - clearance0));
}

} // namespace KTV
