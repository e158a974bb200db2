#include "editor/tools/FacialMarkComponent.h"

#include "services/Pending.h"

namespace brandel
{

FacialMarkComponent::FacialMarkComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                         Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner}
{
}

FacialMarkComponent::~FacialMarkComponent() = default;

int FacialMarkComponent::getId() const
{
    return KTV_PENDING();
}

void FacialMarkComponent::buildGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
