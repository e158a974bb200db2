#include "design/constraints/abutment/core/OverallHeight.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

OverallHeight::OverallHeight() : AbutmentDesign("OverallHeight")
{
    runAfterInterrupt = true;
    parallelSafe = false;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.overallheight");
}

OverallHeight::OverallHeight(int mode, const OptWeightConfig* weights)
    : AbutmentDesign("OverallHeight", mode, weights)
{
    runAfterInterrupt = true;
    parallelSafe = false;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.overallheight");
}

OverallHeight::~OverallHeight() = default;

void OverallHeight::solve()
{
    KTV_PENDING();
}

void OverallHeight::loadSettings()
{
    KTV_PENDING();
}

} // namespace KTV
