/*
 * Charges a margin curve for the placement of its segments along a parameter that runs from 0 to
 * 1. solve adds four terms on segment boundaries and then two on where the papillae start, the
 * latter weighted by whether the tooth is anterior. Without a margin it returns with no terms
 * added.
 */
#include "design/constraints/abutment/margin/MarginProfileValidator.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "design/constraints/OptWeightConfig.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

namespace
{

// This string is both the rule's name and the section its weights are read from.
const char* const kProfileRule = "MarginProfileValidator";

// An overlap counts only beyond rounding noise.
double overlapTerm(double overlap)
{
    return overlap > 1e-6 ? overlap : 0.0;
}

} // namespace

MarginProfileValidator::MarginProfileValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign(kProfileRule, mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginprofilevalidator");
    if (weights)
    {
        idealPapillaStartLoc = weights->getParam(kProfileRule, "IdealPapillaStartLoc", 0.5);
        papillaWidthViolationTolerance =
            weights->getParam(kProfileRule, "PapillaWidthViolationTolerance", 0.1);
        weightIdealPapillaStartLocViolationAnterior =
            weights->getParam(kProfileRule, "WeightIdealPapillaStartLocViolationAnterior", 200.0);
        weightIdealPapillaStartLocViolationPosterior =
            weights->getParam(kProfileRule, "WeightIdealPapillaStartLocViolationPosterior", 100.0);
    }
}

MarginProfileValidator::~MarginProfileValidator() = default;

void MarginProfileValidator::solve()
{
    resetPenalties();
    MarginComp* margin = getMarginComp();
    if (!margin)
        return;
    const MarginParameters& m = margin->getParams();
    const double wL = m.getWidthLingual();
    const double wF = m.getWidthFacial();
    const double lF = m.getLocFacial();
    const double pL = m.getLeftPapilla().getLoc();
    const double bL = m.getLeftPapilla().getWidth();
    const double pR = m.getRightPapilla().getLoc();
    const double bR = m.getRightPapilla().getWidth();

    addPenalty(overlapTerm(pL + bL / 2.0 + wL / 2.0 - 1.0));
    addPenalty(overlapTerm((bL / 2.0 - pL) - (lF - wF / 2.0)));
    // The facial end is set against the right papilla's start: lF 0.5, wF 0.3, pR 0.75 and bR 0.26
    // give 0.65 against 0.62, a cost of 0.03.
    addPenalty(overlapTerm((lF + wF / 2.0) - (pR - bR / 2.0)));
    // The lingual segment reaches half its width back from 1.0, so a wL of 0.2 makes it begin at
    // 0.9.
    addPenalty(overlapTerm((pR + bR / 2.0) - (1.0 - wL / 2.0)));

    AbutmentComp* abutment = getAbutmentComp();
    // Without an abutment the posterior weight applies.
    const bool anterior = abutment && abutment->isAnterior();
    const double f =
        anterior ? weightIdealPapillaStartLocViolationAnterior : weightIdealPapillaStartLocViolationPosterior;
    const double t = papillaWidthViolationTolerance;
    const double i = idealPapillaStartLoc;
    // Taking the tolerance off the width moves the start later by half of it. A loc of 0.55, width
    // 0.3 and tolerance 0.1 start at 0.45, which is 0.05 before an ideal of 0.5 and costs 5 at
    // weight 100.
    for (const double start : {pL - (bL - t) / 2.0, pR - (bR - t) / 2.0})
        addPenalty(i > start ? f * (i - start) : 0.0);

    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

} // namespace KTV
