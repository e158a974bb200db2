#include "editor/tools/AbutmentCrosshairComponent.h"

#include "services/Pending.h"

namespace brandel
{

AbutmentCrosshairComponent::AbutmentCrosshairComponent(const std::string& name, const CaseId& caseId,
                                                       int toothNumber, Component* parent, Component* owner)
    : CrosshairComponent(name, caseId, toothNumber, parent, owner)
{
}

AbutmentCrosshairComponent::~AbutmentCrosshairComponent() = default;

void AbutmentCrosshairComponent::getCrosshairValues(double&, double&, double&, double&, double&)
{
    KTV_PENDING();
}

} // namespace brandel
