#include "design/constraints/abutment/core/CounterboreBaseValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CounterboreBaseValidator::CounterboreBaseValidator() : ToothPartDesign("CounterboreBaseValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborecorevalidator");
}

CounterboreBaseValidator::CounterboreBaseValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CounterboreBaseValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborecorevalidator");
}

CounterboreBaseValidator::~CounterboreBaseValidator() = default;

void CounterboreBaseValidator::solve()
{
    KTV_PENDING();
}

bool CounterboreBaseValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
