#include "components/crowns/AnteriorComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

AnteriorComp::AnteriorComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : CrownComp(name, caseId, tooth)
{
    KTV_PENDING();
}

AnteriorComp::~AnteriorComp() = default;

int AnteriorComp::getTypeId() const
{
    return TypeIds::AnteriorComp;
}

bool AnteriorComp::isA(int typeId) const
{
    return typeId == TypeIds::AnteriorComp || CrownComp::isA(typeId);
}

int AnteriorComp::getId() const
{
    return getToothNumber() + 200;
}

void AnteriorComp::setParameter(UpdateExpressionCmd&)
{
    KTV_PENDING();
}

} // namespace KTV
