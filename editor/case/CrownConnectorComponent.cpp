#include "editor/case/CrownConnectorComponent.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace brandel
{

CrownConnectorComponent::CrownConnectorComponent(Component* parent, const std::string& name,
                                                 KTV::CrownConnector* connectorModel)
    : Component{parent, name, CaseId{}, 0}, m_logger{std::make_shared<KTV::Logger>(
                                                "morvane.zpr.components.crownconnectorcomponent")},
      m_connectorModel{connectorModel}
{
    KTV_PENDING();
}

CrownConnectorComponent::~CrownConnectorComponent()
{
    KTV_PENDING();
}

int CrownConnectorComponent::getId() const
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> CrownConnectorComponent::getOutput()
{
    return KTV_PENDING();
}

void CrownConnectorComponent::updateCrownTransforms()
{
    KTV_PENDING();
}

} // namespace brandel
