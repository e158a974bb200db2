#include "editor/tools/CrownCutbackProfileComponent.h"

#include "services/Pending.h"

namespace brandel
{

CrownCutbackProfileComponent::CrownCutbackProfileComponent(const std::string& name, const CaseId& caseId,
                                                           int toothNumber, Component* parent,
                                                           Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner}
{
}

CrownCutbackProfileComponent::~CrownCutbackProfileComponent() = default;

int CrownCutbackProfileComponent::getId() const
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> CrownCutbackProfileComponent::getOutput()
{
    return KTV_PENDING();
}

} // namespace brandel
