#include "design/constraints/abutment/core/CounterboreShoulderValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CounterboreShoulderValidator::CounterboreShoulderValidator() : ToothPartDesign("CounterboreShoulderValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterboreshouldervalidator");
}

CounterboreShoulderValidator::~CounterboreShoulderValidator() = default;

void CounterboreShoulderValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
