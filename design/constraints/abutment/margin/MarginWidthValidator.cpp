#include "design/constraints/abutment/margin/MarginWidthValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginWidthValidator::MarginWidthValidator(int mode, const OptWeightConfig* weights, bool skipNeighbourChecks,
                                           bool useNeighbourCej)
    : ToothPartDesign("MarginWidthValidator", mode, weights), skipNeighbourChecks(skipNeighbourChecks),
      useNeighbourCej(useNeighbourCej)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginwidthvalidator");
}

MarginWidthValidator::~MarginWidthValidator() = default;

void MarginWidthValidator::solve()
{
    KTV_PENDING();
}

void MarginWidthValidator::checkWidthRatio()
{
    KTV_PENDING();
}

void MarginWidthValidator::checkCrownProportion()
{
    KTV_PENDING();
}

void MarginWidthValidator::checkContactPlanes()
{
    KTV_PENDING();
}

void MarginWidthValidator::checkNeighbourCej()
{
    KTV_PENDING();
}

void MarginWidthValidator::checkNeighbourMargins()
{
    KTV_PENDING();
}

void MarginWidthValidator::checkLingualGum()
{
    KTV_PENDING();
}

} // namespace KTV
