#include "design/constraints/crown/margin/CrownBaseSurfaceValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownBaseSurfaceValidator::CrownBaseSurfaceValidator(int mode, const OptWeightConfig* weights,
                                                     bool filletPenalties)
    : ToothPartDesign("CrownBaseSurfaceValidator", mode, weights), filletPenalties(filletPenalties)
{
    keepOnCallingThread = true;
    coneAngleWeight = 20.0;
    angleLimitWeight = 1.0;
    keepOutWeight = 200.0;
    filletRadWeight = 5.0;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownbasesurfacevalidator");
    KTV_PENDING();
}

CrownBaseSurfaceValidator::CrownBaseSurfaceValidator() : ToothPartDesign("CrownBaseSurfaceValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownbasesurfacevalidator");
}

CrownBaseSurfaceValidator::~CrownBaseSurfaceValidator() = default;

void CrownBaseSurfaceValidator::solve()
{
    KTV_PENDING();
}

bool CrownBaseSurfaceValidator::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
