#include "design/constraints/abutment/core/CoreKeepOut.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CoreKeepOut::CoreKeepOut(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CoreKeepOut", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.corekeepout");
}

CoreKeepOut::~CoreKeepOut() = default;

void CoreKeepOut::solve()
{
    KTV_PENDING();
}

} // namespace KTV
