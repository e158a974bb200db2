/*
 * Decides whether the cursor is over a tooth-part handle by picking for one designated actor, and
 * recolours that actor for highlighting. A hit sets Nearby and fires the hover event; a miss sets
 * Outside and fires the leave event. The hit actor is a plain pointer with no reference taken;
 * while it is null every pick is a miss and highlighting does nothing.
 */
#include "editor/scene/ToothPartHandleRepresentation.h"

#include "editor/scene/BrandelTDxInteractorStyleCamera.h"

#include <vtkActor.h>
#include <vtkAssemblyNode.h>
#include <vtkAssemblyPath.h>
#include <vtkCellPicker.h>
#include <vtkInteractorStyle.h>
#include <vtkObjectFactory.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

vtkStandardNewMacro(ToothPartHandleRepresentation);

int ToothPartHandleRepresentation::ComputeInteractionState(int x, int y, int)
{
    vtkRenderWindowInteractor* interactor =
        Renderer && Renderer->GetRenderWindow() ? Renderer->GetRenderWindow()->GetInteractor() : nullptr;
    if (interactor)
        if (auto* style = vtkInteractorStyle::SafeDownCast(interactor->GetInteractorStyle()))
        {
            auto* tdx = brandel::BrandelTDxInteractorStyleCamera::SafeDownCast(style->GetTDxStyle());
            // While the style is busy or the TDx style is moving, the test ends before the pick:
            // no hover or leave event fires and the visibility stays as it was.
            if (style->GetState() != 0 || (tdx && tdx->isMoving()))
            {
                InteractionState = vtkHandleRepresentation::Outside;
                return 0;
            }
        }
    if (HandlePicker && Renderer)
    {
        HandlePicker->Pick(x, y, 0.0, Renderer);
        vtkAssemblyPath* path = HandlePicker->GetPath();
        if (path && m_hitActor && path->GetFirstNode()->GetViewProp() == m_hitActor)
        {
            InteractionState = vtkHandleRepresentation::Nearby;
            InvokeEvent(HandleHoverEvent);
            return 1;
        }
    }
    InteractionState = vtkHandleRepresentation::Outside;
    if (ActiveRepresentation)
        VisibilityOff();
    InvokeEvent(HandleLeaveEvent);
    return 0;
}

void ToothPartHandleRepresentation::Highlight(int highlight)
{
    if (!m_hitActor)
        return;
    vtkProperty* hit = m_hitActor->GetProperty();
    if (highlight)
    {
        // Property keeps the actor's own colour for the way back, so it is saved before the
        // overwrite.
        Property->SetColor(hit->GetColor());
        hit->SetColor(SelectedProperty->GetColor());
    }
    else
    {
        hit->SetColor(Property->GetColor());
    }
}
