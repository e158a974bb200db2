/*
 * Shows the connector of a suprastructure bridge and otherwise acts as an undrawn group. The
 * constructor decides from the case's material whether there is geometry; updateGeometry then
 * fetches the connector and hands it to the mapper. The public getProp returns null, so code in
 * this class reaches its own actor through ActorComponentView::getProp.
 */
#include "editor/scene/case/RestorationComponentView.h"

#include "components/teeth/RestorationComp.h"
#include "data/material/DetermineMaterial.h"
#include "services/Logger.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkSmartPointer.h>

#include <exception>

namespace brandel
{

RestorationComponentView::RestorationComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_mapper(vtkPolyDataMapper::New())
{
    // A null component leaves the flag false, and updateGeometry then returns at once.
    if (component)
        m_suprastructureBridge =
            KTV::DetermineMaterial(component->getCaseId().id, -1).isQuorvaneSuprastructureBridge();
    // A bridge starts hidden, and updateGeometry builds no connector while the view is hidden.
    if (m_suprastructureBridge)
        ComponentView::setVisible(false);
}

RestorationComponentView::~RestorationComponentView()
{
    // The actor must let go of the mapper before this view gives up its own reference from New().
    if (auto* actor = vtkActor::SafeDownCast(ActorComponentView::getProp()))
        actor->SetMapper(nullptr);
    m_mapper->Delete();
}

void RestorationComponentView::update()
{
    if (!isVisible())
    {
        ComponentView::setVisible(false);
        return;
    }
    ActorComponentView::update();
}

void RestorationComponentView::setVisible(bool visible)
{
    ComponentView::setVisible(visible);
}

void RestorationComponentView::updateGeometry()
{
    if (!m_suprastructureBridge || !isVisible() || !getComponent())
        return;
    vtkSmartPointer<vtkPolyData> connector;
    try
    {
        connector = getComponent()->getOutput();
    }
    catch (const std::exception& error)
    {
        if (!m_buildFailureLogged)
        {
            m_buildFailureLogged = true;
            KTV::Logger("morvane.scene.restorationcomponentview")
                .error(std::string("The restoration's connector could not be built: ") + error.what());
        }
        connector = nullptr;
    }
    // An empty mesh replaces the previous connector, so a failed or missing build does not leave
    // an outdated shape on screen.
    if (!connector)
        connector = vtkSmartPointer<vtkPolyData>::New();
    vtkActor::SafeDownCast(ActorComponentView::getProp())->SetMapper(m_mapper);
    m_mapper->SetInputData(connector);
}

vtkProp* RestorationComponentView::getProp()
{
    return nullptr;
}

void RestorationComponentView::setColor(double, double, double, double) {}

Color RestorationComponentView::getColor()
{
    return Color(0, 0, 0, 1, "Color");
}

void RestorationComponentView::setOpacity(double) {}

double RestorationComponentView::getOpacity()
{
    return 1.0;
}

} // namespace brandel
