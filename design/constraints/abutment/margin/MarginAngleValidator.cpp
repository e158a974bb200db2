#include "design/constraints/abutment/margin/MarginAngleValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginAngleValidator::MarginAngleValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginAngleValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginanglevalidator");
}

MarginAngleValidator::~MarginAngleValidator() = default;

void MarginAngleValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
