/*
 * Turns mouse events into dragging, translating and resizing of a single point handle. The
 * constructor maps button and move events to static actions, which switch WidgetState between
 * Start and Active. A press that hits the handle makes the widget Active and fires the start
 * event; moves then go to the representation until a button release ends the interaction. While in
 * Start, moves just update the hover state and the cursor. The representation does the hit testing
 * and geometry, so one must be set before any action runs.
 */
#include "editor/3DWidgets/measure/CmmHandleControl.h"

#include "editor/3DWidgets/measure/CmmPointHandleRep3D.h"

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkEvent.h>
#include <vtkObjectFactory.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkWidgetCallbackMapper.h>
#include <vtkWidgetEvent.h>

vtkStandardNewMacro(CmmHandleControl);

namespace
{

// The common tail of a press that grabbed the handle.
void startHandleInteraction(CmmPointHandleRepresentation* rep, vtkRenderWindowInteractor* interactor,
                            bool axisConstraint, vtkCallbackCommand* eventCallback)
{
    // Shift is read at the press and not again during the drag, so pressing or releasing it midway
    // leaves the constraint as it was.
    if (interactor->GetShiftKey() && axisConstraint)
        rep->ConstrainedOn();
    else
        rep->ConstrainedOff();
    rep->Highlight(1);
    // Aborting keeps observers of lower priority, such as the interactor style, from also moving
    // the camera with this press.
    eventCallback->SetAbortFlag(1);
}

} // namespace

// Maps each mouse event to a widget event and its action. The actions are static because the
// mapper stores plain function pointers and passes the widget in as an argument.
CmmHandleControl::CmmHandleControl()
{
    WidgetState = Start;
    CallbackMapper->SetCallbackMethod(vtkCommand::LeftButtonPressEvent, vtkWidgetEvent::Select, this,
                                      CmmHandleControl::SelectAction);
    CallbackMapper->SetCallbackMethod(vtkCommand::LeftButtonReleaseEvent, vtkWidgetEvent::EndSelect, this,
                                      CmmHandleControl::EndSelectAction);
    CallbackMapper->SetCallbackMethod(vtkCommand::MiddleButtonPressEvent, vtkWidgetEvent::Translate, this,
                                      CmmHandleControl::TranslateAction);
    // All three releases share EndSelectAction, since ending is the same whichever way the drag
    // began. As the button is not remembered, releasing any of the three ends an active drag.
    CallbackMapper->SetCallbackMethod(vtkCommand::MiddleButtonReleaseEvent, vtkWidgetEvent::EndTranslate,
                                      this, CmmHandleControl::EndSelectAction);
    CallbackMapper->SetCallbackMethod(vtkCommand::RightButtonPressEvent, vtkWidgetEvent::Scale, this,
                                      CmmHandleControl::ScaleAction);
    CallbackMapper->SetCallbackMethod(vtkCommand::RightButtonReleaseEvent, vtkWidgetEvent::EndScale, this,
                                      CmmHandleControl::EndSelectAction);
    CallbackMapper->SetCallbackMethod(vtkCommand::MouseMoveEvent, vtkWidgetEvent::Move, this,
                                      CmmHandleControl::MoveAction);
    EnableAxisConstraint = 1;
    AllowHandleResize = 1;
}

CmmHandleControl::~CmmHandleControl() = default;

void CmmHandleControl::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    os << indent << "Allow Handle Resize: " << (AllowHandleResize ? "On\n" : "Off\n");
    os << indent << "Enable Axis Constraint: " << (EnableAxisConstraint ? "On\n" : "Off\n");
    os << indent << "WidgetState: " << WidgetState << endl;
}

void CmmHandleControl::CreateDefaultRepresentation()
{
    // A representation that was already assigned is kept.
    if (!WidgetRep)
        WidgetRep = CmmPointHandleRep3D::New();
}

void CmmHandleControl::SetEnabled(int enabling)
{
    Superclass::SetEnabled(enabling);
}

