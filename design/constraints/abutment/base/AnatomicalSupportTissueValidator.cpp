#include "design/constraints/abutment/base/AnatomicalSupportTissueValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

AnatomicalSupportTissueValidator::AnatomicalSupportTissueValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AnatomicalSupportTissueValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.anatomicalsupporttissuevalidator");
    keepOnCallingThread = true;
}

AnatomicalSupportTissueValidator::~AnatomicalSupportTissueValidator() = default;

void AnatomicalSupportTissueValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
