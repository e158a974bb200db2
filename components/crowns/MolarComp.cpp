#include "components/crowns/MolarComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

MolarComp::MolarComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : CrownComp(name, caseId, tooth)
{
    KTV_PENDING();
}

MolarComp::~MolarComp() = default;

int MolarComp::getTypeId() const
{
    return TypeIds::MolarComp;
}

bool MolarComp::isA(int typeId) const
{
    return typeId == TypeIds::MolarComp || CrownComp::isA(typeId);
}

int MolarComp::getId() const
{
    return getToothNumber() + 200;
}

void MolarComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

} // namespace KTV
