#include "design/constraints/abutment/base/BaseSurfaceFollowSulcusValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

BaseSurfaceFollowSulcusValidator::BaseSurfaceFollowSulcusValidator(int mode, const OptWeightConfig* weights,
                                                                   double lowerBound, double upperBound)
    : MarginSoftTissue("BaseSurfaceFollowSulcusValidator", mode, weights), lowerBound(lowerBound),
      upperBound(upperBound)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.basesurfacefollowsulcusvalidator");
}

BaseSurfaceFollowSulcusValidator::~BaseSurfaceFollowSulcusValidator() = default;

void BaseSurfaceFollowSulcusValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
