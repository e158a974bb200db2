#include "design/constraints/abutment/core/CoreCompletion.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CoreCompletion::CoreCompletion() : ToothPartDesign("CoreCompletion")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.corecompletion");
}

CoreCompletion::CoreCompletion(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CoreCompletion", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.corecompletion");
}

CoreCompletion::~CoreCompletion() = default;

void CoreCompletion::solve()
{
    KTV_PENDING();
}

bool CoreCompletion::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
