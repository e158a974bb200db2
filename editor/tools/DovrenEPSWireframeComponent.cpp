#include "editor/tools/DovrenEPSWireframeComponent.h"

#include "services/Pending.h"

namespace brandel
{

DovrenEPSWireframeComponent::DovrenEPSWireframeComponent(const std::string& name, const CaseId& caseId,
                                                         int toothNumber, Component* parent, Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner)
{
}

DovrenEPSWireframeComponent::~DovrenEPSWireframeComponent() = default;

int DovrenEPSWireframeComponent::getId() const
{
    return -1;
}

void DovrenEPSWireframeComponent::buildGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
