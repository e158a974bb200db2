/*
 * Compares the emergence angles of crown and base surface at sixteen evenly spaced parameters and
 * adds one penalty per sample. The list has sixteen entries even without a crown or base, so the
 * optimiser's residual layout does not change.
 */
#include "design/constraints/crown/margin/CrownEmergenceAnglesValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>

namespace KTV
{

CrownEmergenceAnglesValidator::CrownEmergenceAnglesValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CrownEmergenceAnglesValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownemergenceanglesvalidator");
}

CrownEmergenceAnglesValidator::~CrownEmergenceAnglesValidator() = default;

void CrownEmergenceAnglesValidator::solve()
{
    resetPenalties();
    CrownComp* crownComp = getCrownComp();
    Crown* crown = crownComp ? crownComp->getModel() : nullptr;
    AbutmentComp* abutment = getAbutmentComp();
    BaseSurface* base = abutment ? abutment->getBaseSurface() : nullptr;
    if (!crown || !base)
    {
        // The layout stays: sixteen zeros when there is nothing to compare.
        for (int k = 0; k < 16; ++k)
            addPenalty(0.0);
        logger->debug(name + " - no crown or base surface to compare");
        return;
    }
    double facial = 0.0, lingual = 0.0, left = 0.0, right = 0.0;
    crown->getEmergenceAngles(facial, lingual, left, right);
    // The surface is brought up to date before sampling; otherwise the angles could belong to an
    // earlier state.
    base->update();
    for (int k = 0; k < 16; ++k)
    {
        // The step is 1/16, so t runs from 0 to 0.9375 and 1 is not sampled.
        const double t = k * 0.0625;
        // The absolute difference treats both directions alike: 35 against 30 degrees and 30
        // against 35 both add 5.
        addPenalty(std::fabs(base->getEmergenceAngleAt(t) - crown->getEmergenceAngle(t)));
    }
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
