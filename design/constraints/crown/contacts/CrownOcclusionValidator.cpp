#include "design/constraints/crown/contacts/CrownOcclusionValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownOcclusionValidator::CrownOcclusionValidator(int mode, const OptWeightConfig* weights, bool option)
    : ToothPartDesign("CrownOcclusionValidator", mode, weights), option(option)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownocclusionvalidator");
    KTV_PENDING();
}

CrownOcclusionValidator::~CrownOcclusionValidator() = default;

void CrownOcclusionValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
