#include "components/crowns/BicuspidPonticComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

BicuspidPonticComp::BicuspidPonticComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : BicuspidPseudoComp(name, caseId, tooth)
{
}

BicuspidPonticComp::~BicuspidPonticComp() = default;

int BicuspidPonticComp::getTypeId() const
{
    return TypeIds::BicuspidPonticComp;
}

bool BicuspidPonticComp::isA(int typeId) const
{
    return typeId == TypeIds::BicuspidPonticComp || typeId == TypeIds::PonticFamily ||
           BicuspidPseudoComp::isA(typeId);
}

void BicuspidPonticComp::revalidate()
{
    ToothPartComp::revalidate();
}

} // namespace KTV