void CmmHandleControl::SetEnableAxisConstraint(vtkTypeBool enable)
{
    // Setting the same value again leaves the modification time alone.
    if (enable != EnableAxisConstraint)
    {
        EnableAxisConstraint = enable;
        Modified();
    }
}

vtkTypeBool CmmHandleControl::GetEnableAxisConstraint()
{
    return EnableAxisConstraint;
}

void CmmHandleControl::EnableAxisConstraintOn()
{
    SetEnableAxisConstraint(1);
}

void CmmHandleControl::EnableAxisConstraintOff()
{
    SetEnableAxisConstraint(0);
}

void CmmHandleControl::SetAllowHandleResize(vtkTypeBool allow)
{
    if (allow != AllowHandleResize)
    {
        AllowHandleResize = allow;
        Modified();
    }
}

vtkTypeBool CmmHandleControl::GetAllowHandleResize()
{
    return AllowHandleResize;
}

void CmmHandleControl::AllowHandleResizeOn()
{
    SetAllowHandleResize(1);
}

void CmmHandleControl::AllowHandleResizeOff()
{
    SetAllowHandleResize(0);
}

int CmmHandleControl::GetWidgetState()
{
    return WidgetState;
}

void CmmHandleControl::SetRepresentation(CmmPointHandleRepresentation* representation)
{
    SetWidgetRepresentation(representation);
}

CmmPointHandleRepresentation* CmmHandleControl::GetHandleRepresentation()
{
    // The cast is unchecked, so the stored representation must be of this type;
    // SetRepresentation's parameter type and the default representation both ensure it. The result
    // is null while none has been set.
    return static_cast<CmmPointHandleRepresentation*>(WidgetRep);
}

void CmmHandleControl::SetCursor(int state)
{
    // With cursor management off, a parent widget can control the cursor without its handles
    // overriding it.
    if (!ManagesCursor)
        return;
    RequestCursorShape(state == CmmPointHandleRepresentation::Outside ? VTK_CURSOR_DEFAULT : VTK_CURSOR_HAND);
}

// Starts a left-button drag if the pointer is on the handle. A miss returns before the abort flag
// is set, so the press goes on to other observers.
void CmmHandleControl::SelectAction(vtkAbstractWidget* widget)
{
    auto* self = static_cast<CmmHandleControl*>(widget);
    CmmPointHandleRepresentation* rep = self->GetHandleRepresentation();
    const int X = self->Interactor->GetEventPosition()[0];
    const int Y = self->Interactor->GetEventPosition()[1];
    // The hit test is repeated at the press position, so the result does not depend on an earlier
    // move event having updated the state.
    rep->ComputeInteractionState(X, Y);
    if (rep->GetInteractionState() == CmmPointHandleRepresentation::Outside)
        return;
    // A free-standing widget takes the focus so that it keeps receiving events during the drag.
    // With a parent, focus is left to the parent, and EndSelectAction makes the same distinction.
    if (!self->Parent)
        self->GrabFocus(self->EventCallbackCommand);
    double eventPos[2] = {static_cast<double>(X), static_cast<double>(Y)};
    // Called before the state is set to Selecting, so that the interaction starts from the
    // hit-test result.
    rep->StartWidgetInteraction(eventPos);
    self->WidgetState = Active;
    rep->SetInteractionState(CmmPointHandleRepresentation::Selecting);
    self->SetCursor(rep->GetInteractionState());
    startHandleInteraction(rep, self->Interactor, self->EnableAxisConstraint != 0,
                           self->EventCallbackCommand);
    // Asks the render window for its interactive update rate; EndInteraction switches back to the
    // still rate.
    self->StartInteraction();
    self->InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
    self->Render();
}

