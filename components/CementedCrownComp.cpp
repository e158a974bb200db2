/*
 * Places the cemented crown one level below SRCrownComp, which receives all three constructor
 * arguments and answers every type question that the crown's own identifier does not settle.
 */
#include "components/CementedCrownComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

CementedCrownComp::CementedCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : SRCrownComp(name, caseId, tooth)
{
}

CementedCrownComp::~CementedCrownComp() = default;

int CementedCrownComp::getTypeId() const
{
    return TypeIds::CementedCrownComp;
}

bool CementedCrownComp::isA(int typeId) const
{
    // A match ends the test at once; otherwise the question climbs one class at a time.
    return typeId == TypeIds::CementedCrownComp || SRCrownComp::isA(typeId);
}

void CementedCrownComp::setSourceMargin(Margin*)
{
    KTV_PENDING();
}

} // namespace KTV
