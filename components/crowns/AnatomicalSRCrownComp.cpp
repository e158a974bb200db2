#include "components/crowns/AnatomicalSRCrownComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

AnatomicalSRCrownComp::AnatomicalSRCrownComp(const std::string& name, const brandel::CaseId& caseId,
                                             int tooth)
    : SRCrownComp(name, caseId, tooth)
{
    KTV_PENDING();
}

AnatomicalSRCrownComp::~AnatomicalSRCrownComp() = default;

int AnatomicalSRCrownComp::getTypeId() const
{
    return TypeIds::AnatomicalSRCrownComp;
}

bool AnatomicalSRCrownComp::isA(int typeId) const
{
    return typeId == TypeIds::AnatomicalSRCrownComp || SRCrownComp::isA(typeId);
}

int AnatomicalSRCrownComp::getId() const
{
    return getToothNumber() + 200;
}

void AnatomicalSRCrownComp::addDesignConstraints()
{
    KTV_PENDING();
}

} // namespace KTV
