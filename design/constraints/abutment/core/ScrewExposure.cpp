#include "design/constraints/abutment/core/ScrewExposure.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

ScrewExposure::ScrewExposure() : ToothPartDesign("ScrewExposure")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.screwexposure");
}

ScrewExposure::ScrewExposure(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("ScrewExposure", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.screwexposure");
}

ScrewExposure::~ScrewExposure() = default;

void ScrewExposure::solve()
{
    KTV_PENDING();
}

} // namespace KTV
