/*
 * Draws the margin-height lines and steers the marker views that hang below as children. A
 * geometry update hands the component's output to the mapper and then refreshes the markers, whose
 * visibility and colour follow both the view and the component.
 */
#include "editor/scene/crown/MarginHeightComponentView.h"

#include "editor/tools/MarginHeightComponent.h"
#include "services/Config.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

MarginHeightComponentView::MarginHeightComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<MarginHeightComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    if (auto* actor = vtkActor::SafeDownCast(getProp()))
        actor->SetMapper(m_mapper);
    setLineWidth(KTV::Config::getDouble("MarginHeight", "LineWidth"));
    setColor(KTV::Config::getColor("MarginHeight", "Color", ","));
    m_markerColor = KTV::Config::getColor("MarginHeightMarker", "Color", ",");
}

MarginHeightComponentView::~MarginHeightComponentView()
{
    // Drops the view's own reference; the actor holds another for as long as it uses the mapper.
    m_mapper->Delete();
}

void MarginHeightComponentView::updateGeometry()
{
    if (!m_component)
        return;
    m_mapper->SetInputData(m_component->getOutput());
    updateMarkers();
}

void MarginHeightComponentView::setVisible(bool visible)
{
    ActorComponentView::setVisible(visible);
    if (visible)
        return;
    // Only hiding is passed down. After showing, the markers return with the next updateMarkers,
    // which also asks the component.
    for (ComponentView* child : getChildren())
        if (auto* marker = dynamic_cast<ActorComponentView*>(child))
            marker->setVisible(false);
}

void MarginHeightComponentView::updateMarkers()
{
    if (!m_component)
        return;
    const bool shown = isVisible() && m_component->areMarkersVisible();
    int index = 0;
    for (ComponentView* child : getChildren())
    {
        auto* marker = dynamic_cast<ActorComponentView*>(child);
        if (!marker)
            continue;
        marker->setVisible(shown);
        marker->setColor(index == m_component->getHighlightedMarker() ? m_markerColor : getColor());
        // Counts marker views only, so a child of another type does not shift the numbering: with
        // children (other, A, B) and highlighted marker 1, B takes the marker colour and A the
        // line colour.
        ++index;
    }
}

} // namespace brandel
