#include "design/constraints/abutment/AdjacentAbutment.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

AdjacentAbutment::AdjacentAbutment(int mode, const OptWeightConfig* weights)
    : ToothPartDesign("AdjacentAbutment", mode, weights)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.AdjacentAbutment");
}

AdjacentAbutment::~AdjacentAbutment() = default;

void AdjacentAbutment::solve()
{
    KTV_PENDING();
}

bool AdjacentAbutment::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
