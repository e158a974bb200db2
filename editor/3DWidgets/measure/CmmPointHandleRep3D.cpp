/*
 * Shows a point handle as a 3D cursor, picks it with a cell picker and drags it in world space.
 * StartWidgetInteraction must come first, as it stores the pick position whose depth
 * WidgetInteraction uses to turn mouse motion into a world vector. That vector moves the cursor
 * along one axis, freely, or through the point placer, or it changes CurrentHandleSize. Moves end
 * in SetWorldPosition, which keeps the cursor's focal point and the stored world position in step.
 * The render methods call BuildRepresentation first, which resizes the cursor box around the focal
 * point in translation mode.
 */
#include "editor/3DWidgets/measure/CmmPointHandleRep3D.h"

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellPicker.h>
#include <vtkCoordinate.h>
#include <vtkCursor3D.h>
#include <vtkFocalPlanePointPlacer.h>
#include <vtkInteractorObserver.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkWindow.h>

#include <algorithm>
#include <cmath>

vtkStandardNewMacro(CmmPointHandleRep3D);

namespace
{

// Swaps a counted property reference.
void shareProperty(vtkProperty*& slot, vtkProperty* property, vtkObject* owner)
{
    // Nothing to swap, so the reference counts stay untouched.
    if (slot == property)
        return;
    if (property)
        property->Register(owner);
    if (slot)
        slot->UnRegister(owner);
    slot = property;
}

// The axis of a constrained move: the stored one, else the largest component of the move since the
// start; -1 when the handle is not constrained.
int constraintAxisOf(bool constrained, int stored, const double* pick, const double* start)
{
    if (!constrained)
        return -1;
    // Once chosen, the axis is passed in again on the following events, so the handle does not
    // jump between axes during one drag.
    if (stored >= 0 && stored < 3)
        return stored;
    const double v[3] = {std::fabs(pick[0] - start[0]), std::fabs(pick[1] - start[1]),
                         std::fabs(pick[2] - start[2])};
    // Sizes are compared without sign. A move of (0.2, -0.5, 0.1) gives 0.5 as the largest and
    // returns 1. Ties go to the later axis, so three equal components return 2.
    if (v[0] > v[1])
        return v[0] > v[2] ? 0 : 2;
    return v[1] > v[2] ? 1 : 2;
}

} // namespace

CmmPointHandleRep3D::CmmPointHandleRep3D()
{
    InteractionState = Outside;

    Cursor3D = vtkCursor3D::New();
    Cursor3D->AllOff();
    Cursor3D->AxesOn();
    Cursor3D->TranslationModeOn();

    Mapper = vtkPolyDataMapper::New();
    Mapper->SetInputConnection(Cursor3D->GetOutputPort());

    Property = vtkProperty::New();
    Property->SetAmbient(1.0);
    Property->SetAmbientColor(1.0, 1.0, 1.0);
    Property->SetLineWidth(0.5);
    SelectedProperty = vtkProperty::New();
    SelectedProperty->SetAmbient(1.0);
    SelectedProperty->SetAmbientColor(0.0, 1.0, 0.0);
    SelectedProperty->SetLineWidth(2.0);

    Actor = vtkActor::New();
    Actor->SetMapper(Mapper);
    Actor->SetProperty(Property);

    CursorPicker = vtkCellPicker::New();
    // Only the handle's own actor is in the pick list, so other props in front of or near the
    // cursor neither count as hits nor block one.
    CursorPicker->PickFromListOn();
    CursorPicker->AddPickList(Actor);
    CursorPicker->SetTolerance(0.01);

    PlaceFactor = 1.0;
    HotSpotSize = 0.05;
    WaitingForMotion = 0;
    ConstraintAxis = -1;
    HandleSize = 15.0;
    // HandleSize is the nominal size and CurrentHandleSize the one changed by scaling. They start
    // equal, so their ratio, used as a scale for the radius, begins at 1.
    CurrentHandleSize = HandleSize;
    TranslationMode = 1;

    CreatePointPlacer(1, true);
}

CmmPointHandleRep3D::~CmmPointHandleRep3D()
{
    Cursor3D->Delete();
    CursorPicker->Delete();
    Mapper->Delete();
    Actor->Delete();
    Property->Delete();
    SelectedProperty->Delete();
}

