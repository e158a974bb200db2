#include "design/constraints/abutment/core/KeepOutCoreValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

KeepOutCoreValidator::KeepOutCoreValidator() : ToothPartDesign("KeepOutCoreValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.keepoutcorevalidator");
}

KeepOutCoreValidator::KeepOutCoreValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("KeepOutCoreValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.keepoutcorevalidator");
}

KeepOutCoreValidator::~KeepOutCoreValidator() = default;

void KeepOutCoreValidator::solve()
{
    KTV_PENDING();
}

bool KeepOutCoreValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
