/*
 * Turns the first maxillary bicuspid crown into a pseudo crown by adding the family identity and
 * replacing its design constraints.
 */
#include "components/crowns/FirstMaxillaryBicuspidPseudoComp.h"

#include "components/crowns/PseudoCrownConstraints.h"
#include "editor/bus/TypeIds.h"

namespace KTV
{

FirstMaxillaryBicuspidPseudoComp::FirstMaxillaryBicuspidPseudoComp(const std::string& name,
                                                                   const brandel::CaseId& caseId, int tooth)
    : FirstMaxillaryBicuspidComp(name, caseId, tooth)
{
}

FirstMaxillaryBicuspidPseudoComp::~FirstMaxillaryBicuspidPseudoComp() = default;

int FirstMaxillaryBicuspidPseudoComp::getTypeId() const
{
    return TypeIds::FirstMaxillaryBicuspidPseudoComp;
}

// The family test lets callers treat pseudo crowns alike across tooth types.
bool FirstMaxillaryBicuspidPseudoComp::isA(int typeId) const
{
    return typeId == TypeIds::FirstMaxillaryBicuspidPseudoComp || typeId == TypeIds::PseudoFamily ||
           FirstMaxillaryBicuspidComp::isA(typeId);
}

// The base version is deliberately not called, since that would add the full crown set as well.
void FirstMaxillaryBicuspidPseudoComp::addDesignConstraints()
{
    addPseudoCrownConstraints(this);
}

} // namespace KTV
