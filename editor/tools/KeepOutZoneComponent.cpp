#include "editor/tools/KeepOutZoneComponent.h"

#include "services/Pending.h"

namespace brandel
{

KeepOutZoneComponent::KeepOutZoneComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                           Component* parent)
    : ToolComponent{name, caseId, toothNumber, parent, nullptr}
{
    KTV_PENDING();
}

KeepOutZoneComponent::~KeepOutZoneComponent() = default;

int KeepOutZoneComponent::getId() const
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> KeepOutZoneComponent::getOutput()
{
    return KTV_PENDING();
}

void KeepOutZoneComponent::dbselect(KTV::Command&)
{
    KTV_PENDING();
}

} // namespace brandel
