#include "design/constraints/ClearFlags.h"

#include "services/Pending.h"

namespace KTV
{

ClearFlags::ClearFlags() : ToothPartDesign("ClearFlags")
{
    runAfterInterrupt = true;
}

ClearFlags::~ClearFlags() = default;

void ClearFlags::solve()
{
    KTV_PENDING();
}

} // namespace KTV
