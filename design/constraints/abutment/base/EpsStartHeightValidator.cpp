#include "design/constraints/abutment/base/EpsStartHeightValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

EpsStartHeightValidator::EpsStartHeightValidator() : ToothPartDesign("EpsStartHeightValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.epsstartheightvalidator");
    runAfterInterrupt = true;
}

EpsStartHeightValidator::~EpsStartHeightValidator() = default;

void EpsStartHeightValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
