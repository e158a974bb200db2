/*
 * Gives the cast base class its upper-jaw variant, with the constructor passing everything on and
 * the placement delegated to placeFromRecord().
 */
#include "editor/case/UpperCastComponent.h"

namespace brandel
{

UpperCastComponent::UpperCastComponent(Component* parent, const std::string& name, const CaseId& caseId,
                                       const std::string& fileName, int inInches)
    : CastComponent(parent, name, caseId, fileName, inInches)
{
}

UpperCastComponent::~UpperCastComponent() = default;

int UpperCastComponent::getId() const
{
    return 101;
}

void UpperCastComponent::getTransformToParent()
{
    // Keep this number equal to the one getId() returns.
    placeFromRecord(101, "UpperCastComponent");
}

bool UpperCastComponent::isUpper() const
{
    return true;
}

} // namespace brandel
