#include "design/constraints/crown/FLAngle.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

FLAngle::FLAngle() : ToothPartDesign("FLAngle")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.flangle");
}

FLAngle::FLAngle(int mode, const OptWeightConfig* weights) : ToothPartDesign("FLAngle", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.flangle");
}

FLAngle::~FLAngle() = default;

void FLAngle::solve()
{
    KTV_PENDING();
}

} // namespace KTV
