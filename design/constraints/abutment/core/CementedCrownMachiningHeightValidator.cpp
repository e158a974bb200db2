#include "design/constraints/abutment/core/CementedCrownMachiningHeightValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CementedCrownMachiningHeightValidator::CementedCrownMachiningHeightValidator()
    : ToothPartDesign("CementedCrownMachiningHeightValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.machiningheightlimitvalidator");
}

CementedCrownMachiningHeightValidator::CementedCrownMachiningHeightValidator(int mode,
                                                                             const OptWeightConfig* weights)
    : ToothPartDesign("CementedCrownMachiningHeightValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.machiningheightlimitvalidator");
}

CementedCrownMachiningHeightValidator::~CementedCrownMachiningHeightValidator() = default;

void CementedCrownMachiningHeightValidator::solve()
{
    KTV_PENDING();
}

bool CementedCrownMachiningHeightValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
