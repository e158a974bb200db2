#include "components/outputs/QuorvaneCaseCompFactory.h"

#include "services/Pending.h"

namespace KTV
{

QuorvaneCaseComp* QuorvaneCaseCompFactory::create(const brandel::CaseId&, const std::vector<CaseItem>&)
{
    return KTV_PENDING();
}

PonticUnitComp* createBridgeUnit(const brandel::CaseId&, const CaseItem&)
{
    return KTV_PENDING();
}

SphereComp* createSphereComp(const brandel::CaseId&, int, const Point3&, double)
{
    return KTV_PENDING();
}

} // namespace KTV
