/*
 * Draws a component's output in opaque black, with lighting values set by a local helper. The
 * actor starts hidden and nothing here shows it, so that is left to the view's users.
 */
#include "editor/scene/crown/VAFrameComponentView.h"

#include "editor/model/ZPRComponent.h"

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

namespace brandel
{

namespace
{
// The component's output as the actor's geometry, with the articulator views' surface values.
void setUpArticulatorActor(vtkActor* actor, Component* component)
{
    vtkNew<vtkPolyDataMapper> mapper;
    // A component of another type, or null, leaves the mapper without input.
    if (auto* part = dynamic_cast<ZPRComponent*>(component))
        mapper->SetInputData(part->getOutput());
    actor->SetMapper(mapper);
    vtkProperty* property = actor->GetProperty();
    property->SetAmbient(0.3);
    property->SetDiffuse(0.5);
    // With no specular part the surface has no highlight, and the power below has no visible
    // effect.
    property->SetSpecular(0.0);
    property->SetSpecularPower(5.0);
}
} // namespace

VAFrameComponentView::VAFrameComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    vtkActor* actor = vtkActor::SafeDownCast(getProp());
    setUpArticulatorActor(actor, component);
    setColor(0.0, 0.0, 0.0, 1.0);
    actor->VisibilityOff();
}

VAFrameComponentView::~VAFrameComponentView() = default;

} // namespace brandel
