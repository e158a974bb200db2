/*
 * Scores how far the margin and the crown sit from the centre of their transforms. Each solve
 * clears the old terms and adds four in a fixed order: margin FL, margin MD, crown FL, crown MD,
 * each an absolute offset times its weight.
 */
#include "design/constraints/abutment/ImplantPositionValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>

namespace KTV
{

namespace
{

const char* const kImplantPositionRule = "ImplantPositionValidator";

} // namespace

ImplantPositionValidator::ImplantPositionValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign(kImplantPositionRule, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.implantpositionvalidator");
    // Without a weight table the in-class defaults of 1, 1 and 20 stay in force.
    if (weights)
    {
        weightMDCentering = weights->getParam(kImplantPositionRule, "WeightMDCentering", 1.0);
        weightFLCenteringAnterior = weights->getParam(kImplantPositionRule, "WeightFLCenteringAnterior", 1.0);
        weightFLCenteringPosterior =
            weights->getParam(kImplantPositionRule, "WeightFLCenteringPosterior", 20.0);
    }
}

ImplantPositionValidator::~ImplantPositionValidator() = default;

void ImplantPositionValidator::solve()
{
    MarginComp* margin = getMarginComp();
    CrownComp* crown = getCrownComp();
    const TransformParameters* marginCentre = margin ? margin->getTransformParameters() : nullptr;
    const TransformParameters* crownCentre = crown ? crown->getTransformParameters() : nullptr;
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    // One FL weight serves both margin and crown. A missing abutment takes the posterior one, so
    // at the defaults an FL offset of 0.3 costs 20 x 0.3 = 6, against 0.3 on an anterior tooth.
    const double wFl =
        abutment && abutment->isAnterior() ? weightFLCenteringAnterior : weightFLCenteringPosterior;
    // A missing part counts as centred, so the count stays four.
    addPenalty(marginCentre ? wFl * std::fabs(marginCentre->getCenterFl()) : 0.0);
    addPenalty(marginCentre ? weightMDCentering * std::fabs(marginCentre->getCenterMd()) : 0.0);
    addPenalty(crownCentre ? wFl * std::fabs(crownCentre->getCenterFl()) : 0.0);
    addPenalty(crownCentre ? weightMDCentering * std::fabs(crownCentre->getCenterMd()) : 0.0);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
