#include "editor/tools/ScrewHeadComponent.h"

#include "services/Pending.h"

namespace brandel
{

ScrewHeadComponent::ScrewHeadComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                       Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner}
{
    KTV_PENDING();
}

ScrewHeadComponent::~ScrewHeadComponent()
{
    KTV_PENDING();
}

int ScrewHeadComponent::getId() const
{
    return KTV_PENDING();
}

void ScrewHeadComponent::dbselect(KTV::Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> ScrewHeadComponent::getOutput()
{
    return KTV_PENDING();
}

} // namespace brandel
