/*
 * Adds the pontic identity to the pseudo crown of this tooth type, whose reduced constraint set it
 * inherits.
 */
#include "components/crowns/FirstMaxillaryBicuspidPonticComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

FirstMaxillaryBicuspidPonticComp::FirstMaxillaryBicuspidPonticComp(const std::string& name,
                                                                   const brandel::CaseId& caseId, int tooth)
    : FirstMaxillaryBicuspidPseudoComp(name, caseId, tooth)
{
}

FirstMaxillaryBicuspidPonticComp::~FirstMaxillaryBicuspidPonticComp() = default;

int FirstMaxillaryBicuspidPonticComp::getTypeId() const
{
    return TypeIds::FirstMaxillaryBicuspidPonticComp;
}

// Answers to the pontic family as well, so a caller can recognise a pontic without knowing its
// tooth type.
bool FirstMaxillaryBicuspidPonticComp::isA(int typeId) const
{
    return typeId == TypeIds::FirstMaxillaryBicuspidPonticComp || typeId == TypeIds::PonticFamily ||
           FirstMaxillaryBicuspidPseudoComp::isA(typeId);
}

// Calls ToothPartComp directly, bypassing any override in the crown classes between.
void FirstMaxillaryBicuspidPonticComp::revalidate()
{
    ToothPartComp::revalidate();
}

} // namespace KTV
