#include "components/crowns/AnteriorPonticComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

AnteriorPonticComp::AnteriorPonticComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : AnteriorPseudoComp(name, caseId, tooth)
{
}

AnteriorPonticComp::~AnteriorPonticComp() = default;

int AnteriorPonticComp::getTypeId() const
{
    return TypeIds::AnteriorPonticComp;
}

bool AnteriorPonticComp::isA(int typeId) const
{
    return typeId == TypeIds::AnteriorPonticComp || typeId == TypeIds::PonticFamily ||
           AnteriorPseudoComp::isA(typeId);
}

void AnteriorPonticComp::revalidate()
{
    ToothPartComp::revalidate();
}

} // namespace KTV
