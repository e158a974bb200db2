#include "editor/case/LowerCastComponent.h"

namespace brandel
{

LowerCastComponent::LowerCastComponent(Component* parent, const std::string& name, const CaseId& caseId,
                                       const std::string& fileName, int inInches)
    : CastComponent(parent, name, caseId, fileName, inInches)
{
}

LowerCastComponent::~LowerCastComponent() = default;

int LowerCastComponent::getId() const
{
    return 102;
}

void LowerCastComponent::getTransformToParent()
{
    placeFromRecord(102, "LowerCastComponent");
}

bool LowerCastComponent::isUpper() const
{
    return false;
}

} // namespace brandel
