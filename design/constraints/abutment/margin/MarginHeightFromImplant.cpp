#include "design/constraints/abutment/margin/MarginHeightFromImplant.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginHeightFromImplant::MarginHeightFromImplant(int mode, const OptWeightConfig* weights,
                                                 double facialHeight, double lingualHeight,
                                                 double mesialHeight, double distalHeight)
    : ToothPartDesign("MarginHeightFromImplant", mode, weights), facialHeight(facialHeight),
      lingualHeight(lingualHeight), mesialHeight(mesialHeight), distalHeight(distalHeight)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheightfromimplant");
}

MarginHeightFromImplant::~MarginHeightFromImplant() = default;

void MarginHeightFromImplant::solve()
{
    KTV_PENDING();
}

} // namespace KTV
