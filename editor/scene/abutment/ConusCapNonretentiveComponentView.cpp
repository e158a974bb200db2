/*
 * Shows a nonretentive conus cap in the same way as ConusCapComponentView, with its colour read
 * from the ConusCapNonretentive section. One mapper feeds both the actor and the base class's
 * clipping, so updateGeometry refreshes its input first and then passes it to setClipSource again.
 */
#include "editor/scene/abutment/ConusCapNonretentiveComponentView.h"

#include "editor/tools/ConusCapNonretentiveComponent.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

ConusCapNonretentiveComponentView::ConusCapNonretentiveComponentView(Component* component,
                                                                     const std::string& name, double opacity)
    : ClipComponentView(component, name),
      m_component(dynamic_cast<ConusCapNonretentiveComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New()), m_opacity(opacity)
{
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->VisibilityOff();
    actor->SetMapper(m_mapper);
    if (component)
        m_mapper->SetInputData(component->getOutput());
    setClipSource(m_mapper);
    // Used if the setting is missing. Channels are fractions of 255, so 209 becomes about 0.82.
    Color color(209 / 255.0, 200 / 255.0, 175 / 255.0, 1.0, "Color");
    try
    {
        color = KTV::Config::getColor("ConusCapNonretentive", "Color", ",");
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        KTV::Logger("morvane.scene.conuscapviews")
            .warn("Missing setting ConusCapNonretentive Color; the built-in colour is used");
    }
    setColor(color);
    setOpacity(m_opacity);
}

ConusCapNonretentiveComponentView::~ConusCapNonretentiveComponentView()
{
    restoreSource();
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
}

void ConusCapNonretentiveComponentView::updateGeometry()
{
    // Without a component of the expected type the mapper keeps its input, and the clip source is
    // still set again.
    if (m_component)
        m_mapper->SetInputData(static_cast<Component*>(m_component)->getOutput());
    setClipSource(m_mapper);
}

} // namespace brandel
