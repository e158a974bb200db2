#include "design/constraints/crown/AnatomicalCrownModelValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

AnatomicalCrownModelValidator::AnatomicalCrownModelValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AnatomicalCrownModelValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.anatomicalcrownmodelvalidator");
}

AnatomicalCrownModelValidator::~AnatomicalCrownModelValidator() = default;

void AnatomicalCrownModelValidator::solve()
{
    KTV_PENDING();
}

bool AnatomicalCrownModelValidator::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
