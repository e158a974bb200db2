#include "design/constraints/abutment/ImplantPositionValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ImplantPositionValidator::ImplantPositionValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("ImplantPositionValidator", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.implantpositionvalidator");
}

ImplantPositionValidator::~ImplantPositionValidator() = default;

void ImplantPositionValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
