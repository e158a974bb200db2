/*
 * Forwards solve and allowDuplicate to KTV_PENDING, whose value allowDuplicate returns.
 */
#include "design/constraints/abutment/ScrewExposureCHA.h"

#include "services/Pending.h"

namespace KTV
{

void ScrewExposureCHA::solve()
{
    KTV_PENDING();
}

bool ScrewExposureCHA::allowDuplicate()
{
    return KTV_PENDING();
}

} // namespace KTV
