#include "design/constraints/AbutmentFollowCrown.h"

#include "services/Pending.h"

namespace KTV
{

AbutmentFollowCrown::AbutmentFollowCrown() : ToothPartDesign("AbutmentFollowCrown")
{
    KTV_PENDING();
}

AbutmentFollowCrown::~AbutmentFollowCrown() = default;

void AbutmentFollowCrown::solve()
{
    KTV_PENDING();
}

bool AbutmentFollowCrown::needsSolve()
{
    return KTV_PENDING();
}

} // namespace KTV
