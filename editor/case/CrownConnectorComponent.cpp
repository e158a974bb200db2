#include "editor/case/CrownConnectorComponent.h"

#include "design/arch/CrownConnector.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/case/ACMComponent.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

namespace brandel
{

CrownConnectorComponent::CrownConnectorComponent(Component* parent, const std::string& name,
                                                 KTV::CrownConnector* connectorModel)
    : Component{parent, name, parent ? parent->getCaseId() : CaseId{},
                connectorModel->firstCrown ? connectorModel->firstCrown->toothNumber : 0},
      m_logger{std::make_shared<KTV::Logger>("morvane.zpr.components.crownconnectorcomponent")},
      m_connectorModel{connectorModel}
{
}

CrownConnectorComponent::~CrownConnectorComponent()
{
    delete m_connectorModel;
}

int CrownConnectorComponent::getId() const
{
    return 0;
}

vtkSmartPointer<vtkPolyData> CrownConnectorComponent::getOutput()
{
    m_connectorModel->update();
    return m_connectorModel->polyData;
}

void CrownConnectorComponent::updateCrownTransforms()
{
    if (!m_firstCrown || !m_secondCrown)
        return;
    m_connectorModel->firstPlacement = m_firstCrown->getWorldTransform();
    m_connectorModel->secondPlacement = m_secondCrown->getWorldTransform();
}

void CrownConnectorComponent::setCrowns(ACMComponent* first, ACMComponent* second)
{
    m_firstCrown = first;
    m_secondCrown = second;
}

} // namespace brandel
