#include "editor/case/LowerBoneComponent.h"

#include "services/Pending.h"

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
    return KTV_PENDING();
}

void LowerBoneComponent::getTransformToParent()
{
    KTV_PENDING();
}

bool LowerBoneComponent::isUpper() const
{
    return KTV_PENDING();
}

} // namespace brandel
