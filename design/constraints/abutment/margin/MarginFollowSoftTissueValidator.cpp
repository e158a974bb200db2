#include "design/constraints/abutment/margin/MarginFollowSoftTissueValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginFollowSoftTissueValidator::MarginFollowSoftTissueValidator(int mode, const OptWeightConfig* weights,
                                                                 const std::vector<double>&,
                                                                 const std::vector<double>&,
                                                                 const std::vector<double>&, bool gapOnly)
    : MarginSoftTissue("MarginFollowSoftTissueValidator", mode, weights), gapOnly(gapOnly)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginfollowsofttissuevalidator");
}

MarginFollowSoftTissueValidator::~MarginFollowSoftTissueValidator() = default;

void MarginFollowSoftTissueValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
