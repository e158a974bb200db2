#include "components/crowns/MolarPseudoComp.h"

#include "components/crowns/PseudoCrownConstraints.h"
#include "editor/bus/TypeIds.h"

namespace KTV
{

MolarPseudoComp::MolarPseudoComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : MolarComp(name, caseId, tooth)
{
}

MolarPseudoComp::~MolarPseudoComp() = default;

int MolarPseudoComp::getTypeId() const
{
    return TypeIds::MolarPseudoComp;
}

bool MolarPseudoComp::isA(int typeId) const
{
    return typeId == TypeIds::MolarPseudoComp || typeId == TypeIds::PseudoFamily || MolarComp::isA(typeId);
}

void MolarPseudoComp::addDesignConstraints()
{
    addPseudoCrownConstraints(this);
}

} // namespace KTV