void CmmHandleControl::TranslateAction(vtkAbstractWidget* widget)
{
    auto* self = static_cast<CmmHandleControl*>(widget);
    CmmPointHandleRepresentation* rep = self->GetHandleRepresentation();
    double eventPos[2] = {static_cast<double>(self->Interactor->GetEventPosition()[0]),
                          static_cast<double>(self->Interactor->GetEventPosition()[1])};
    rep->StartWidgetInteraction(eventPos);
    // There is no separate hit test as in SelectAction, so this relies on the state the
    // representation holds after StartWidgetInteraction.
    if (rep->GetInteractionState() == CmmPointHandleRepresentation::Outside)
        return;
    self->WidgetState = Active;
    rep->SetInteractionState(CmmPointHandleRepresentation::Translating);
    self->SetCursor(rep->GetInteractionState());
    startHandleInteraction(rep, self->Interactor, self->EnableAxisConstraint != 0,
                           self->EventCallbackCommand);
    self->StartInteraction();
    self->InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
    self->Render();
}

void CmmHandleControl::ScaleAction(vtkAbstractWidget* widget)
{
    auto* self = static_cast<CmmHandleControl*>(widget);
    // With resizing off, the press is not consumed and remains available to the interactor style.
    if (!self->AllowHandleResize)
        return;
    CmmPointHandleRepresentation* rep = self->GetHandleRepresentation();
    double eventPos[2] = {static_cast<double>(self->Interactor->GetEventPosition()[0]),
                          static_cast<double>(self->Interactor->GetEventPosition()[1])};
    rep->StartWidgetInteraction(eventPos);
    if (rep->GetInteractionState() == CmmPointHandleRepresentation::Outside)
        return;
    self->WidgetState = Active;
    rep->SetInteractionState(CmmPointHandleRepresentation::Scaling);
    self->SetCursor(rep->GetInteractionState());
    startHandleInteraction(rep, self->Interactor, self->EnableAxisConstraint != 0,
                           self->EventCallbackCommand);
    self->StartInteraction();
    self->InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
    self->Render();
}

void CmmHandleControl::EndSelectAction(vtkAbstractWidget* widget)
{
    auto* self = static_cast<CmmHandleControl*>(widget);
    // Releases also arrive when the press missed the handle; those are ignored and stay available
    // to other observers.
    if (self->WidgetState != Active)
        return;
    // Reset before the end event is fired, so an observer calling GetWidgetState already sees
    // Start.
    self->WidgetState = Start;
    self->GetHandleRepresentation()->Highlight(0);
    if (!self->Parent)
        self->ReleaseFocus();
    self->EventCallbackCommand->SetAbortFlag(1);
    self->EndInteraction();
    self->InvokeEvent(vtkCommand::EndInteractionEvent, nullptr);
    self->Render();
}

// Hovers in Start and drags in Active. Hover moves are not aborted, so the other observers still
// see them; drag moves are.
void CmmHandleControl::MoveAction(vtkAbstractWidget* widget)
{
    auto* self = static_cast<CmmHandleControl*>(widget);
    CmmPointHandleRepresentation* rep = self->GetHandleRepresentation();
    const int X = self->Interactor->GetEventPosition()[0];
    const int Y = self->Interactor->GetEventPosition()[1];
    if (self->WidgetState == Start)
    {
        // The old state is saved because the next call overwrites it, and the comparison below
        // needs both.
        const int before = rep->GetInteractionState();
        rep->ComputeInteractionState(X, Y);
        self->SetCursor(rep->GetInteractionState());
        // Redraws just when the pointer enters or leaves the handle and the representation's
        // active mode is on, which avoids a render for each mouse move.
        if (rep->GetActiveRepresentation() && before != rep->GetInteractionState())
            self->Render();
        return;
    }
    double eventPos[2] = {static_cast<double>(X), static_cast<double>(Y)};
    rep->WidgetInteraction(eventPos);
    self->EventCallbackCommand->SetAbortFlag(1);
    // Fired after the handle has moved and before the render, so observers can read the new
    // position and their own updates appear in the same frame.
    self->InvokeEvent(vtkCommand::InteractionEvent, nullptr);
    self->Render();
}
