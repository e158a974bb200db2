#include "design/constraints/abutment/margin/ScallopedMarginValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ScallopedMarginValidator::ScallopedMarginValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("ScallopedMarginValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.scallopedmarginvalidator");
}

void ScallopedMarginValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
