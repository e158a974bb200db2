/*
 * Shows the mesh between two neighbouring crowns through a mapper the view owns. An update() first
 * derives visibility from the combined-arch view, then runs the base update; updateGeometry() goes
 * from crown transforms to the connector model to the component's output, which becomes the
 * mapper's input.
 */
#include "editor/scene/crown/CrownConnectorComponentView.h"

#include "design/arch/CrownConnector.h"
#include "editor/case/CrownConnectorComponent.h"
#include "editor/scene/case/CombinedArchComponentView.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

CrownConnectorComponentView::CrownConnectorComponentView(Component* component, const std::string& name,
                                                         CombinedArchComponentView* combinedArchView)
    : ActorComponentView(component, name), m_connector(dynamic_cast<CrownConnectorComponent*>(component)),
      m_connectorMapper(vtkPolyDataMapper::New()), m_combinedArchView(combinedArchView)
{
    vtkActor::SafeDownCast(getProp())->SetMapper(m_connectorMapper);
}

CrownConnectorComponentView::~CrownConnectorComponentView()
{
    // Gives up the reference from New(); the actor holds its own from SetMapper().
    m_connectorMapper->Delete();
}

void CrownConnectorComponentView::update()
{
    if (m_combinedArchView)
    {
        const CombinedArchComponentView::DisplayFlags& flags = m_combinedArchView->getDisplayFlags();
        // The connector's component carries the tooth number of its first crown.
        const int tooth = getComponent() ? getComponent()->getToothNumber() : 0;
        // Numbers up to 16 follow flag 0, higher ones flag 1: tooth 14 needs flags 0, 13 and 14
        // together. A missing component counts as tooth 0 and so follows flag 0.
        const bool jaw = tooth <= 16 ? flags[0] : flags[1];
        setVisible(m_combinedArchView->isVisible() && flags[13] && flags[14] && jaw);
    }
    ActorComponentView::update();
}

void CrownConnectorComponentView::updateGeometry()
{
    if (!m_connector)
        return;
    m_connector->updateCrownTransforms();
    if (KTV::CrownConnector* model = m_connector->getConnectorModel())
        model->update();
    m_connectorMapper->SetInputData(m_connector->getOutput());
}

} // namespace brandel
