#include "editor/case/ConusStructureComponent.h"

#include "services/Pending.h"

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
    return KTV_PENDING();
}

void ConusStructureComponent::getTransformToParent()
{
    KTV_PENDING();
}

bool ConusStructureComponent::isUpper() const
{
    return KTV_PENDING();
}

} // namespace brandel
