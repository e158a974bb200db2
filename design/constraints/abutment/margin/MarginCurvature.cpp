#include "design/constraints/abutment/margin/MarginCurvature.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginCurvature::MarginCurvature(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginCurvature", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.margincurvature");
}

MarginCurvature::~MarginCurvature() = default;

void MarginCurvature::solve()
{
    KTV_PENDING();
}

} // namespace KTV
