#include "design/constraints/abutment/margin/MarginExposureValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginExposureValidator::MarginExposureValidator() : MarginSoftTissue("MarginExposureValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginexposurevalidator");
}

MarginExposureValidator::MarginExposureValidator(int mode, const OptWeightConfig* weights)
    : MarginSoftTissue("MarginExposureValidator", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginexposurevalidator");
}

MarginExposureValidator::~MarginExposureValidator() = default;

void MarginExposureValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
