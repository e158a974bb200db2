#include "editor/case/UpperCastComponent.h"

#include "services/Pending.h"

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
    return KTV_PENDING();
}

void UpperCastComponent::getTransformToParent()
{
    KTV_PENDING();
}

bool UpperCastComponent::isUpper() const
{
    return KTV_PENDING();
}

} // namespace brandel