void CmmPointHandleRep3D::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    os << indent << "Hot Spot Size: " << HotSpotSize << "\n";
    if (Property)
        os << indent << "Property: " << Property << "\n";
    else
        os << indent << "Property: (none)\n";
    if (SelectedProperty)
        os << indent << "Selected Property: " << SelectedProperty << "\n";
    else
        os << indent << "Selected Property: (none)\n";
    os << indent << "Outline: " << (Cursor3D->GetOutline() ? "On\n" : "Off\n");
    os << indent << "XShadows: " << (Cursor3D->GetXShadows() ? "On\n" : "Off\n");
    os << indent << "YShadows: " << (Cursor3D->GetYShadows() ? "On\n" : "Off\n");
    os << indent << "ZShadows: " << (Cursor3D->GetZShadows() ? "On\n" : "Off\n");
    os << indent << "Translation Mode: " << (TranslationMode ? "On\n" : "Off\n");
}

void CmmPointHandleRep3D::SetWorldPosition(double pos[3])
{
    // A position the placer refuses leaves the cursor and the stored position unchanged. Without a
    // renderer or a placer there is no check.
    if (Renderer && PointPlacer && !PointPlacer->ValidateWorldPosition(pos))
        return;
    Cursor3D->SetFocalPoint(pos); // may clamp the point to the model bounds
    // The position is read back from the cursor instead of taken from the argument, so that both
    // agree even after clamping.
    WorldPosition->SetValue(Cursor3D->GetFocalPoint());
    WorldPositionTime.Modified();
}

void CmmPointHandleRep3D::SetDisplayPosition(double pos[3])
{
    if (Renderer && PointPlacer)
    {
        // Both the display check and the conversion to world coordinates must succeed before
        // anything is stored, so a refused request leaves the handle where it was.
        if (!PointPlacer->ValidateDisplayPosition(Renderer, pos))
            return;
        double world[3];
        double orientation[9];
        if (!PointPlacer->ComputeWorldPosition(Renderer, pos, world, orientation))
            return;
        DisplayPosition->SetValue(pos);
        WorldPosition->SetValue(world);
        DisplayPositionTime.Modified();
        // Passing the result through SetWorldPosition moves the cursor too; setting the coordinate
        // alone would leave the drawn handle behind.
        SetWorldPosition(WorldPosition->GetValue());
        return;
    }
    // Without a renderer or a placer no world position can be computed, so only the display
    // position is recorded.
    DisplayPosition->SetValue(pos);
    DisplayPositionTime.Modified();
}

void CmmPointHandleRep3D::PlaceWidget(double bds[6])
{
    double bounds[6];
    double center[3];
    AdjustBounds(bds, bounds, center);
    // The box is set before the position, because a cursor outside translation mode clamps its
    // focal point to the current box and would clamp to the old one.
    Cursor3D->SetModelBounds(bounds);
    SetWorldPosition(center);
    for (int i = 0; i < 6; ++i)
        InitialBounds[i] = bounds[i];
    // The initial length is the diagonal of the adjusted box: sides of 3, 4 and 12 give 13.
    InitialLength = std::sqrt((bounds[1] - bounds[0]) * (bounds[1] - bounds[0]) +
                              (bounds[3] - bounds[2]) * (bounds[3] - bounds[2]) +
                              (bounds[5] - bounds[4]) * (bounds[5] - bounds[4]));
}

void CmmPointHandleRep3D::BuildRepresentation()
{
    const bool windowChanged =
        Renderer && Renderer->GetVTKWindow() && Renderer->GetVTKWindow()->GetMTime() > BuildTime;
    if (GetMTime() <= BuildTime && !windowChanged)
        return;
    // Runs on the first build only, and marks the handle as placed even if PlaceWidget was never
    // called.
    if (!Placed)
    {
        ValidPick = 1;
        Placed = 1;
    }
    // The cursor keeps its size in pixels.
    if (TranslationMode)
    {
        double center[3];
        Cursor3D->GetFocalPoint(center);
        // The ratio carries the scaling done by dragging. With a HandleSize of 15 and a
        // CurrentHandleSize of 16.5, the radius is 1.1 times what SizeHandlesInPixels returns.
        const double radius = SizeHandlesInPixels(1.0, center) * CurrentHandleSize / HandleSize;
        double bounds[6];
        for (int i = 0; i < 3; ++i)
        {
            bounds[2 * i] = center[i] - radius;
            bounds[2 * i + 1] = center[i] + radius;
        }
        Cursor3D->SetModelBounds(bounds);
    }
    Cursor3D->Update();
    BuildTime.Modified();
}

