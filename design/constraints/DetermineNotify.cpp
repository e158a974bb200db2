#include "design/constraints/DetermineNotify.h"

#include "services/Pending.h"

namespace KTV
{

DetermineNotify::DetermineNotify() : ToothPartDesign("DetermineNotify")
{
    runAfterInterrupt = true;
    skipForcedSolve = true;
}

DetermineNotify::~DetermineNotify() = default;

void DetermineNotify::solve()
{
    KTV_PENDING();
}

bool DetermineNotify::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
