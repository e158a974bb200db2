#include "editor/tools/CoreOffsetComponent.h"

#include "services/Pending.h"

namespace brandel
{

CoreOffsetComponent::CoreOffsetComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                         Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner}
{
    KTV_PENDING();
}

CoreOffsetComponent::~CoreOffsetComponent() = default;

int CoreOffsetComponent::getId() const
{
    return KTV_PENDING();
}

void CoreOffsetComponent::buildGeometry()
{
    KTV_PENDING();
}

std::vector<KTV::Point3> CoreOffsetComponent::offsetRadially(const std::vector<KTV::Point3>&, double)
{
    return KTV_PENDING();
}

} // namespace brandel
