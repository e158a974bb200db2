#include "design/constraints/abutment/core/MachiningHeightLimitValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MachiningHeightLimitValidator::MachiningHeightLimitValidator()
    : ToothPartDesign("MachiningHeightLimitValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.machiningheightlimitvalidator");
}

MachiningHeightLimitValidator::MachiningHeightLimitValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MachiningHeightLimitValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.machiningheightlimitvalidator");
}

MachiningHeightLimitValidator::~MachiningHeightLimitValidator() = default;

void MachiningHeightLimitValidator::solve()
{
    KTV_PENDING();
}

bool MachiningHeightLimitValidator::needsSolve()
{
    return KTV_PENDING();
}

bool MachiningHeightLimitValidator::allowDuplicate()
{
    return KTV_PENDING();
}

void MachiningHeightLimitValidator::configure()
{
    KTV_PENDING();
}

} // namespace KTV
