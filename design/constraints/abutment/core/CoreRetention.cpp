#include "design/constraints/abutment/core/CoreRetention.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CoreRetention::CoreRetention(int mode, const OptWeightConfig* weights, bool ratioMode)
    : ToothPartDesign("CoreRetention", mode, weights), ratioMode(ratioMode)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.coreretention");
}

CoreRetention::~CoreRetention() = default;

void CoreRetention::solve()
{
    KTV_PENDING();
}

} // namespace KTV
