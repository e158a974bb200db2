#include "design/constraints/abutment/base/FollowCarvedSulcusValidator.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

FollowCarvedSulcusValidator::FollowCarvedSulcusValidator(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("FollowCarvedSulcusValidator", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.followcarvedsulcusvalidator");
}

FollowCarvedSulcusValidator::~FollowCarvedSulcusValidator() = default;

void FollowCarvedSulcusValidator::solve()
{
    KTV_PENDING();
}

} // namespace KTV
