/*
 * Turns mouse clicks into a two-point ruler, with the events handled here and the drawing left to
 * a 2D or 3D representation. AddPointAction takes WidgetState from Start through Define to
 * Manipulate, MoveAction drags the second end during Define, and EndSelectAction closes a later
 * drag. The two handle controls are children of this control: it re-invokes mouse events for them,
 * and their interaction comes back through the callbacks to the three DistanceInteraction methods.
 * Tool, Use3D and HandleConstraint must be set before the first enabling, because they are read
 * when the representation is created.
 */
#include "editor/3DWidgets/measure/CmmDistanceControl.h"

#include "editor/3DWidgets/measure/CMMTool.h"
#include "editor/3DWidgets/measure/CmmDistanceControlCallback.h"
#include "editor/3DWidgets/measure/CmmDistanceRep2D.h"
#include "editor/3DWidgets/measure/CmmDistanceRep3D.h"
#include "editor/3DWidgets/measure/CmmHandleControl.h"
#include "editor/3DWidgets/measure/CmmPointHandleRepresentation.h"

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkObjectFactory.h>
#include <vtkOutputWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkWidgetCallbackMapper.h>
#include <vtkWidgetEvent.h>
#include <vtkWidgetEventTranslator.h>

#include <sstream>
#include <string>

vtkStandardNewMacro(CmmDistanceControl);

namespace
{

// The cast is unchecked and relies on WidgetRep being one of the two kinds that
// CreateDefaultRepresentation makes; null stays null.
CmmDistanceRepresentation* distanceRep(vtkWidgetRepresentation* rep)
{
    return static_cast<CmmDistanceRepresentation*>(rep);
}

// A VTK error report of the control: to its ErrorEvent observers when there are any, else to VTK's
// output window.
void reportControlError(vtkObject* self, int line, const char* text)
{
    std::ostringstream message;
    message << "ERROR: In 3DWidgets/CmmDistanceControl, line " << line << "\n"
            << self->GetClassName() << " (" << static_cast<void*>(self) << "): " << text << "\n\n";
    // A named string keeps the characters alive during the calls below. Observers get a bare
    // pointer into it and must copy the text if they want to keep it.
    const std::string report = message.str();
    if (self->HasObserver(vtkCommand::ErrorEvent))
        self->InvokeEvent(vtkCommand::ErrorEvent, const_cast<char*>(report.c_str()));
    else
        vtkOutputWindowDisplayErrorText(report.c_str());
}

} // namespace

CmmDistanceControl::CmmDistanceControl()
{
    WidgetState = Start;
    CurrentHandle = 0;
    ManagesCursor = 0;
    Tool = nullptr;
    WidgetIndex = -1;
    Use3D = 1;
    HandleConstraint = 1;

    // With this control as parent, the handles listen to the events it invokes on itself instead
    // of competing for the interactor's events.
    Point1Widget = CmmHandleControl::New();
    Point1Widget->SetParent(this);
    Point2Widget = CmmHandleControl::New();
    Point2Widget->SetParent(this);

    DistanceWidgetCallback1 = CmmDistanceControlCallback::New();
    // Number 0 stands for point 1 and number 1 for point 2. The back pointer is not
    // reference-counted, so the destructor has to detach the callbacks.
    DistanceWidgetCallback1->HandleNumber = 0;
    DistanceWidgetCallback1->DistanceWidget = this;
    DistanceWidgetCallback2 = CmmDistanceControlCallback::New();
    DistanceWidgetCallback2->HandleNumber = 1;
    DistanceWidgetCallback2->DistanceWidget = this;
    for (unsigned long event :
         {vtkCommand::StartInteractionEvent, vtkCommand::InteractionEvent, vtkCommand::EndInteractionEvent})
    {
        Point1Widget->AddObserver(event, DistanceWidgetCallback1, Priority);
        Point2Widget->AddObserver(event, DistanceWidgetCallback2, Priority);
    }

    // The left press serves both to place a point and to grab an end later; AddPointAction tells
    // the cases apart by WidgetState.
    CallbackMapper->SetCallbackMethod(vtkCommand::LeftButtonPressEvent, vtkWidgetEvent::AddPoint, this,
                                      CmmDistanceControl::AddPointAction);
    CallbackMapper->SetCallbackMethod(vtkCommand::MouseMoveEvent, vtkWidgetEvent::Move, this,
                                      CmmDistanceControl::MoveAction);
    CallbackMapper->SetCallbackMethod(vtkCommand::LeftButtonReleaseEvent, vtkWidgetEvent::EndSelect, this,
                                      CmmDistanceControl::EndSelectAction);
}

