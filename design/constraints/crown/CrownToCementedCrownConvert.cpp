#include "design/constraints/crown/CrownToCementedCrownConvert.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

CrownToCementedCrownConvert::CrownToCementedCrownConvert() : ToothPartDesign("CrownToCementedCrownConvert")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.crowntocementedcrownconvert");
    KTV_PENDING();
}

CrownToCementedCrownConvert::~CrownToCementedCrownConvert() = default;

void CrownToCementedCrownConvert::init(brandel::Component*, brandel::Component*)
{
    KTV_PENDING();
}

void CrownToCementedCrownConvert::solve()
{
    KTV_PENDING();
}

void CrownToCementedCrownConvert::adaptMargins(AbutmentComp*, CementedCrownComp*, AbutmentParameters&,
                                               MarginParameters&, MarginParameters&, TransformParameters&,
                                               TransformParameters&)
{
    KTV_PENDING();
}

void CrownToCementedCrownConvert::applyCementGaps(AbutmentComp*, AbutmentParameters&, MarginParameters&,
                                                  TransformParameters&)
{
    KTV_PENDING();
}

} // namespace KTV
