#include "editor/tools/CrownCutbackProfileComponent.h"

#include "editor/bus/TypeIds.h"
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
    return -1;
}

bool CrownCutbackProfileComponent::isA(int typeId) const
{
    return typeId == KTV::TypeIds::CrownCutbackProfileComponent;
}

int CrownCutbackProfileComponent::getTypeId() const
{
    return KTV::TypeIds::CrownCutbackProfileComponent;
}

vtkSmartPointer<vtkPolyData> CrownCutbackProfileComponent::getOutput()
{
    return KTV_PENDING();
}

} // namespace brandel
