#include "design/constraints/crown/CounterboreValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CounterboreValidator::CounterboreValidator() : ToothPartDesign("CounterboreValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborevalidator");
}

CounterboreValidator::CounterboreValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CounterboreValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborevalidator");
}

CounterboreValidator::~CounterboreValidator() = default;

void CounterboreValidator::solve()
{
    KTV_PENDING();
}

bool CounterboreValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
