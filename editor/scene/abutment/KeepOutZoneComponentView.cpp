/*
 * Shows a keep-out zone by handing its mapper, the component and one fixed look to the shared tool
 * set-up; the destructor passes the same mapper to the matching release.
 */
#include "editor/scene/abutment/KeepOutZoneComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/KeepOutZoneComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

const toolview::Look& keepOutZoneComponentViewLook()
{
    // Built on first use and then shared by each view of the class; the lambda allows the fields
    // to be filled while the result stays const.
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        look.geometryAtConstruction = true;
        look.surface = toolview::Surface::KeepOut;
        look.colorSection = "KeepOutZone";
        look.defaultColor = "255, 165,  0,   1.0 ";
        return look;
    }();
    return look;
}

} // namespace

KeepOutZoneComponentView::KeepOutZoneComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<KeepOutZoneComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    toolview::setUp(*this, m_mapper, component, keepOutZoneComponentViewLook());
}

KeepOutZoneComponentView::~KeepOutZoneComponentView()
{
    toolview::release(*this, m_mapper);
}

} // namespace brandel
