#include "components/teeth/ContralateralToothCompFactory.h"

#include "services/Pending.h"

namespace KTV
{

ContralateralToothComp* ContralateralToothCompFactory::create(const brandel::CaseId&, int,
                                                              const FeatureContralateralTeeth&)
{
    return KTV_PENDING();
}

} // namespace KTV
