#include "editor/case/UpperBoneComponent.h"

#include "services/Pending.h"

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
    return KTV_PENDING();
}

void UpperBoneComponent::getTransformToParent()
{
    KTV_PENDING();
}

bool UpperBoneComponent::isUpper() const
{
    return KTV_PENDING();
}

} // namespace brandel
