/*
 * Draws a sphere component as a thin wireframe, leaving the mapper's set-up, input and release to
 * the toolview helpers.
 */
#include "editor/scene/views/SphereComponentView.h"

#include "components/outputs/SphereComp.h"
#include "editor/scene/views/ToolViewLook.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

namespace brandel
{

SphereComponentView::SphereComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<KTV::SphereComp*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    toolview::Look look;
    // A Look starts hidden by default; these spheres are to be visible from the start.
    look.hidden = false;
    toolview::setUp(*this, m_mapper, component, look);
    vtkProperty* property = vtkActor::SafeDownCast(getProp())->GetProperty();
    property->SetRepresentationToWireframe();
    property->SetLineWidth(0.5f);
    // The look leaves geometryAtConstruction off, so this call supplies the first geometry. If the
    // component is not a SphereComp, m_component is null and the mapper stays without input.
    updateGeometry();
}

SphereComponentView::~SphereComponentView()
{
    toolview::release(*this, m_mapper);
}

void SphereComponentView::updateGeometry()
{
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
