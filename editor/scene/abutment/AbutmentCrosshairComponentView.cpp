/*
 * Shows the crosshair component's output through a mapper of its own, with setup, refresh and
 * release left to the toolview helpers. The constructor creates the mapper before setUp uses it,
 * and the destructor hands the same mapper to release.
 */
#include "editor/scene/abutment/AbutmentCrosshairComponentView.h"

#include "editor/scene/views/ToolViewLook.h"
#include "editor/tools/AbutmentCrosshairComponent.h"

#include <vtkActor.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

namespace
{

const toolview::Look& abutmentCrosshairComponentViewLook()
{
    // Built once on first use; the static keeps the returned reference valid for every later view.
    static const toolview::Look look = []
    {
        toolview::Look look;
        look.hidden = true;
        look.colorSection = "Abutment.Crosshair";
        look.defaultColor = "140, 20 , 0   , 1.0 ";
        look.lineWidthSection = "Abutment.Crosshair";
        look.lineWidthKey = "LineWidth";
        look.defaultLineWidth = 3.0;
        return look;
    }();
    return look;
}

} // namespace

AbutmentCrosshairComponentView::AbutmentCrosshairComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_component(dynamic_cast<AbutmentCrosshairComponent*>(component)),
      m_mapper(vtkPolyDataMapper::New())
{
    toolview::setUp(*this, m_mapper, component, abutmentCrosshairComponentViewLook());
}

AbutmentCrosshairComponentView::~AbutmentCrosshairComponentView()
{
    toolview::release(*this, m_mapper);
}

void AbutmentCrosshairComponentView::updateGeometry()
{
    toolview::takeGeometry(m_mapper, m_component);
}

} // namespace brandel
