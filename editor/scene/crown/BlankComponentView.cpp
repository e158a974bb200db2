/*
 * Displays a tool component's mesh with a fixed look. The constructor passes the mapper and the
 * look to toolview::setUp, updateGeometry passes the component's output on, and the destructor
 * hands the mapper to toolview::release.
 */
#include "editor/scene/crown/BlankComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/BlankComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

// The look is built on the first call and shared by later views, hence the const reference.
const toolview::Look& blankComponentViewLook()
{
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        look.geometryAtConstruction = true;
        look.surface = toolview::Surface::Blank;
        look.colorSection = "Blank";
        look.defaultColor = "102, 102 , 102 , 0.63 ";
        return look;
    }();
    return look;
}

} // namespace

// A component of another type leaves m_component null.
BlankComponentView::BlankComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<BlankComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    toolview::setUp(*this, m_mapper, component, blankComponentViewLook());
}

BlankComponentView::~BlankComponentView()
{
    toolview::release(*this, m_mapper);
}

void BlankComponentView::updateGeometry()
{
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