CmmDistanceControl::~CmmDistanceControl()
{
    // Detached first, so that a handle control still referenced elsewhere cannot call back into
    // this deleted object.
    Point1Widget->RemoveObserver(DistanceWidgetCallback1);
    Point2Widget->RemoveObserver(DistanceWidgetCallback2);
    Point1Widget->Delete();
    Point2Widget->Delete();
    DistanceWidgetCallback1->Delete();
    DistanceWidgetCallback2->Delete();
}

void CmmDistanceControl::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
}

// Disabling leaves WidgetState and the representation alone, so a finished ruler comes back with
// its end points and draggable handles when it is enabled again.
void CmmDistanceControl::SetEnabled(int enabling)
{
    // Before the first click there is nothing to show, so the ruler is hidden; in the later states
    // the handles are switched on.
    const auto showState = [this]()
    {
        if (WidgetState == Start)
        {
            if (WidgetRep)
                WidgetRep->VisibilityOff();
        }
        else
        {
            Point1Widget->SetEnabled(1);
            Point2Widget->SetEnabled(1);
        }
    };

    if (enabling)
    {
        // Runs even when the control is already enabled, so a repeated call refreshes the handles
        // and then returns without rendering.
        showState();
        if (Enabled)
            return;
        if (!Interactor)
        {
            reportControlError(this, __LINE__, "The interactor must be set prior to enabling the widget");
            return;
        }
        const int X = Interactor->GetEventPosition()[0];
        const int Y = Interactor->GetEventPosition()[1];
        // The renderer under the last event position is used. If there is none, the control stays
        // disabled and the call can be repeated later.
        if (!CurrentRenderer)
        {
            SetCurrentRenderer(Interactor->FindPokedRenderer(X, Y));
            if (!CurrentRenderer)
                return;
        }
        Enabled = 1;
        CreateDefaultRepresentation();
        CmmDistanceRepresentation* rep = distanceRep(WidgetRep);
        rep->SetRenderer(CurrentRenderer);

        // Has to follow CreateDefaultRepresentation, which instantiates the end representations.
        // Handle control and ruler share the same object, so a dragged handle is also the ruler's
        // end point.
        Point1Widget->SetRepresentation(rep->GetPoint1Representation());
        Point1Widget->SetInteractor(Interactor);
        Point1Widget->GetRepresentation()->SetRenderer(CurrentRenderer);
        Point2Widget->SetRepresentation(rep->GetPoint2Representation());
        Point2Widget->SetInteractor(Interactor);
        Point2Widget->GetRepresentation()->SetRenderer(CurrentRenderer);

        if (Parent)
            EventTranslator->AddEventsToParent(Parent, EventCallbackCommand, Priority);
        else
            EventTranslator->AddEventsToInteractor(Interactor, EventCallbackCommand, Priority);
        if (ManagesCursor)
        {
            WidgetRep->ComputeInteractionState(X, Y);
            SetCursor(WidgetRep->GetInteractionState());
        }
        WidgetRep->BuildRepresentation();
        CurrentRenderer->AddViewProp(WidgetRep);
        // Needed again here because on the first enabling the representation did not exist at the
        // earlier call; in Start this hides the new ruler until the first click.
        showState();
        InvokeEvent(vtkCommand::EnableEvent, nullptr);
    }
    else
    {
        if (!Enabled)
            return;
        Enabled = 0;
        if (Parent)
            Parent->RemoveObserver(EventCallbackCommand);
        else if (Interactor)
            Interactor->RemoveObserver(EventCallbackCommand);
        if (CurrentRenderer && WidgetRep)
            CurrentRenderer->RemoveViewProp(WidgetRep);
        Point1Widget->SetEnabled(0);
        Point2Widget->SetEnabled(0);
        InvokeEvent(vtkCommand::DisableEvent, nullptr);
        // Comes last, since removing the ruler from the scene above still needs the renderer. The
        // next enabling looks up a renderer afresh.
        SetCurrentRenderer(nullptr);
    }

    // A control with a parent leaves the rendering to that parent.
    if (Interactor && !Parent)
        Interactor->Render();
}

