#include "components/outputs/CoreFileUnitComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

CoreFileUnitComp::CoreFileUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : PseudoToothUnitComp(name, caseId, tooth)
{
}

CoreFileUnitComp::~CoreFileUnitComp() = default;

int CoreFileUnitComp::getTypeId() const
{
    return TypeIds::CoreFileUnitComp;
}

bool CoreFileUnitComp::isA(int typeId) const
{
    return typeId == TypeIds::CoreFileUnitComp || PseudoToothUnitComp::isA(typeId);
}

} // namespace KTV
