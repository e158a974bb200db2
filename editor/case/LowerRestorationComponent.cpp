#include "editor/case/LowerRestorationComponent.h"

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
    return 104;
}

void LowerRestorationComponent::getTransformToParent()
{
    placeFromRecord(104, "LowerRestorationComponent");
}

bool LowerRestorationComponent::isUpper() const
{
    return false;
}

} // namespace brandel