// Passed on to the handles, which would otherwise keep their own setting while the ruler ignores
// events.
void CmmDistanceControl::SetProcessEvents(vtkTypeBool process)
{
    Superclass::SetProcessEvents(process);
    Point1Widget->SetProcessEvents(process);
    Point2Widget->SetProcessEvents(process);
}

// An existing representation is kept, so changing Use3D or HandleConstraint afterwards does not
// affect it.
void CmmDistanceControl::CreateDefaultRepresentation()
{
    if (!WidgetRep)
    {
        if (Use3D)
        {
            CmmDistanceRep3D* rep = CmmDistanceRep3D::New();
            if (HandleConstraint == 2)
            {
                // The placer and the handle shape go to the prototype before the ends are
                // instantiated at the end of this method.
                if (CmmPointHandleRepresentation* prototype = rep->GetHandleRepresentation())
                    prototype->CreatePointPlacer(2, true);
            }
            WidgetRep = rep;
        }
        else
        {
            WidgetRep = CmmDistanceRep2D::New();
        }
        if (Tool)
            distanceRep(WidgetRep)->SetHandleShape(Tool->handleShape());
    }
    // Runs on each call, including those from NotifyTool after a point is placed, so it must
    // tolerate repetition without disturbing the ends.
    distanceRep(WidgetRep)->InstantiateHandleRepresentation();
}

void CmmDistanceControl::SetUse3D(int use3D)
{
    if (use3D != Use3D)
    {
        Use3D = use3D;
        Modified();
    }
}

int CmmDistanceControl::GetUse3D()
{
    return Use3D;
}

void CmmDistanceControl::SetHandleConstraint(int constraint)
{
    if (constraint != HandleConstraint)
    {
        HandleConstraint = constraint;
        Modified();
    }
}

int CmmDistanceControl::GetHandleConstraint()
{
    return HandleConstraint;
}

void CmmDistanceControl::AddPointAction(vtkAbstractWidget* widget)
{
    auto* self = static_cast<CmmDistanceControl*>(widget);
    CmmDistanceRepresentation* rep = distanceRep(self->WidgetRep);
    const int X = self->Interactor->GetEventPosition()[0];
    const int Y = self->Interactor->GetEventPosition()[1];
    double e[2] = {static_cast<double>(X), static_cast<double>(Y)};

    if (self->WidgetState == Start)
    {
        // Holding the focus until the second click keeps other observers of the interactor from
        // acting on the mouse while the ruler is being drawn.
        self->GrabFocus(self->EventCallbackCommand);
        self->WidgetState = Define;
        self->InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
        rep->VisibilityOn();
        rep->StartWidgetInteraction(e);
        self->CurrentHandle = 0;
        // The call data is a pointer to the handle number, 0 for this click and 1 for the second.
        self->InvokeEvent(vtkCommand::PlacePointEvent, &self->CurrentHandle);
        // Reports both ends although only the first is placed yet; the second click reports them
        // again.
        self->NotifyTool();
    }
    else if (self->WidgetState == Define)
    {
        // The click's own position is not applied: the second end stays where the last MoveAction
        // put it.
        self->CurrentHandle = 1;
        self->InvokeEvent(vtkCommand::PlacePointEvent, &self->CurrentHandle);
        self->WidgetState = Manipulate;
        self->Point1Widget->SetEnabled(1);
        self->Point2Widget->SetEnabled(1);
        // With -1 the button release that belongs to this click is ignored by EndSelectAction,
        // although the state is already Manipulate.
        self->CurrentHandle = -1;
        self->ReleaseFocus();
        self->InvokeEvent(vtkCommand::EndInteractionEvent, nullptr);
        // The tool hears of the finish before it gets the final points. It must keep this control
        // alive during the call, as the control is used right afterwards.
        if (self->Tool)
            self->Tool->finishTool();
        self->NotifyTool();
    }
    else
    {
        // A press away from the ruler returns without the abort flag, so other observers, such as
        // the camera style, can still use it.
        const int state = rep->ComputeInteractionState(X, Y, 0);
        if (state == CmmDistanceRepresentation::Outside)
        {
            self->CurrentHandle = -1;
            return;
        }
        self->GrabFocus(self->EventCallbackCommand);
        // Any hit other than NearP1 counts as the second end. The press is then re-invoked on this
        // control for its child handles.
        self->CurrentHandle = state == CmmDistanceRepresentation::NearP1 ? 0 : 1;
        self->InvokeEvent(vtkCommand::LeftButtonPressEvent, nullptr);
    }

    // Keeps observers of lower priority from handling the same press as well.
    self->EventCallbackCommand->SetAbortFlag(1);
    self->Render();
}

