#include "design/constraints/crown/CrownProportionalWidthValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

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
    KTV_PENDING();
}

double CrownProportionalWidthValidator::widthRatio(CrownComp*, CrownComp*)
{
    return KTV_PENDING();
}

} // namespace KTV
