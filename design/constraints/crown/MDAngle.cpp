#include "design/constraints/crown/MDAngle.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MDAngle::MDAngle(int mode, const OptWeightConfig* weights, bool option, double value)
    : ToothPartDesign("MDAngle", mode, weights), option(option), value(value)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.mdangle");
    KTV_PENDING();
}

MDAngle::~MDAngle() = default;

void MDAngle::solve()
{
    KTV_PENDING();
}

void MDAngle::addOpposingPlanePenalty()
{
    KTV_PENDING();
}

} // namespace KTV
