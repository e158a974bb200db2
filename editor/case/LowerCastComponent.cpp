#include "editor/case/LowerCastComponent.h"

#include "services/Pending.h"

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
    return KTV_PENDING();
}

void LowerCastComponent::getTransformToParent()
{
    KTV_PENDING();
}

bool LowerCastComponent::isUpper() const
{
    return KTV_PENDING();
}

} // namespace brandel
