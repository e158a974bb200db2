/*
 * Puts a fixed vtkAxes source through one mapper onto the base class's actor; the constructor does
 * all the work, so update() is empty and colour changes are ignored.
 */
#include "editor/scene/views/AxisComponentView.h"

#include <vtkActor.h>
#include <vtkAxes.h>
#include <vtkPolyDataMapper.h>

namespace brandel
{

AxisComponentView::AxisComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name), m_mapper(vtkPolyDataMapper::New()), m_axes(vtkAxes::New())
{
    m_axes->SetOrigin(0, 0, 0);
    m_axes->SetScaleFactor(10);
    m_mapper->SetInputConnection(m_axes->GetOutputPort());
    // The base's prop must be a vtkActor, as the cast result is used unchecked.
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetMapper(m_mapper);
    // Starts hidden; setVisible(true) brings the axes up.
    actor->VisibilityOff();
}

AxisComponentView::~AxisComponentView()
{
    // Takes the mapper off the actor before this view gives up its own references.
    vtkActor::SafeDownCast(getProp())->SetMapper(nullptr);
    m_mapper->Delete();
    m_axes->Delete();
}

void AxisComponentView::update() {}

void AxisComponentView::setColor(double, double, double, double) {}

Color AxisComponentView::getColor()
{
    return Color(0, 0, 0, 1, "Color");
}

} // namespace brandel
