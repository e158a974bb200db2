#include "design/constraints/abutment/AbutmentModelValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

AbutmentModelValidator::AbutmentModelValidator() : ToothPartDesign("AbutmentModelValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmentmodelvalidator");
}

AbutmentModelValidator::AbutmentModelValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AbutmentModelValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.abutmentmodelvalidator");
}

AbutmentModelValidator::~AbutmentModelValidator() = default;

void AbutmentModelValidator::solve()
{
    KTV_PENDING();
}

bool AbutmentModelValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
