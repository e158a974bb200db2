#include "design/constraints/abutment/margin/MarginProfileValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginProfileValidator::MarginProfileValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginProfileValidator", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginprofilevalidator");
}

MarginProfileValidator::~MarginProfileValidator() = default;

void MarginProfileValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
