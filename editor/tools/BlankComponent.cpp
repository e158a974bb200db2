#include "editor/tools/BlankComponent.h"

#include "services/Pending.h"

namespace brandel
{

BlankComponent::BlankComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                               Component* parent)
    : ToolComponent{name, caseId, toothNumber, parent, nullptr}
{
    KTV_PENDING();
}

BlankComponent::~BlankComponent()
{
    KTV_PENDING();
}

int BlankComponent::getId() const
{
    return KTV_PENDING();
}

void BlankComponent::dbselect(KTV::Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> BlankComponent::getOutput()
{
    return KTV_PENDING();
}

} // namespace brandel
