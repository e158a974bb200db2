#include "editor/case/LowerBoneComponent.h"

namespace brandel
{

LowerBoneComponent::LowerBoneComponent(Component* parent, const std::string& name, const CaseId& caseId,
                                       const std::string& fileName, int inInches)
    : CastComponent(parent, name, caseId, fileName, inInches)
{
}

LowerBoneComponent::~LowerBoneComponent() = default;

int LowerBoneComponent::getId() const
{
    return 106;
}

void LowerBoneComponent::getTransformToParent()
{
    placeFromRecord(106, "LowerBoneComponent");
}

bool LowerBoneComponent::isUpper() const
{
    return false;
}

} // namespace brandel
