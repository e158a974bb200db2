#include "design/optim/CuspAngle.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CuspAngle::CuspAngle(int mode, const OptWeightConfig* weights) : ToothPartDesign("CuspAngle", mode, weights)
{
    KTV_PENDING();
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cuspangle");
}

CuspAngle::~CuspAngle() = default;

void CuspAngle::solve()
{
    KTV_PENDING();
}

bool CuspAngle::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
