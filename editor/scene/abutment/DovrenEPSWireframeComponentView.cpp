/*
 * Shows the component's wireframe through a mapper created with the view and styled by the
 * toolview helpers. Its look names the same settings section and default colour as
 * AbutmentWireframeComponentView, so the two looks differ in line width alone.
 */
#include "editor/scene/abutment/DovrenEPSWireframeComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/DovrenEPSWireframeComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

const toolview::Look& dovrenEPSWireframeComponentViewLook()
{
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        look.colorSection = "AbutmentWireframe";
        look.defaultColor = "124, 80 , 160 , 1.0 ";
        look.lineWidthSection = "AbutmentWireframe";
        // The key LineWidth, against LineWidthBig there, gives this wireframe its own width; the
        // default 2.3 is half of 4.6.
        look.lineWidthKey = "LineWidth";
        look.defaultLineWidth = 2.3;
        return look;
    }();
    return look;
}

} // namespace

DovrenEPSWireframeComponentView::DovrenEPSWireframeComponentView(Component* component,
                                                                 const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<DovrenEPSWireframeComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    toolview::setUp(*this, m_mapper, component, dovrenEPSWireframeComponentViewLook());
}

DovrenEPSWireframeComponentView::~DovrenEPSWireframeComponentView()
{
    toolview::release(*this, m_mapper);
}

void DovrenEPSWireframeComponentView::updateGeometry()
{
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
