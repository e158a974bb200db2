/*
 * Gives a pontic position its own type identifier on top of PseudoToothUnitComp, to which
 * construction, loading and the rest of the isA chain are left.
 */
#include "components/teeth/PonticUnitComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

PonticUnitComp::PonticUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : PseudoToothUnitComp(name, caseId, tooth)
{
}

PonticUnitComp::~PonticUnitComp() = default;

int PonticUnitComp::getTypeId() const
{
    return TypeIds::PonticUnitComp;
}

bool PonticUnitComp::isA(int typeId) const
{
    return typeId == TypeIds::PonticUnitComp || PseudoToothUnitComp::isA(typeId);
}

} // namespace KTV
