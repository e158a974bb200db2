#include "editor/tools/ImplantConnectorComponent.h"

#include "components/teeth/ToothUnitComp.h"
#include "services/Pending.h"

#include <vtkPolyData.h>

namespace brandel
{

ImplantConnectorComponent::ImplantConnectorComponent(const std::string& name, const CaseId& caseId,
                                                     int toothNumber, KTV::ToothUnitComp* parent)
    : ToolComponent(name, caseId, toothNumber, parent, nullptr), m_labelPosition(0, 0, 0)
{
}

ImplantConnectorComponent::~ImplantConnectorComponent() = default;

int ImplantConnectorComponent::getId() const
{
    return KTV_PENDING();
}

void ImplantConnectorComponent::dbselect(KTV::Command&)
{
    KTV_PENDING();
}

} // namespace brandel
