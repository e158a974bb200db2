#include "design/constraints/abutment/core/CounterboreCoreValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CounterboreCoreValidator::CounterboreCoreValidator() : ToothPartDesign("CounterboreCoreValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborecorevalidator");
}

CounterboreCoreValidator::CounterboreCoreValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CounterboreCoreValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.counterborecorevalidator");
}

CounterboreCoreValidator::~CounterboreCoreValidator() = default;

void CounterboreCoreValidator::solve()
{
    KTV_PENDING();
}

bool CounterboreCoreValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
