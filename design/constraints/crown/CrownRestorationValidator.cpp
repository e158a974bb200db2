#include "design/constraints/crown/CrownRestorationValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownRestorationValidator::CrownRestorationValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CrownRestorationValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownrestorationvalidator");
}

CrownRestorationValidator::CrownRestorationValidator(ITargetComp* target, int mode,
                                                     const OptWeightConfig* weights)
    : ToothPartDesign("CrownRestorationValidator", mode, weights), target(target)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownrestorationvalidator");
}

CrownRestorationValidator::~CrownRestorationValidator()
{
    KTV_PENDING();
}

void CrownRestorationValidator::solve()
{
    KTV_PENDING();
}

void CrownRestorationValidator::measureRegions()
{
    KTV_PENDING();
}

void CrownRestorationValidator::measureSampledSurface()
{
    KTV_PENDING();
}

void CrownRestorationValidator::setDistanceToRestorationCastTarget_acm()
{
    KTV_PENDING();
}

} // namespace KTV
