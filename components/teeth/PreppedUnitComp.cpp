/*
 * Gives a prepared tooth its own type identifier on top of PseudoToothUnitComp; isA tests that
 * identifier first and then leaves the answer to the base.
 */
#include "components/teeth/PreppedUnitComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

PreppedUnitComp::PreppedUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : PseudoToothUnitComp(name, caseId, tooth)
{
}

PreppedUnitComp::~PreppedUnitComp() = default;

int PreppedUnitComp::getTypeId() const
{
    return TypeIds::PreppedUnitComp;
}

bool PreppedUnitComp::isA(int typeId) const
{
    return typeId == TypeIds::PreppedUnitComp || PseudoToothUnitComp::isA(typeId);
}

} // namespace KTV
