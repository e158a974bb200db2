#include "design/constraints/abutment/core/ScrewExposureCHA.h"

#include "services/Pending.h"

namespace KTV
{

ScrewExposureCHA::ScrewExposureCHA()
{
    name = "ScrewExposureCHA";
}

void ScrewExposureCHA::solve()
{
    KTV_PENDING();
}

bool ScrewExposureCHA::allowDuplicate()
{
    return true;
}

} // namespace KTV
