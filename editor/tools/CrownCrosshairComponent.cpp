#include "editor/tools/CrownCrosshairComponent.h"

#include "services/Pending.h"

namespace brandel
{

CrownCrosshairComponent::CrownCrosshairComponent(const std::string& name, const CaseId& caseId,
                                                 int toothNumber, Component* parent, Component* owner)
    : CrosshairComponent(name, caseId, toothNumber, parent, owner)
{
}

CrownCrosshairComponent::~CrownCrosshairComponent() = default;

void CrownCrosshairComponent::getCrosshairValues(double&, double&, double&, double&, double&)
{
    KTV_PENDING();
}

} // namespace brandel
