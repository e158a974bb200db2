#include "components/crowns/BicuspidComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

BicuspidComp::BicuspidComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : CrownComp(name, caseId, tooth)
{
    KTV_PENDING();
}

BicuspidComp::~BicuspidComp() = default;

int BicuspidComp::getTypeId() const
{
    return TypeIds::BicuspidComp;
}

bool BicuspidComp::isA(int typeId) const
{
    return typeId == TypeIds::BicuspidComp || CrownComp::isA(typeId);
}

int BicuspidComp::getId() const
{
    return getToothNumber() + 200;
}

void BicuspidComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

} // namespace KTV
