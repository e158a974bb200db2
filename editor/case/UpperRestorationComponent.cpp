/*
 * Gives the cast base class the identity of the upper restoration scan; it adds no state, so any
 * difference from other casts lies in the three overrides.
 */
#include "editor/case/UpperRestorationComponent.h"

namespace brandel
{

UpperRestorationComponent::UpperRestorationComponent(Component* parent, const std::string& name,
                                                     const CaseId& caseId, const std::string& fileName,
                                                     int inInches)
    : CastComponent(parent, name, caseId, fileName, inInches)
{
}

UpperRestorationComponent::~UpperRestorationComponent() = default;

int UpperRestorationComponent::getId() const
{
    return 103;
}

void UpperRestorationComponent::getTransformToParent()
{
    // The record number repeats getId(), while the name passed along is this class's own.
    placeFromRecord(103, "UpperRestorationComponent");
}

bool UpperRestorationComponent::isUpper() const
{
    return true;
}

} // namespace brandel
