#include "design/constraints/crown/CrownProportionalWidthValidator.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cmath>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{

// contact_width_md times the statistical model's scale along x (the first placement value).
bool scaledWidth(CrownComp* crown, double& out)
{
    auto* model = crown ? dynamic_cast<LSMCrown*>(crown->getModel()) : nullptr;
    if (!model)
        return false;
    std::vector<double> placement;
    model->getModelCoefficients(placement);
    if (placement.empty())
        return false;
    out = crown->getAnatomicalCrownParameters().getContactWidthMd() * placement[0];
    return true;
}

// exp(q - 1) - 1 with q the drift of the ratio, at least 1; 0 when the stored ratio or the drift
// is not usable, so that no NaN reaches the residual.
double driftPenalty(double ratio, double stored)
{
    if (stored == 0.0 || !std::isfinite(stored))
        return 0.0;
    double q = ratio / stored;
    if (!std::isfinite(q) || q <= 0.0)
        return 0.0;
    if (q < 1.0)
        q = 1.0 / q;
    const double e = std::exp(q - 1.0) - 1.0;
    return std::isfinite(e) ? e : 0.0;
}

} // namespace

CrownProportionalWidthValidator::CrownProportionalWidthValidator(int mode, const OptWeightConfig* weights,
                                                                 double ratioLeft, double ratioRight)
    : ToothPartDesign("CrownProportionalWidthValidator", mode, weights), ratioLeft(ratioLeft),
      ratioRight(ratioRight)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownproportionalwidthvalidator");
}

CrownProportionalWidthValidator::~CrownProportionalWidthValidator() = default;

void CrownProportionalWidthValidator::solve()
{
    resetPenalties();
    CrownComp* crown = getCrownComp();
    if (!crown || !crown->isAnatomical())
    {
        logger->warn("CrownProportionalWidthValidator is ACM-specific constraint");
        return;
    }
    const int tooth = crown->getNumber() - 200;
    const int n = crown->getNumber();
    QuorvaneCaseComp* caseComp = getCaseComp();
    auto find = [caseComp](int number) -> CrownComp*
    { return caseComp ? dynamic_cast<CrownComp*>(caseComp->findByNumber(number)) : nullptr; };
    CrownComp* left = tooth == 16 ? nullptr : find(n + 1);
    CrownComp* right = tooth == 17 ? nullptr : find(n - 1);
    addPenalty(left ? driftPenalty(widthRatio(crown, left), ratioLeft) : 0.0);
    addPenalty(right ? driftPenalty(widthRatio(crown, right), ratioRight) : 0.0);
    logger->debug(name + " - TOTAL PENALTY =" + toString(totalPenalty()));
}

double CrownProportionalWidthValidator::widthRatio(CrownComp* crown, CrownComp* other)
{
    double own = 0.0;
    double theirs = 0.0;
    if (!scaledWidth(crown, own) || !scaledWidth(other, theirs) || own == 0.0)
        return 0.0;
    return theirs / own;
}

} // namespace KTV
