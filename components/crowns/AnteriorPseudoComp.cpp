#include "components/crowns/AnteriorPseudoComp.h"

#include "components/crowns/PseudoCrownConstraints.h"
#include "editor/bus/TypeIds.h"

namespace KTV
{

AnteriorPseudoComp::AnteriorPseudoComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : AnteriorComp(name, caseId, tooth)
{
}

AnteriorPseudoComp::~AnteriorPseudoComp() = default;

int AnteriorPseudoComp::getTypeId() const
{
    return TypeIds::AnteriorPseudoComp;
}

bool AnteriorPseudoComp::isA(int typeId) const
{
    return typeId == TypeIds::AnteriorPseudoComp || typeId == TypeIds::PseudoFamily ||
           AnteriorComp::isA(typeId);
}

void AnteriorPseudoComp::addDesignConstraints()
{
    addPseudoCrownConstraints(this);
}

} // namespace KTV
