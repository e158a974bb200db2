#include "editor/tools/AbutmentBaseWireframeComponent.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentBaseWireframeComponent::AbutmentBaseWireframeComponent(const std::string& name, const CaseId& caseId,
                                                               int toothNumber, Component* parent,
                                                               Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner)
{
}

AbutmentBaseWireframeComponent::~AbutmentBaseWireframeComponent() = default;

int AbutmentBaseWireframeComponent::getId() const
{
    return -1;
}

void AbutmentBaseWireframeComponent::updateTransform()
{
    KTV_PENDING();
}

void AbutmentBaseWireframeComponent::buildGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
