#include "editor/case/UpperRestorationComponent.h"

#include "services/Pending.h"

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
    return KTV_PENDING();
}

void UpperRestorationComponent::getTransformToParent()
{
    KTV_PENDING();
}

bool UpperRestorationComponent::isUpper() const
{
    return KTV_PENDING();
}

} // namespace brandel
