#include "components/crowns/MolarPseudoComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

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
    KTV_PENDING();
}

} // namespace KTV
