#include "design/constraints/abutment/core/Shoulder.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

Shoulder::Shoulder() : ToothPartDesign("Shoulder")
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.shoulder");
}

Shoulder::Shoulder(int mode, const OptWeightConfig* weights) : ToothPartDesign("Shoulder", mode, weights)
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.shoulder");
    KTV_PENDING();
}

Shoulder::~Shoulder() = default;

void Shoulder::solve()
{
    KTV_PENDING();
}

} // namespace KTV
