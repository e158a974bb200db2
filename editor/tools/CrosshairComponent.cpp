#include "editor/tools/CrosshairComponent.h"

#include "services/Pending.h"

namespace brandel
{

CrosshairComponent::CrosshairComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                       Component* parent, Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner)
{
}

CrosshairComponent::~CrosshairComponent() = default;

int CrosshairComponent::getId() const
{
    return KTV_PENDING();
}

void CrosshairComponent::buildGeometry()
{
    KTV_PENDING();
}

bool CrosshairComponent::refreshValues()
{
    return KTV_PENDING();
}

} // namespace brandel
