#include "design/constraints/abutment/core/ScrewExposureCHA.h"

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
