#include "design/constraints/abutment/core/CoreShankInterferenceValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CoreShankInterferenceValidator::CoreShankInterferenceValidator()
    : ToothPartDesign("CoreShankInterferenceValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.coreshankinterferencevalidator");
}

CoreShankInterferenceValidator::CoreShankInterferenceValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CoreShankInterferenceValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.coreshankinterferencevalidator");
}

CoreShankInterferenceValidator::~CoreShankInterferenceValidator() = default;

void CoreShankInterferenceValidator::solve()
{
    KTV_PENDING();
}

bool CoreShankInterferenceValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
