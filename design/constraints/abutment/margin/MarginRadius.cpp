#include "design/constraints/abutment/margin/MarginRadius.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

MarginRadius::MarginRadius(int mode, const OptWeightConfig* weights, double targetRadius, double tolerance)
    : ToothPartDesign("MarginRadius", mode, weights), targetRadius(targetRadius), tolerance(tolerance)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.marginradius");
}

MarginRadius::~MarginRadius() = default;

void MarginRadius::solve()
{
    KTV_PENDING();
}

double MarginRadius::radialDeviation(const Point3&)
{
    return KTV_PENDING();
}

} // namespace KTV