int CmmPointHandleRep3D::ComputeInteractionState(int X, int Y, int)
{
    VisibilityOn(); // the actor must be on to be picked
    // Without a renderer there is nothing to pick in, and the result is a miss.
    const bool hit = Renderer && CursorPicker->Pick(X, Y, 0.0, Renderer) && CursorPicker->GetPath();
    if (hit)
    {
        InteractionState = Nearby;
    }
    else
    {
        InteractionState = Outside;
        // An active representation hides itself when the pointer leaves it; the next call shows it
        // again before picking.
        if (ActiveRepresentation)
            VisibilityOff();
    }
    return InteractionState;
}

void CmmPointHandleRep3D::StartWidgetInteraction(double eventPos[2])
{
    StartEventPosition[0] = eventPos[0];
    StartEventPosition[1] = eventPos[1];
    StartEventPosition[2] = 0.0;
    LastEventPosition[0] = eventPos[0];
    LastEventPosition[1] = eventPos[1];

    const bool hit =
        Renderer && CursorPicker->Pick(eventPos[0], eventPos[1], 0.0, Renderer) && CursorPicker->GetPath();
    // This resets the state to Nearby or Outside, so Selecting, Translating or Scaling has to be
    // set after this call; WidgetInteraction moves or scales in no other state.
    InteractionState = hit ? Nearby : Outside;
    ConstraintAxis = -1;
    // On a miss the previous pick position stays in place and still supplies the depth.
    if (hit)
        CursorPicker->GetPickPosition(LastPickPosition);
    // SetTranslationMode only stores the flag; the cursor itself receives it here, at the start of
    // an interaction.
    Cursor3D->SetTranslationMode(TranslationMode);
    WaitCount = 0;
}

