#include "design/constraints/abutment/core/CoreAngle.h"

#include "services/Pending.h"

namespace KTV
{

CoreAngle::CoreAngle() : ToothPartDesign("CoreAngle") {}

CoreAngle::CoreAngle(int mode, const OptWeightConfig* weights) : ToothPartDesign("CoreAngle", mode, weights)
{
}

CoreAngle::~CoreAngle() = default;

void CoreAngle::solve()
{
    KTV_PENDING();
}

bool CoreAngle::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
