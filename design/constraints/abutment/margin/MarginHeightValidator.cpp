#include "design/constraints/abutment/margin/MarginHeightValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginHeightValidator::MarginHeightValidator() : MarginSoftTissue("MarginHeightValidator")
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheightvalidator");
}

MarginHeightValidator::MarginHeightValidator(int mode, const OptWeightConfig* weights,
                                             const std::vector<double>& lowerTolerances,
                                             const std::vector<double>& upperTolerances,
                                             const std::vector<double>& implantHeightWeights, bool dovrenCase)
    : MarginSoftTissue("MarginHeightValidator", mode, weights), lowerTolerances(lowerTolerances),
      upperTolerances(upperTolerances), implantHeightWeights(implantHeightWeights), dovrenCase(dovrenCase)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheightvalidator");
}

MarginHeightValidator::~MarginHeightValidator() = default;

void MarginHeightValidator::solve()
{
    KTV_PENDING();
}

bool MarginHeightValidator::allowDuplicate()
{
    return KTV_PENDING();
}

void MarginHeightValidator::checkEpsStart()
{
    KTV_PENDING();
}

void MarginHeightValidator::addDepthPenalties()
{
    KTV_PENDING();
}

} // namespace KTV
