/*
 * Gives the cast base class the upper side and a fixed identifier; loading and placing stay with
 * CastComponent.
 */
#include "editor/case/UpperBoneComponent.h"

namespace brandel
{

UpperBoneComponent::UpperBoneComponent(Component* parent, const std::string& name, const CaseId& caseId,
                                       const std::string& fileName, int inInches)
    : CastComponent(parent, name, caseId, fileName, inInches)
{
}

UpperBoneComponent::~UpperBoneComponent() = default;

int UpperBoneComponent::getId() const
{
    return 105;
}

void UpperBoneComponent::getTransformToParent()
{
    // The same number as getId() returns, so the two change together.
    placeFromRecord(105, "UpperBoneComponent");
}

bool UpperBoneComponent::isUpper() const
{
    return true;
}

} // namespace brandel
