#include "design/constraints/abutment/margin/MarginOcclusalValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginOcclusalValidator::MarginOcclusalValidator() : ToothPartDesign("MarginOcclusalValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginocclusalvalidator");
}

MarginOcclusalValidator::MarginOcclusalValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginOcclusalValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginocclusalvalidator");
}

MarginOcclusalValidator::~MarginOcclusalValidator() = default;

void MarginOcclusalValidator::solve()
{
    KTV_PENDING();
}

// Several may be bound to one tooth.
bool MarginOcclusalValidator::allowDuplicate()
{
    return true;
}

void MarginOcclusalValidator::addBlendPenalties()
{
    KTV_PENDING();
}

} // namespace KTV
