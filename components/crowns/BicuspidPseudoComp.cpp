#include "components/crowns/BicuspidPseudoComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

BicuspidPseudoComp::BicuspidPseudoComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : BicuspidComp(name, caseId, tooth)
{
}

BicuspidPseudoComp::~BicuspidPseudoComp() = default;

int BicuspidPseudoComp::getTypeId() const
{
    return TypeIds::BicuspidPseudoComp;
}

bool BicuspidPseudoComp::isA(int typeId) const
{
    return typeId == TypeIds::BicuspidPseudoComp || typeId == TypeIds::PseudoFamily ||
           BicuspidComp::isA(typeId);
}

void BicuspidPseudoComp::addDesignConstraints()
{
    KTV_PENDING();
}

} // namespace KTV
