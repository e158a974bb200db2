/*
 * Presents the crosshair component's output as an actor, with the shared toolview helpers doing
 * the work. The constructor passes the mapper and one Look record to setUp(), updateGeometry()
 * feeds the mapper through takeGeometry(), and the destructor hands it to release().
 */
#include "editor/scene/crown/CrownCrosshairComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/CrownCrosshairComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

const toolview::Look& crownCrosshairComponentViewLook()
{
    // Built on the first call and then shared by the views of this class, so a change to it would
    // reach them all.
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        look.colorSection = "Crown.Crosshair";
        look.defaultColor = "60, 0  , 100 , 1.0 ";
        look.lineWidthSection = "Crown.Crosshair";
        look.lineWidthKey = "LineWidth";
        look.defaultLineWidth = 3.0;
        return look;
    }();
    return look;
}

} // namespace

CrownCrosshairComponentView::CrownCrosshairComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<CrownCrosshairComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    toolview::setUp(*this, m_mapper, component, crownCrosshairComponentViewLook());
}

CrownCrosshairComponentView::~CrownCrosshairComponentView()
{
    toolview::release(*this, m_mapper);
}

void CrownCrosshairComponentView::updateGeometry()
{
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
