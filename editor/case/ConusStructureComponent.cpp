#include "editor/case/ConusStructureComponent.h"

namespace brandel
{

ConusStructureComponent::ConusStructureComponent(Component* parent, const std::string& name,
                                                 const CaseId& caseId, const std::string& fileName,
                                                 int inInches)
    : CastComponent(parent, name, caseId, fileName, inInches)
{
}

ConusStructureComponent::~ConusStructureComponent() = default;

int ConusStructureComponent::getId() const
{
    return 111;
}

void ConusStructureComponent::getTransformToParent()
{
    resetPlacement();
}

bool ConusStructureComponent::isUpper() const
{
    return false;
}

} // namespace brandel
