/*
 * Implements the screw-retained crown as a thin type over CrownComp, adding its own type
 * identifier and passing construction and unmatched type queries to that base.
 */
#include "components/SRCrownComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

SRCrownComp::SRCrownComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : CrownComp(name, caseId, tooth)
{
}

SRCrownComp::~SRCrownComp() = default;

int SRCrownComp::getTypeId() const
{
    return TypeIds::SRCrownComp;
}

bool SRCrownComp::isA(int typeId) const
{
    return typeId == TypeIds::SRCrownComp || CrownComp::isA(typeId);
}

} // namespace KTV
