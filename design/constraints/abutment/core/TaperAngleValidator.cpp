/*
 * Scores the abutment's draft angle against a nominal angle with an allowance on each side, adding
 * one penalty per solve. The constructor reads the weights only when a configuration is given;
 * otherwise the header's defaults stay. Without an abutment, solve leaves the list as
 * resetPenalties left it.
 */
#include "design/constraints/abutment/core/TaperAngleValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "data/records/AbutmentParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>

namespace KTV
{

namespace
{

const char* const kRule = "TaperAngleValidator";

} // namespace

TaperAngleValidator::TaperAngleValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign(kRule, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.taperanglevalidator");
    if (weights)
    {
        nominalWeight = weights->getParam(kRule, "WeightNominalViolation", 1.0);
        lowerLimitWeight = weights->getParam(kRule, "WeightLowerLimitViolation", 2.0);
        upperLimitWeight = weights->getParam(kRule, "WeightUpperLimitViolation", 2.0);
    }
}

TaperAngleValidator::~TaperAngleValidator() = default;

void TaperAngleValidator::solve()
{
    resetPenalties();
    AbutmentComp* abutment = getAbutmentComp();
    if (!abutment)
        return;
    double nominal = 0.0;
    double below = 0.0;
    double above = 0.0;
    const bool fromNotes = abutment->getAllowedTaperAngle(nominal, below, above);
    const double t = abutment->getParams().getPoiDraft();
    double e = 0.0;
    // Outside the band the full in-band cost is kept and the excess added, so the penalty does not
    // jump at a limit. With nominal 6, below 2 and default weights, t = 3 gives 1 * 2 + 1 * 2 = 4,
    // and t = 4 gives 2.
    if (nominal - below > t)
        e = (nominal - below - t) * lowerLimitWeight + nominalWeight * below;
    else if (t > nominal + above)
        e = (t - nominal - above) * upperLimitWeight + nominalWeight * above;
    else
        e = std::fabs(t - nominal) * nominalWeight;
    addPenalty(fromNotes ? 4.0 * e : e);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
