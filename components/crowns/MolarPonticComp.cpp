#include "components/crowns/MolarPonticComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

MolarPonticComp::MolarPonticComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : MolarPseudoComp(name, caseId, tooth)
{
}

MolarPonticComp::~MolarPonticComp() = default;

int MolarPonticComp::getTypeId() const
{
    return TypeIds::MolarPonticComp;
}

bool MolarPonticComp::isA(int typeId) const
{
    return typeId == TypeIds::MolarPonticComp || typeId == TypeIds::PonticFamily ||
           MolarPseudoComp::isA(typeId);
}

void MolarPonticComp::revalidate()
{
    ToothPartComp::revalidate();
}

} // namespace KTV
