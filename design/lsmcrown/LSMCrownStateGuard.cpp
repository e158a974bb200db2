#include "design/lsmcrown/LSMCrownStateGuard.h"

#include "services/Pending.h"

namespace KTV
{

LSMCrownStateGuard::~LSMCrownStateGuard()
{
    KTV_PENDING();
}

void LSMCrownStateGuard::save(LSMCrown*)
{
    KTV_PENDING();
}

void LSMCrownStateGuard::restore()
{
    KTV_PENDING();
}

} // namespace KTV
