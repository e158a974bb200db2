#include "design/constraints/crown/margin/CrownMarginValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownMarginValidator::CrownMarginValidator(int mode, const OptWeightConfig* weights, bool heightFloor)
    : ToothPartDesign("CrownMarginValidator", mode, weights), heightFloor(heightFloor)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownmarginvalidator");
}

CrownMarginValidator::~CrownMarginValidator() = default;

void CrownMarginValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
