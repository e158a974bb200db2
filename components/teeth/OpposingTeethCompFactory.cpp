#include "components/teeth/OpposingTeethCompFactory.h"

#include "services/Pending.h"

namespace KTV
{

OpposingTeethComp* OpposingTeethCompFactory::create(const brandel::CaseId&, int, const FeatureOpposingTeeth&)
{
    return KTV_PENDING();
}

} // namespace KTV
