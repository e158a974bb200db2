/*
 * Draws a component's surface in translucent blue and lets the envelope component decide whether
 * it is seen. The actor starts visible; from the first update on, visibility follows the
 * component.
 */
#include "editor/scene/crown/VAEnvelopeComponentView.h"

#include "editor/case/VAEnvelopeComponent.h"

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

namespace brandel
{

VAEnvelopeComponentView::VAEnvelopeComponentView(Component* component, const std::string& name)
    : ActorComponentView(component, name)
{
    vtkActor* actor = vtkActor::SafeDownCast(getProp());
    // The local reference ends with the constructor; the actor's own keeps the mapper alive.
    vtkNew<vtkPolyDataMapper> mapper;
    if (auto* part = dynamic_cast<ZPRComponent*>(component))
        mapper->SetInputData(part->getOutput());
    actor->SetMapper(mapper);
    vtkProperty* property = actor->GetProperty();
    property->SetAmbient(0.3);
    property->SetDiffuse(0.5);
    property->SetSpecular(0.0);
    property->SetSpecularPower(5.0);
    setColor(0.0, 0.0, 1.0, 0.6);
    actor->VisibilityOn();
}

VAEnvelopeComponentView::~VAEnvelopeComponentView() = default;

void VAEnvelopeComponentView::update()
{
    auto* envelope = dynamic_cast<VAEnvelopeComponent*>(getComponent());
    // A component that is no VAEnvelopeComponent hides the view, even if its output was taken
    // above.
    setVisible(envelope && envelope->isVisible());
}

} // namespace brandel
