#include "design/constraints/abutment/core/CuspCut.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CuspCut::CuspCut(int mode, const OptWeightConfig* weights) : AbutmentDesign("CuspCut", mode, weights)
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cuspcut");
    KTV_PENDING();
}

CuspCut::CuspCut() : AbutmentDesign("CuspCut"), weights("Default", 1.0)
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cuspcut");
    KTV_PENDING();
}

CuspCut::~CuspCut() = default;

void CuspCut::solve()
{
    KTV_PENDING();
}

void CuspCut::resetSettings()
{
    KTV_PENDING();
}

void CuspCut::coreBevelHeights(double&, double&)
{
    KTV_PENDING();
}

} // namespace KTV
