#include "design/constraints/KeepValidity.h"

#include "services/Pending.h"

namespace KTV
{

KeepValidity::KeepValidity() : ToothPartDesign("KeepValidity")
{
    runAfterInterrupt = true;
}

KeepValidity::~KeepValidity() = default;

void KeepValidity::solve()
{
    KTV_PENDING();
}

bool KeepValidity::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
