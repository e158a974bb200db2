#include "editor/case/LowerRestorationComponent.h"

#include "services/Pending.h"

namespace brandel
{

LowerRestorationComponent::LowerRestorationComponent(Component* parent, const std::string& name,
                                                     const CaseId& caseId, const std::string& fileName,
                                                     int inInches)
    : CastComponent(parent, name, caseId, fileName, inInches)
{
}

LowerRestorationComponent::~LowerRestorationComponent() = default;

int LowerRestorationComponent::getId() const
{
    return KTV_PENDING();
}

void LowerRestorationComponent::getTransformToParent()
{
    KTV_PENDING();
}

bool LowerRestorationComponent::isUpper() const
{
    return KTV_PENDING();
}

} // namespace brandel
