#include "components/teeth/SoftTissueCompFactory.h"

#include "services/Pending.h"

namespace KTV
{

SoftTissueComp* SoftTissueCompFactory::create(const brandel::CaseId&, int, const FeatureSoftTissue&)
{
    return KTV_PENDING();
}

} // namespace KTV
