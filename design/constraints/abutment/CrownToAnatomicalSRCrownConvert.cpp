#include "design/constraints/abutment/CrownToAnatomicalSRCrownConvert.h"

#include "services/Pending.h"

namespace KTV
{

// The option is not used; the rule keeps the empty name of the default base.
CrownToAnatomicalSRCrownConvert::CrownToAnatomicalSRCrownConvert(int)
{
    runAfterInterrupt = true;
}

CrownToAnatomicalSRCrownConvert::~CrownToAnatomicalSRCrownConvert() = default;

void CrownToAnatomicalSRCrownConvert::init(brandel::Component*, brandel::Component*)
{
    KTV_PENDING();
}

bool CrownToAnatomicalSRCrownConvert::isFor(brandel::Component*)
{
    return KTV_PENDING();
}

void CrownToAnatomicalSRCrownConvert::solve()
{
    KTV_PENDING();
}

} // namespace KTV
