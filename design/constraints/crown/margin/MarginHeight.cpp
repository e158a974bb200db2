#include "design/constraints/crown/margin/MarginHeight.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginHeight::MarginHeight() : ToothPartDesign("MarginHeight")
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheight");
}

MarginHeight::MarginHeight(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("MarginHeight", mode, weights)
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginheight");
}

MarginHeight::~MarginHeight() = default;

void MarginHeight::solve()
{
    KTV_PENDING();
}

bool MarginHeight::raiseToLevel(const Transformer&, const Point3&, const Vector3&, double, double&)
{
    return KTV_PENDING();
}

} // namespace KTV
