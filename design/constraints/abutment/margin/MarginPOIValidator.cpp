#include "design/constraints/abutment/margin/MarginPOIValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginPOIValidator::MarginPOIValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginPOIValidator", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.MarginPOIValidator");
}

MarginPOIValidator::~MarginPOIValidator() = default;

void MarginPOIValidator::solve()
{
    KTV_PENDING();
}

void MarginPOIValidator::checkNeighbourClearance()
{
    KTV_PENDING();
}

} // namespace KTV