void CmmPointHandleRep3D::WidgetInteraction(double eventPos[2])
{
    if (!Renderer)
        return;
    // The motion vector at the depth of the last pick.
    double focal[4];
    double pick[4];
    double previous[4];
    double start[4];
    vtkInteractorObserver::ComputeWorldToDisplay(Renderer, LastPickPosition[0], LastPickPosition[1],
                                                 LastPickPosition[2], focal);
    // The display depth of the pick is used for the previous, current and start mouse positions
    // alike. They all map to one plane parallel to the screen, so their differences are pure
    // sideways motion in world units.
    const double z = focal[2];
    vtkInteractorObserver::ComputeDisplayToWorld(Renderer, LastEventPosition[0], LastEventPosition[1], z,
                                                 previous);
    vtkInteractorObserver::ComputeDisplayToWorld(Renderer, eventPos[0], eventPos[1], z, pick);
    double v[3] = {pick[0] - previous[0], pick[1] - previous[1], pick[2] - previous[2]};

    if (InteractionState == Selecting || InteractionState == Translating)
    {
        ++WaitCount;
        // A constrained drag lets three events pass and moves on the fourth, so that the axis is
        // chosen from a clearer direction. LastEventPosition advances meanwhile, so the skipped
        // motion is not made up later.
        if (WaitCount > 3 || !Constrained)
        {
            vtkInteractorObserver::ComputeDisplayToWorld(Renderer, StartEventPosition[0],
                                                         StartEventPosition[1], z, start);
            WaitingForMotion = 0;
            // The axis comes from the whole move since the start, while the step applied below is
            // only the motion since the last event.
            ConstraintAxis = constraintAxisOf(Constrained != 0, ConstraintAxis, pick, start);
            // When selecting with translation mode off, the focal point moves inside a fixed box;
            // in the other cases the box moves along.
            const bool moveFocusOnly = InteractionState == Selecting && !TranslationMode;
            if (ConstraintAxis >= 0 || Constrained || !PointPlacer)
            {
                // Axis moves ignore the placer.
                if (ConstraintAxis >= 0)
                {
                    // Clearing the other two components keeps the handle on the chosen axis.
                    for (int i = 0; i < 3; ++i)
                        if (i != ConstraintAxis)
                            v[i] = 0.0;
                }
                double focus[3];
                Cursor3D->GetFocalPoint(focus);
                if (!moveFocusOnly)
                {
                    double* bounds = Cursor3D->GetModelBounds();
                    // The cursor returns a pointer to its own bounds, so the new values are built
                    // in a separate array before they are set.
                    double moved[6];
                    for (int i = 0; i < 3; ++i)
                    {
                        moved[2 * i] = bounds[2 * i] + v[i];
                        moved[2 * i + 1] = bounds[2 * i + 1] + v[i];
                    }
                    // The box moves before the focal point, since a cursor with translation mode
                    // off would clamp the point to the old box.
                    Cursor3D->SetModelBounds(moved);
                }
                for (int i = 0; i < 3; ++i)
                    focus[i] += v[i];
                SetWorldPosition(focus);
            }
            else
            {
                // The incremental request: the focal point moved by the motion vector, in display
                // coordinates.
                double requested[4] = {0.0, 0.0, 0.0, 1.0};
                Cursor3D->GetFocalPoint(requested);
                for (int i = 0; i < 3; ++i)
                    requested[i] += v[i];
                // The fourth component must be 1 for a point; otherwise the projection would scale
                // or distort the result.
                requested[3] = 1.0;
                Renderer->SetWorldPoint(requested);
                Renderer->WorldToDisplay();
                double display[3];
                Renderer->GetDisplayPoint(display);

                if (auto* focalPlacer = vtkFocalPlanePointPlacer::SafeDownCast(PointPlacer))
                {
                    double current[3];
                    double direction[3];
                    double cameraFocus[3];
                    GetWorldPosition(current);
                    Renderer->GetActiveCamera()->GetFocalPoint(cameraFocus);
                    Renderer->GetActiveCamera()->GetDirectionOfProjection(direction);
                    const double offset[3] = {current[0] - cameraFocus[0], current[1] - cameraFocus[1],
                                              current[2] - cameraFocus[2]};
                    // The offset is the handle's signed distance from the camera's focal plane
                    // along the view direction, and it keeps the handle at its present depth. With
                    // the camera focus at the origin, direction (0, 0, -1) and the handle at (3,
                    // 2, -5), it is 5. Without it the placer would pull the handle onto the focal
                    // plane.
                    focalPlacer->SetOffset(vtkMath::Dot(offset, direction));
                }
                double world[3];
                double orientation[9];
                // If the placer finds no world position, this event moves nothing and the drag
                // goes on with the next one.
                if (PointPlacer->ComputeWorldPosition(Renderer, display, world, orientation))
                {
                    if (!moveFocusOnly)
                    {
                        double* p = GetWorldPosition();
                        // The box shifts by the step the placer granted, which may differ from the
                        // motion requested by the mouse.
                        const double shift[3] = {world[0] - p[0], world[1] - p[1], world[2] - p[2]};
                        double* bounds = Cursor3D->GetModelBounds();
                        double moved[6];
                        for (int i = 0; i < 3; ++i)
                        {
                            moved[2 * i] = bounds[2 * i] + shift[i];
                            moved[2 * i + 1] = bounds[2 * i + 1] + shift[i];
                        }
                        Cursor3D->SetModelBounds(moved);
                    }
                    SetWorldPosition(world);
                }
            }
        }
    }
    else if (InteractionState == Scaling)
    {
        double* bounds = Cursor3D->GetModelBounds();
        const double diagonal = std::sqrt((bounds[1] - bounds[0]) * (bounds[1] - bounds[0]) +
                                          (bounds[3] - bounds[2]) * (bounds[3] - bounds[2]) +
                                          (bounds[5] - bounds[4]) * (bounds[5] - bounds[4]));
        // The step is the motion length relative to the box diagonal; an empty box gives 0 and
        // leaves the size unchanged.
        double factor = diagonal > 0.0 ? vtkMath::Norm(v) / diagonal : 0.0;
        // Upward motion enlarges and any other shrinks. A motion of 1 with a diagonal of 10 turns
        // a size of 15 into 16.5 going up and 13.5 going down.
        factor = eventPos[1] > LastEventPosition[1] ? 1.0 + factor : 1.0 - factor;
        // The lower limit keeps the size positive even when a long downward motion makes the
        // factor zero or negative.
        CurrentHandleSize = std::max(CurrentHandleSize * factor, 0.001);
        if (TranslationMode)
        {
            double center[3];
            Cursor3D->GetFocalPoint(center);
            // Same formula as in BuildRepresentation; the two must stay alike, or the cursor would
            // change size at the next build.
            const double radius = SizeHandlesInPixels(1.0, center) * CurrentHandleSize / HandleSize;
            double moved[6];
            for (int i = 0; i < 3; ++i)
            {
                moved[2 * i] = center[i] - radius;
                moved[2 * i + 1] = center[i] + radius;
            }
            Cursor3D->SetModelBounds(moved);
        }
    }

    // Stored after every event, including those skipped by the wait, because the next motion
    // vector starts here.
    LastEventPosition[0] = eventPos[0];
    LastEventPosition[1] = eventPos[1];
    Modified();
}

void CmmPointHandleRep3D::Highlight(int highlight)
{
    Actor->SetProperty(highlight ? SelectedProperty : Property);
}

