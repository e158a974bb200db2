#include "components/crowns/BicuspidPreppedComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

BicuspidPreppedComp::BicuspidPreppedComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : BicuspidPseudoComp(name, caseId, tooth)
{
}

BicuspidPreppedComp::~BicuspidPreppedComp() = default;

int BicuspidPreppedComp::getTypeId() const
{
    return TypeIds::BicuspidPreppedComp;
}

bool BicuspidPreppedComp::isA(int typeId) const
{
    return typeId == TypeIds::BicuspidPreppedComp || typeId == TypeIds::PreppedFamily ||
           BicuspidPseudoComp::isA(typeId);
}

void BicuspidPreppedComp::revalidate()
{
    ToothPartComp::revalidate();
}

} // namespace KTV
