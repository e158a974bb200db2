#include "design/constraints/crown/CrownShapeValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownShapeValidator::CrownShapeValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("CrownShapeValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownshapevalidator");
    KTV_PENDING();
}

CrownShapeValidator::CrownShapeValidator() : ToothPartDesign("CrownShapeValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crownshapevalidator");
}

CrownShapeValidator::~CrownShapeValidator() = default;

void CrownShapeValidator::solve()
{
    KTV_PENDING();
}

bool CrownShapeValidator::allowDuplicate()
{
    return KTV_PENDING();
}

void CrownShapeValidator::contactHeightPenalties(Crown*, double, std::vector<double>&)
{
    KTV_PENDING();
}

} // namespace KTV
