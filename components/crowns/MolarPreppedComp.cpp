#include "components/crowns/MolarPreppedComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

MolarPreppedComp::MolarPreppedComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : MolarPseudoComp(name, caseId, tooth)
{
}

MolarPreppedComp::~MolarPreppedComp() = default;

int MolarPreppedComp::getTypeId() const
{
    return TypeIds::MolarPreppedComp;
}

bool MolarPreppedComp::isA(int typeId) const
{
    return typeId == TypeIds::MolarPreppedComp || typeId == TypeIds::PreppedFamily ||
           MolarPseudoComp::isA(typeId);
}

void MolarPreppedComp::revalidate()
{
    ToothPartComp::revalidate();
}

} // namespace KTV
