#include "design/constraints/abutment/base/PapillaUndercut.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/MarginParameters.h"
#include "design/models/AbutmentCore.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <memory>
#include <vector>

namespace KTV
{

PapillaUndercut::PapillaUndercut() : ToothPartDesign("PapillaUndercut")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.papillaundercut");
}

PapillaUndercut::PapillaUndercut(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("PapillaUndercut", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.papillaundercut");
}

PapillaUndercut::~PapillaUndercut() = default;

void PapillaUndercut::solve()
{
    resetPenalties();
    if (!component || (mode == 0 && !component->shiftValid()))
        return;
    AbutmentComp* abutment = getAbutmentComp();
    MarginComp* marginComp = getMarginComp();
    AbutmentCore* core = abutment ? abutment->getCore() : nullptr;
    if (!core || !marginComp)
    {
        logger->debug(name + " - no abutment core or margin to check");
        return;
    }
    const MarginParameters& margin = marginComp->getParams();
    // Only a change of the margin or of the core shapes the contour the check follows.
    if (mode == 0 && !margin.isModified() && !abutment->getParams().isCoreChanged())
        return;
    if (margin.getFlatMargin() != 0)
        return;
    QuorvaneCaseComp* caseComp = getCaseComp();
    const int samples = caseComp ? caseComp->getNumValidCheckPoints() : 32;
    std::vector<double> values;
    const bool found = core->checkMarginUndercut(samples, mode != 0, values);
    if (found && mode == 0)
    {
        reportViolation(core->getViolationPoint(), core->getViolationText(), core->getActionText());
        abutment->setShiftActive(false);
    }
    if (mode != 0)
        addPenalties(values);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

bool PapillaUndercut::allowDuplicate()
{
    return true;
}

} // namespace KTV
