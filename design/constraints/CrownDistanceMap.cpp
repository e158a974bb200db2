#include "design/constraints/CrownDistanceMap.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownDistanceMap::CrownDistanceMap(int index)
    : ToothPartDesign(index == 1   ? "CementedCrownDistanceMap"
                      : index == 2 ? "TempCrownDistanceMap"
                                   : "CrownDistanceMap")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crowndistancemap");
}

CrownDistanceMap::~CrownDistanceMap() = default;

void CrownDistanceMap::solve()
{
    KTV_PENDING();
}

bool CrownDistanceMap::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
