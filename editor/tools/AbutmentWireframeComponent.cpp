#include "editor/tools/AbutmentWireframeComponent.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace brandel
{

AbutmentWireframeComponent::AbutmentWireframeComponent(const std::string& name, const CaseId& caseId,
                                                       int toothNumber, Component* parent, Component* owner)
    : ToolComponent{name, caseId, toothNumber, parent, owner},
      m_logger{std::make_shared<KTV::Logger>("morvane.brandel.tools.abutmentwireframecomponent")}
{
    KTV_PENDING();
}

AbutmentWireframeComponent::~AbutmentWireframeComponent() = default;

int AbutmentWireframeComponent::getId() const
{
    return KTV_PENDING();
}

void AbutmentWireframeComponent::buildGeometry()
{
    KTV_PENDING();
}

} // namespace brandel
