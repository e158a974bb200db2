/*
 * Puts the abutment wireframe component's output on a mapper and styles the actor through the
 * toolview helpers. The view keeps one mapper from construction to destruction: setUp receives it
 * first, takeGeometry on each geometry update, and release at the end.
 */
#include "editor/scene/abutment/AbutmentWireframeComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/AbutmentWireframeComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

const toolview::Look& abutmentWireframeComponentViewLook()
{
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        // DovrenEPSWireframeComponentView names the same section for its colour, so a change of
        // that setting concerns both views.
        look.colorSection = "AbutmentWireframe";
        look.defaultColor = "124, 80 , 160 , 1.0 ";
        look.lineWidthSection = "AbutmentWireframe";
        look.lineWidthKey = "LineWidthBig";
        look.defaultLineWidth = 4.6;
        return look;
    }();
    return look;
}

} // namespace

AbutmentWireframeComponentView::AbutmentWireframeComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<AbutmentWireframeComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    toolview::setUp(*this, m_mapper, component, abutmentWireframeComponentViewLook());
}

AbutmentWireframeComponentView::~AbutmentWireframeComponentView()
{
    toolview::release(*this, m_mapper);
}

void AbutmentWireframeComponentView::updateGeometry()
{
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
