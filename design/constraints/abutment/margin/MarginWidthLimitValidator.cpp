#include "design/constraints/abutment/margin/MarginWidthLimitValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginWidthLimitValidator::MarginWidthLimitValidator() : ToothPartDesign("MarginWidthLimitValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissuevalidator");
}

MarginWidthLimitValidator::MarginWidthLimitValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginWidthLimitValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginsofttissuevalidator");
}

MarginWidthLimitValidator::~MarginWidthLimitValidator() = default;

void MarginWidthLimitValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
