/*
 * Gives the bicuspid crown a type identifier of its own and leaves its construction and remaining
 * behaviour to the base class.
 */
#include "components/crowns/FirstMaxillaryBicuspidComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

FirstMaxillaryBicuspidComp::FirstMaxillaryBicuspidComp(const std::string& name, const brandel::CaseId& caseId,
                                                       int tooth)
    : BicuspidComp(name, caseId, tooth)
{
}

FirstMaxillaryBicuspidComp::~FirstMaxillaryBicuspidComp() = default;

int FirstMaxillaryBicuspidComp::getTypeId() const
{
    return TypeIds::FirstMaxillaryBicuspidComp;
}

// Falling through to the base keeps queries for a plain bicuspid crown true for this one.
bool FirstMaxillaryBicuspidComp::isA(int typeId) const
{
    return typeId == TypeIds::FirstMaxillaryBicuspidComp || BicuspidComp::isA(typeId);
}

} // namespace KTV