void CmmDistanceControl::MoveAction(vtkAbstractWidget* widget)
{
    auto* self = static_cast<CmmDistanceControl*>(widget);
    if (self->WidgetState == Start)
        return;
    CmmDistanceRepresentation* rep = distanceRep(self->WidgetRep);
    if (self->WidgetState == Define)
    {
        double e[2] = {static_cast<double>(self->Interactor->GetEventPosition()[0]),
                       static_cast<double>(self->Interactor->GetEventPosition()[1])};
        rep->WidgetInteraction(e);
        self->InvokeEvent(vtkCommand::InteractionEvent, nullptr);
        self->EventCallbackCommand->SetAbortFlag(1);
    }
    else
    {
        // Passes the move to the child handles. The abort flag stays unset, so others still see
        // plain mouse movement.
        self->InvokeEvent(vtkCommand::MouseMoveEvent, nullptr);
    }
    rep->BuildRepresentation();
    self->Render();
}

void CmmDistanceControl::EndSelectAction(vtkAbstractWidget* widget)
{
    auto* self = static_cast<CmmDistanceControl*>(widget);
    // The release of the first click arrives in Define and that of the second with CurrentHandle
    // at -1; only the release after grabbing an end goes further.
    if (self->WidgetState == Start || self->WidgetState == Define || self->CurrentHandle < 0)
        return;
    self->ReleaseFocus();
    self->InvokeEvent(vtkCommand::LeftButtonReleaseEvent, nullptr);
    self->CurrentHandle = -1;
    self->WidgetRep->BuildRepresentation();
    self->EventCallbackCommand->SetAbortFlag(1);
    self->Render();
}

void CmmDistanceControl::StartDistanceInteraction(int)
{
    StartInteraction();
    InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
}

// Reads the display position the handle was dragged to and sets it again through the
// representation. In the 2D ruler this puts the end at focal depth and moves the axis line's end
// along with it.
void CmmDistanceControl::DistanceInteraction(int handle)
{
    CmmDistanceRepresentation* rep = distanceRep(WidgetRep);
    double pos[3];
    if (handle == 0)
    {
        rep->GetPoint1Representation()->GetDisplayPosition(pos);
        rep->SetPoint1DisplayPosition(pos);
    }
    else
    {
        rep->GetPoint2Representation()->GetDisplayPosition(pos);
        rep->SetPoint2DisplayPosition(pos);
    }
    InvokeEvent(vtkCommand::InteractionEvent, nullptr);
}

void CmmDistanceControl::EndDistanceInteraction(int)
{
    EndInteraction();
    InvokeEvent(vtkCommand::EndInteractionEvent, nullptr);
}

// With WidgetIndex at -1 the points go to the tool's own pair instead of a list entry.
void CmmDistanceControl::NotifyTool()
{
    if (!Tool)
        return;
    CreateDefaultRepresentation();
    CmmDistanceRepresentation* rep = distanceRep(WidgetRep);
    double p[3];
    rep->GetPoint1WorldPosition(p);
    Tool->setWidgetPoint(WidgetIndex, 0, KTV::Point3(p[0], p[1], p[2]));
    rep->GetPoint2WorldPosition(p);
    Tool->setWidgetPoint(WidgetIndex, 1, KTV::Point3(p[0], p[1], p[2]));
}
