#include "design/constraints/crown/margin/CrownEmergenceAnglesValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownEmergenceAnglesValidator::CrownEmergenceAnglesValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CrownEmergenceAnglesValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownemergenceanglesvalidator");
}

CrownEmergenceAnglesValidator::~CrownEmergenceAnglesValidator() = default;

void CrownEmergenceAnglesValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
