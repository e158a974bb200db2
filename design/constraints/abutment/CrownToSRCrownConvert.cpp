#include "design/constraints/abutment/CrownToSRCrownConvert.h"

#include "services/Pending.h"

namespace KTV
{

CrownToSRCrownConvert::CrownToSRCrownConvert() : ToothPartDesign("CrownToSRCrownConvert")
{
    runAfterInterrupt = true;
}

void CrownToSRCrownConvert::solve()
{
    KTV_PENDING();
}

} // namespace KTV
