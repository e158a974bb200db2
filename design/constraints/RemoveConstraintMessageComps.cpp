#include "design/constraints/RemoveConstraintMessageComps.h"

#include "services/Pending.h"

namespace KTV
{

RemoveConstraintMessageComps::RemoveConstraintMessageComps() : ToothPartDesign("RemoveConstraintMessageComps")
{
    runAfterInterrupt = true;
}

RemoveConstraintMessageComps::~RemoveConstraintMessageComps() = default;

void RemoveConstraintMessageComps::solve()
{
    KTV_PENDING();
}

} // namespace KTV
