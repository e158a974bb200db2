#include "components/crowns/AnteriorPreppedComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

AnteriorPreppedComp::AnteriorPreppedComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : AnteriorPseudoComp(name, caseId, tooth)
{
}

AnteriorPreppedComp::~AnteriorPreppedComp() = default;

int AnteriorPreppedComp::getTypeId() const
{
    return TypeIds::AnteriorPreppedComp;
}

bool AnteriorPreppedComp::isA(int typeId) const
{
    return typeId == TypeIds::AnteriorPreppedComp || typeId == TypeIds::PreppedFamily ||
           AnteriorPseudoComp::isA(typeId);
}

void AnteriorPreppedComp::revalidate()
{
    ToothPartComp::revalidate();
}

} // namespace KTV
