/*
 * Outlines the corners of a component's output and switches the outline on and off with the focus
 * of another view. The constructor builds the pipeline from output to corner filter to mapper;
 * from then on update() polls the followed view, so a focus change shows only after the next
 * update().
 */
#include "editor/scene/views/BoundsComponentView.h"

#include "editor/model/Component.h"
#include "services/Config.h"

#include <vtkActor.h>
#include <vtkOutlineCornerFilter.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

BoundsComponentView::BoundsComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_boundsMapper(vtkPolyDataMapper::New()),
      m_corners(vtkOutlineCornerFilter::New())
{
    setColorByKey("Color.Focus", KTV::Config::getColor("Bounds", "Color.Focus", ","));
    vtkActor::SafeDownCast(getProp())->SetMapper(m_boundsMapper);
    // Without a component the corner filter has no input and there is nothing to outline.
    if (component)
        m_corners->SetInputData(component->getOutput());
    m_boundsMapper->SetInputConnection(m_corners->GetOutputPort());
}

BoundsComponentView::~BoundsComponentView()
{
    m_corners->Delete();
    m_boundsMapper->Delete();
}

void BoundsComponentView::update()
{
    // With no followed view, or one that is not an actor view, the cast gives null and the
    // visibility stays as it was.
    if (auto* followed = dynamic_cast<ActorComponentView*>(m_followedView))
    {
        const bool focus = followed->isInFocus();
        if (focus != isVisible())
            setVisible(focus);
    }
    ActorComponentView::update();
}

} // namespace brandel
