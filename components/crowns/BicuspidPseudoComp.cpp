#include "components/crowns/BicuspidPseudoComp.h"

#include "components/crowns/PseudoCrownConstraints.h"
#include "editor/bus/TypeIds.h"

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
    addPseudoCrownConstraints(this);
}

} // namespace KTV
