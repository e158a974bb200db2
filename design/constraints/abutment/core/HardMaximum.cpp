#include "design/constraints/abutment/core/HardMaximum.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

HardMaximum::HardMaximum() : ToothPartDesign("HardMaximum")
{
    runAfterInterrupt = true;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.hardmaximum");
}

HardMaximum::~HardMaximum() = default;

void HardMaximum::solve()
{
    KTV_PENDING();
}

bool HardMaximum::blankRadiusExcess(const Transformer&, const Point3&, const Vector3&, double, double&)
{
    return KTV_PENDING();
}

} // namespace KTV
