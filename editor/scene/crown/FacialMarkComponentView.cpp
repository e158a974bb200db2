/*
 * Shows a component's line geometry through one mapper, leaving the work to the shared toolview
 * helpers: setUp in the constructor, takeGeometry on each geometry update, release in the
 * destructor. What is particular to this view is its look and that it starts visible.
 */
#include "editor/scene/crown/FacialMarkComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/FacialMarkComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

const toolview::Look& facialMarkComponentViewLook()
{
    // Built on the first call and shared by every view of this class afterwards.
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = false;
        look.colorSection = "FacialMark";
        look.defaultColor = "0, 180, 0   , 1.0 ";
        look.lineWidthSection = "FacialMark";
        look.lineWidthKey = "LineWidth";
        look.defaultLineWidth = 2.5;
        return look;
    }();
    return look;
}

} // namespace

FacialMarkComponentView::FacialMarkComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<FacialMarkComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    toolview::setUp(*this, m_mapper, component, facialMarkComponentViewLook());
    // Comes after setUp, so the actor ends up visible whatever state setUp left it in.
    vtkActor::SafeDownCast(getProp())->VisibilityOn();
}

FacialMarkComponentView::~FacialMarkComponentView()
{
    toolview::release(*this, m_mapper);
}

void FacialMarkComponentView::updateGeometry()
{
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
