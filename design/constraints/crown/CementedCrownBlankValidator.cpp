#include "design/constraints/crown/CementedCrownBlankValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CementedCrownBlankValidator::CementedCrownBlankValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CementedCrownBlankValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.srcblankvalidator");
}

CementedCrownBlankValidator::CementedCrownBlankValidator() : ToothPartDesign("CementedCrownBlankValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.srcblankvalidator");
}

CementedCrownBlankValidator::~CementedCrownBlankValidator() = default;

void CementedCrownBlankValidator::solve()
{
    KTV_PENDING();
}

bool CementedCrownBlankValidator::allowDuplicate()
{
    return KTV_PENDING();
}

void CementedCrownBlankValidator::loadSettings()
{
    KTV_PENDING();
}

} // namespace KTV
