/*
 * Shows a screw head with a fixed look that is applied through the shared tool set-up when the
 * view is constructed. Later geometry refreshes go through the same helpers, and the destructor
 * releases the mapper.
 */
#include "editor/scene/abutment/ScrewHeadComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/ScrewHeadComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

const toolview::Look& screwHeadComponentViewLook()
{
    // The look is filled once, on the first construction of a view, and read by the later ones.
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        look.geometryAtConstruction = true;
        look.surface = toolview::Surface::Blank;
        look.colorSection = "ScrewHead";
        look.defaultColor = "80,  250 , 102 , 1.0 ";
        return look;
    }();
    return look;
}

} // namespace

ScrewHeadComponentView::ScrewHeadComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<ScrewHeadComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    toolview::setUp(*this, m_mapper, component, screwHeadComponentViewLook());
}

ScrewHeadComponentView::~ScrewHeadComponentView()
{
    toolview::release(*this, m_mapper);
}

void ScrewHeadComponentView::updateGeometry()
{
    // The typed pointer is passed on, which is null if the component was of another type.
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
