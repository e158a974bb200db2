#include "components/teeth/AdjacentToothCompFactory.h"

#include "services/Pending.h"

namespace KTV
{

AdjacentToothComp* AdjacentToothCompFactory::create(const brandel::CaseId&, int, const FeatureAdjacentTooth&,
                                                    int)
{
    return KTV_PENDING();
}

} // namespace KTV
