/*
 * Adds the prepped identity to the pseudo crown of this tooth type, whose reduced constraint set
 * it inherits.
 */
#include "components/crowns/FirstMaxillaryBicuspidPreppedComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

FirstMaxillaryBicuspidPreppedComp::FirstMaxillaryBicuspidPreppedComp(const std::string& name,
                                                                     const brandel::CaseId& caseId, int tooth)
    : FirstMaxillaryBicuspidPseudoComp(name, caseId, tooth)
{
}

FirstMaxillaryBicuspidPreppedComp::~FirstMaxillaryBicuspidPreppedComp() = default;

int FirstMaxillaryBicuspidPreppedComp::getTypeId() const
{
    return TypeIds::FirstMaxillaryBicuspidPreppedComp;
}

// Matches its own type, the prepped family and, through the base, the pseudo family and the
// bicuspid types.
bool FirstMaxillaryBicuspidPreppedComp::isA(int typeId) const
{
    return typeId == TypeIds::FirstMaxillaryBicuspidPreppedComp || typeId == TypeIds::PreppedFamily ||
           FirstMaxillaryBicuspidPseudoComp::isA(typeId);
}

// Names ToothPartComp explicitly, so any override in the crown classes between is not run.
void FirstMaxillaryBicuspidPreppedComp::revalidate()
{
    ToothPartComp::revalidate();
}

} // namespace KTV
