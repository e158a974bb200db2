#include "design/constraints/abutment/BlankValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

BlankValidator::BlankValidator() : ToothPartDesign("BlankValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.blankvalidator");
}

BlankValidator::BlankValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("BlankValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.blankvalidator");
}

BlankValidator::~BlankValidator() = default;

void BlankValidator::solve()
{
    KTV_PENDING();
}

bool BlankValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
