#include "editor/tools/MarginHeightComponent.h"

#include "services/Pending.h"

namespace brandel
{

MarginHeightComponent::MarginHeightComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                             Component* parent, Component* owner, bool crownVariant)
    : ToolComponent{name, caseId, toothNumber, parent, owner}, m_crownVariant{crownVariant}
{
    KTV_PENDING();
}

MarginHeightComponent::~MarginHeightComponent() = default;

int MarginHeightComponent::getId() const
{
    return KTV_PENDING();
}

void MarginHeightComponent::refresh()
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> MarginHeightComponent::getOutput()
{
    return KTV_PENDING();
}

void MarginHeightComponent::placeMarkers()
{
    KTV_PENDING();
}

std::string MarginHeightComponent::makeMarkerName(const std::string&, int, int)
{
    return KTV_PENDING();
}

} // namespace brandel
