/*
 * Shows a conus cap through its own mapper, which also serves as the source for the base class's
 * clipping. The actor starts hidden, coloured from the settings or from a built-in colour, with
 * the opacity given at construction. updateGeometry loads the component's current output and sets
 * the clip source again.
 */
#include "editor/scene/abutment/ConusCapComponentView.h"

#include "editor/tools/ConusCapComponent.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

ConusCapComponentView::ConusCapComponentView(Component* component, const std::string& name, double opacity)
    : ClipComponentView(component, name), m_component(dynamic_cast<ConusCapComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New()), m_opacity(opacity)
{
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->VisibilityOff();
    actor->SetMapper(m_mapper);
    if (component)
        m_mapper->SetInputData(component->getOutput());
    setClipSource(m_mapper);
    Color color(209 / 255.0, 200 / 255.0, 175 / 255.0, 1.0, "Color");
    try
    {
        color = KTV::Config::getColor("ConusCap", "Color", ",");
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        KTV::Logger("morvane.scene.conuscapviews")
            .warn("Missing setting ConusCap Color; the built-in colour is used");
    }
    setColor(color);
    // Set after the colour, which has an alpha of its own, so the constructor's opacity is applied
    // last.
    setOpacity(m_opacity);
}

ConusCapComponentView::~ConusCapComponentView()
{
    // Runs while the mapper still exists; only then is the mapper taken off the actor and deleted.
    restoreSource();
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
}

void ConusCapComponentView::updateGeometry()
{
    if (m_component)
        m_mapper->SetInputData(static_cast<Component*>(m_component)->getOutput());
    setClipSource(m_mapper);
}

} // namespace brandel
