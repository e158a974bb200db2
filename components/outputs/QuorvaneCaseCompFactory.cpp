#include "components/outputs/QuorvaneCaseCompFactory.h"

#include "components/outputs/SphereComp.h"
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

SphereComp* createSphereComp(const brandel::CaseId& caseId, int tooth, const Point3& centre, double radius)
{
    return new SphereComp(caseId, tooth, radius, centre);
}

} // namespace KTV
