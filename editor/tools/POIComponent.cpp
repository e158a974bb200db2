#include "editor/tools/POIComponent.h"

#include "services/Pending.h"

namespace brandel
{

POIComponent::POIComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent)
    : ToolComponent{name, caseId, toothNumber, parent, nullptr}
{
}

POIComponent::~POIComponent() = default;

int POIComponent::getId() const
{
    return KTV_PENDING();
}

} // namespace brandel