void CmmPointHandleRep3D::SetHandleSize(double size)
{
    Superclass::SetHandleSize(size);
    // Copied after the base class has stored the size, so it takes the value actually kept.
    // Scaling done by dragging is dropped.
    CurrentHandleSize = HandleSize;
}

double* CmmPointHandleRep3D::GetBounds()
{
    // The pointer leads to the cursor's own array, so the values change when the handle moves;
    // callers that keep them need a copy.
    return Cursor3D->GetModelBounds();
}

void CmmPointHandleRep3D::GetActors(vtkPropCollection* actors)
{
    Actor->GetActors(actors);
}

void CmmPointHandleRep3D::ReleaseGraphicsResources(vtkWindow* window)
{
    Actor->ReleaseGraphicsResources(window);
}

int CmmPointHandleRep3D::RenderOpaqueGeometry(vtkViewport* viewport)
{
    BuildRepresentation();
    double world[3];
    GetWorldPosition(world);
    // A first coordinate of VTK_DOUBLE_MAX stands for no position, and the handle is not drawn.
    // The translucent pass makes the same test.
    if (world[0] == VTK_DOUBLE_MAX)
        return 0;
    return Actor->RenderOpaqueGeometry(viewport);
}

int CmmPointHandleRep3D::RenderTranslucentPolygonalGeometry(vtkViewport* viewport)
{
    BuildRepresentation();
    double world[3];
    GetWorldPosition(world);
    if (world[0] == VTK_DOUBLE_MAX)
        return 0;
    return Actor->RenderTranslucentPolygonalGeometry(viewport);
}

vtkTypeBool CmmPointHandleRep3D::HasTranslucentPolygonalGeometry()
{
    // The answer must describe the current cursor, so a pending rebuild is done first.
    BuildRepresentation();
    return Actor->HasTranslucentPolygonalGeometry();
}

void CmmPointHandleRep3D::ShallowCopy(vtkProp* prop)
{
    if (auto* other = CmmPointHandleRep3D::SafeDownCast(prop))
    {
        Cursor3D->SetOutline(other->Cursor3D->GetOutline());
        Cursor3D->SetXShadows(other->Cursor3D->GetXShadows());
        Cursor3D->SetYShadows(other->Cursor3D->GetYShadows());
        Cursor3D->SetZShadows(other->Cursor3D->GetZShadows());
        // The mode goes through the setter, so the modification time changes only if the mode
        // differs.
        SetTranslationMode(other->GetTranslationMode());
        // Both handles now share the property objects, each with its own counted reference.
        shareProperty(Property, other->GetProperty(), this);
        shareProperty(SelectedProperty, other->GetSelectedProperty(), this);
        SetHotSpotSize(other->GetHotSpotSize());
        // The placer itself is not shared: this handle creates its own, and only when the types
        // differ, so a matching one keeps its settings.
        if (other->GetPointPlacerType() != GetPointPlacerType())
            CreatePointPlacer(other->GetPointPlacerType(), true);
    }
    Superclass::ShallowCopy(prop);
}

void CmmPointHandleRep3D::SetTranslationMode(vtkTypeBool mode)
{
    // An unchanged value must not touch the modification time, or BuildRepresentation would
    // rebuild for nothing.
    if (mode != TranslationMode)
    {
        TranslationMode = mode;
        Modified();
    }
}

vtkTypeBool CmmPointHandleRep3D::GetTranslationMode()
{
    return TranslationMode;
}

void CmmPointHandleRep3D::TranslationModeOn()
{
    SetTranslationMode(1);
}

void CmmPointHandleRep3D::TranslationModeOff()
{
    SetTranslationMode(0);
}

vtkProperty* CmmPointHandleRep3D::GetProperty()
{
    return Property;
}

vtkProperty* CmmPointHandleRep3D::GetSelectedProperty()
{
    return SelectedProperty;
}

void CmmPointHandleRep3D::SetHotSpotSize(double size)
{
    // Clamping comes before the comparison, so setting 1.7 when 1.0 is already stored counts as no
    // change.
    const double clamped = std::clamp(size, 0.0, 1.0);
    if (clamped != HotSpotSize)
    {
        HotSpotSize = clamped;
        Modified();
    }
}

double CmmPointHandleRep3D::GetHotSpotSizeMinValue()
{
    return 0.0;
}

double CmmPointHandleRep3D::GetHotSpotSizeMaxValue()
{
    return 1.0;
}

double CmmPointHandleRep3D::GetHotSpotSize()
{
    return HotSpotSize;
}
