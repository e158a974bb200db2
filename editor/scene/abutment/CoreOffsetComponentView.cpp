/*
 * Shows the core offset component's output through a mapper created by the view. The constructor
 * passes mapper, component and look to setUp, updateGeometry passes the mapper and the typed
 * component to takeGeometry, and the destructor passes the mapper to release.
 */
#include "editor/scene/abutment/CoreOffsetComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/CoreOffsetComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

const toolview::Look& coreOffsetComponentViewLook()
{
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        look.colorSection = "CoreOffset";
        look.defaultColor = "153, 0   , 0   , 1.0 ";
        look.lineWidthSection = "CoreOffset";
        look.lineWidthKey = "LineWidth";
        look.defaultLineWidth = 2.0;
        return look;
    }();
    return look;
}

} // namespace

CoreOffsetComponentView::CoreOffsetComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<CoreOffsetComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    // setUp gets the component as passed in; updateGeometry uses the cast pointer, which is null
    // for another type.
    toolview::setUp(*this, m_mapper, component, coreOffsetComponentViewLook());
}

CoreOffsetComponentView::~CoreOffsetComponentView()
{
    toolview::release(*this, m_mapper);
}

void CoreOffsetComponentView::updateGeometry()
{
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
