/*
 * Draws a polygonal handle with an optional label and turns pointer events into moves or scalings.
 * One matrix holds the state: its last column is the place, its diagonal the scale, and the
 * transform filter applies it to the polygon data ahead of mapper and actor. A press reaches
 * StartWidgetInteraction, which picks and remembers the event; WidgetInteraction then works on the
 * difference to the remembered event, so the press must come first. New places pass through
 * SetWorldPosition, where the point placer can refuse them. Rendering first calls
 * BuildRepresentation, which does its work only after a change.
 */
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"

#include "editor/scene/BrandelTDxInteractorStyleCamera.h"

#include <QGuiApplication>

#include <vtkActor.h>
#include <vtkAssemblyNode.h>
#include <vtkAssemblyPath.h>
#include <vtkCamera.h>
#include <vtkCellPicker.h>
#include <vtkCoordinate.h>
#include <vtkFocalPlanePointPlacer.h>
#include <vtkFollower.h>
#include <vtkInteractorObserver.h>
#include <vtkInteractorStyle.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkMatrixToLinearTransform.h>
#include <vtkObjectFactory.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkVectorText.h>

#include <algorithm>
#include <cmath>

vtkStandardNewMacro(vtkPolygonalHandleRepresentation3D1);

vtkPolygonalHandleRepresentation3D1::vtkPolygonalHandleRepresentation3D1()
{
    InteractionState = vtkHandleRepresentation::Outside;
    // Matrix, transform and filter are chained here once, so later moves and scalings only edit
    // the matrix and leave the input polygons untouched.
    HandleTransformFilter = vtkTransformPolyDataFilter::New();
    HandleTransformMatrix = vtkMatrix4x4::New();
    HandleTransformMatrix->Identity();
    HandleTransform = vtkMatrixToLinearTransform::New();
    HandleTransform->SetInput(HandleTransformMatrix);
    HandleTransformFilter->SetTransform(HandleTransform);

    Mapper = vtkPolyDataMapper::New();
    // Scalars in the polygon data would otherwise override the property's colour, and Highlight
    // could not recolour the handle.
    Mapper->ScalarVisibilityOff();
    Mapper->SetInputConnection(HandleTransformFilter->GetOutputPort());

    Property = vtkProperty::New();
    Property->SetColor(1.0, 1.0, 1.0);
    Property->SetLineWidth(0.5);
    SelectedProperty = vtkProperty::New();
    SelectedProperty->SetAmbient(1.0);
    SelectedProperty->SetAmbientColor(0.0, 1.0, 0.0);
    SelectedProperty->SetLineWidth(2.0);

    Actor = vtkActor::New();
    Actor->SetMapper(Mapper);
    Actor->SetProperty(Property);

    PlaceFactor = 1.0;
    ConstraintAxis = -1;

    LabelTextInput = vtkVectorText::New();
    LabelTextInput->SetText("0");
    LabelTextMapper = vtkPolyDataMapper::New();
    LabelTextMapper->SetInputConnection(LabelTextInput->GetOutputPort());
    LabelTextActor = vtkFollower::New();
    LabelTextActor->SetMapper(LabelTextMapper);
    LabelTextActor->GetProperty()->SetColor(1.0, 0.1, 0.0);

    vtkFocalPlanePointPlacer* placer = vtkFocalPlanePointPlacer::New();
    SetPointPlacer(placer);
    // SetPointPlacer holds a reference of its own, so the one from New is given up here.
    placer->Delete();
}

vtkPolygonalHandleRepresentation3D1::~vtkPolygonalHandleRepresentation3D1()
{
    // The picker is shared and can outlive this handle. Its pick list holds a reference to the
    // actor, which would stay alive and pickable if it were not taken out before the actor is
    // released.
    if (HandlePicker)
        HandlePicker->DeletePickList(Actor);
    HandleTransformFilter->Delete();
    HandleTransform->Delete();
    HandleTransformMatrix->Delete();
    Mapper->Delete();
    Actor->Delete();
    Property->Delete();
    SelectedProperty->Delete();
    LabelTextActor->Delete();
    LabelTextMapper->Delete();
    LabelTextInput->Delete();
    if (ConstraintMatrix)
        ConstraintMatrix->UnRegister(this);
}

void vtkPolygonalHandleRepresentation3D1::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    auto printPointer = [&](const char* label, vtkObject* object)
    {
        os << indent << label;
        if (object)
            os << object << "\n";
        else
            os << "(none)\n";
    };
    printPointer("Property: ", Property);
    printPointer("Selected Property: ", SelectedProperty);
    os << indent << "LabelVisibility: " << LabelVisibility << "\n";
    printPointer("Actor: ", Actor);
    printPointer("Mapper: ", Mapper);
    printPointer("HandleTransformFilter: ", HandleTransformFilter);
    printPointer("HandleTransform: ", HandleTransform);
    printPointer("HandleTransformMatrix: ", HandleTransformMatrix);
    printPointer("HandlePicker: ", HandlePicker.GetPointer());
    os << indent << "LastPickPosition: (" << LastPickPosition[0] << "," << LastPickPosition[1] << ","
       << LastPickPosition[2] << ")\n";
    os << indent << "LastEventPosition: (" << LastEventPosition[0] << "," << LastEventPosition[1] << ")\n";
    os << indent << "Offset: (" << Offset[0] << "," << Offset[1] << "," << Offset[2] << ")\n";
}

void vtkPolygonalHandleRepresentation3D1::SetOffset(double offset[3])
{
    SetOffset(offset[0], offset[1], offset[2]);
}

// Equal values return early so that the modification time stays put and no rebuild follows. A new
// offset does not move the handle by itself; SetWorldPosition applies it the next time it runs.
void vtkPolygonalHandleRepresentation3D1::SetOffset(double x, double y, double z)
{
    if (Offset[0] == x && Offset[1] == y && Offset[2] == z)
        return;
    Offset[0] = x;
    Offset[1] = y;
    Offset[2] = z;
    Modified();
}

void vtkPolygonalHandleRepresentation3D1::GetOffset(double offset[3])
{
    std::copy(Offset, Offset + 3, offset);
}

void vtkPolygonalHandleRepresentation3D1::GetOffset(double& x, double& y, double& z)
{
    x = Offset[0];
    y = Offset[1];
    z = Offset[2];
}

// Points at the member itself, so a write through it bypasses Modified().
double* vtkPolygonalHandleRepresentation3D1::GetOffset()
{
    return Offset;
}

vtkProperty* vtkPolygonalHandleRepresentation3D1::GetProperty()
{
    return Property;
}

vtkProperty* vtkPolygonalHandleRepresentation3D1::GetSelectedProperty()
{
    return SelectedProperty;
}

vtkAbstractTransform* vtkPolygonalHandleRepresentation3D1::GetTransform()
{
    return HandleTransform;
}

void vtkPolygonalHandleRepresentation3D1::SetLabelVisibility(vtkTypeBool visible)
{
    if (LabelVisibility == visible)
        return;
    LabelVisibility = visible;
    Modified();
}

vtkTypeBool vtkPolygonalHandleRepresentation3D1::GetLabelVisibility()
{
    return LabelVisibility;
}

void vtkPolygonalHandleRepresentation3D1::LabelVisibilityOn()
{
    SetLabelVisibility(1);
}

void vtkPolygonalHandleRepresentation3D1::LabelVisibilityOff()
{
    SetLabelVisibility(0);
}

void vtkPolygonalHandleRepresentation3D1::SetLabelText(const char* text)
{
    LabelTextInput->SetText(text);
    Modified();
}

// Setting a scale ends the automatic sizing for good: BuildRepresentation computes one only while
// LabelScaleSet is false.
void vtkPolygonalHandleRepresentation3D1::SetLabelTextScale(double scale[3])
{
    LabelTextActor->SetScale(scale);
    LabelScaleSet = true;
    Modified();
}

double* vtkPolygonalHandleRepresentation3D1::GetLabelTextScale()
{
    return LabelTextActor->GetScale();
}

void vtkPolygonalHandleRepresentation3D1::SetConstraintAxis(int axis)
{
    if (ConstraintAxis == axis)
        return;
    ConstraintAxis = axis;
    Modified();
}

int vtkPolygonalHandleRepresentation3D1::GetConstraintAxis()
{
    return ConstraintAxis;
}

// Holds a reference, so the caller may drop its own. The elements are read anew at each
// constrained move, so later edits of the same matrix take effect without another call.
void vtkPolygonalHandleRepresentation3D1::SetConstraintMatrix(vtkMatrix4x4* matrix)
{
    if (ConstraintMatrix == matrix)
        return;
    if (matrix)
        matrix->Register(this);
    if (ConstraintMatrix)
        ConstraintMatrix->UnRegister(this);
    ConstraintMatrix = matrix;
    Modified();
}

vtkMatrix4x4* vtkPolygonalHandleRepresentation3D1::GetConstraintMatrix()
{
    return ConstraintMatrix;
}

vtkObject* vtkPolygonalHandleRepresentation3D1::GetHandleWidget()
{
    return HandleWidget;
}

// Kept through a weak pointer, so no reference is taken. Once the widget is destroyed the pointer
// reads null and ButtonsAllowed stops filtering buttons.
void vtkPolygonalHandleRepresentation3D1::SetHandleWidget(vtkObject* widget)
{
    if (HandleWidget == widget)
        return;
    HandleWidget = widget;
    Modified();
}

int vtkPolygonalHandleRepresentation3D1::GetButtonMask()
{
    return ButtonMask;
}

void vtkPolygonalHandleRepresentation3D1::GetActors(vtkPropCollection* props)
{
    Actor->GetActors(props);
}

// Covers the handle's actor alone; the label does not enlarge the bounds.
double* vtkPolygonalHandleRepresentation3D1::GetBounds()
{
    return Actor->GetBounds();
}

// The properties are copied in depth, so recolouring one handle leaves the other alone, while the
// polygon input is shared through the pipeline connection. The transform matrix, constraint matrix
// and picker are not taken over here.
void vtkPolygonalHandleRepresentation3D1::ShallowCopy(vtkProp* prop)
{
    if (auto* other = vtkPolygonalHandleRepresentation3D1::SafeDownCast(prop))
    {
        Property->DeepCopy(other->GetProperty());
        SelectedProperty->DeepCopy(other->GetSelectedProperty());
        Actor->SetProperty(Property);
        LabelVisibility = other->LabelVisibility;
        // A handle that never got polygon data has no connection at index 0 to ask for.
        if (other->HandleTransformFilter->GetNumberOfInputConnections(0) > 0)
            HandleTransformFilter->SetInputConnection(other->HandleTransformFilter->GetInputConnection(0, 0));
        std::copy(other->Offset, other->Offset + 3, Offset);
        ConstraintAxis = other->ConstraintAxis;
    }
    Superclass::ShallowCopy(prop);
}

// The build comes first so that the label is placed and sized for the current state before it is
// drawn.
int vtkPolygonalHandleRepresentation3D1::RenderOpaqueGeometry(vtkViewport* viewport)
{
    BuildRepresentation();
    int count = Actor->RenderOpaqueGeometry(viewport);
    if (LabelVisibility)
        count += LabelTextActor->RenderOpaqueGeometry(viewport);
    return count;
}

int vtkPolygonalHandleRepresentation3D1::RenderTranslucentPolygonalGeometry(vtkViewport* viewport)
{
    BuildRepresentation();
    int count = Actor->RenderTranslucentPolygonalGeometry(viewport);
    if (LabelVisibility)
        count += LabelTextActor->RenderTranslucentPolygonalGeometry(viewport);
    return count;
}

vtkTypeBool vtkPolygonalHandleRepresentation3D1::HasTranslucentPolygonalGeometry()
{
    BuildRepresentation();
    vtkTypeBool result = Actor->HasTranslucentPolygonalGeometry();
    if (LabelVisibility)
        result |= LabelTextActor->HasTranslucentPolygonalGeometry();
    return result;
}

// The label's resources are released even while it is hidden, because it may have been drawn
// earlier.
void vtkPolygonalHandleRepresentation3D1::ReleaseGraphicsResources(vtkWindow* window)
{
    Actor->ReleaseGraphicsResources(window);
    LabelTextActor->ReleaseGraphicsResources(window);
}

void vtkPolygonalHandleRepresentation3D1::BuildRepresentation()
{
    if (!Renderer || !Renderer->GetRenderWindow())
        return;
    vtkCamera* camera = Renderer->GetActiveCamera();
    // Nothing is rebuilt unless this object, the camera or the render window changed after the
    // last build. A missing camera counts as unchanged.
    if (GetMTime() <= BuildTime && (!camera || camera->GetMTime() <= BuildTime) &&
        Renderer->GetRenderWindow()->GetMTime() <= BuildTime)
        return;
    // The filter must run before its output bounds are read below, or they would describe the
    // previous transform.
    HandleTransformFilter->Update();
    if (LabelVisibility)
    {
        // A follower turns towards its camera, which keeps the text readable from any side.
        LabelTextActor->SetCamera(camera);
        const double* bounds = HandleTransformFilter->GetOutput()->GetBounds();
        // An empty output has its maximum below its minimum, so the bounds are used only when they
        // are ordered. The automatic height is a third of the box diagonal: a box of 2 by 2 by 1
        // has a diagonal of 3 and gives scale 1.
        if (!LabelScaleSet && bounds[1] >= bounds[0])
        {
            const double diagonal = std::sqrt((bounds[1] - bounds[0]) * (bounds[1] - bounds[0]) +
                                              (bounds[3] - bounds[2]) * (bounds[3] - bounds[2]) +
                                              (bounds[5] - bounds[4]) * (bounds[5] - bounds[4]));
            LabelTextActor->SetScale(diagonal / 3.0);
        }
        double world[3];
        GetWorldPosition(world);
        // Beside the handle, above its right side.
        if (bounds[1] >= bounds[0])
            LabelTextActor->SetPosition(bounds[1], bounds[3], world[2]);
        else
            LabelTextActor->SetPosition(world);
    }
    BuildTime.Modified();
}

// Without a widget or with an empty mask there is no filter. Otherwise one held button from the
// mask is enough: with mask 5 (left and middle), right alone gives 2 & 5 = 0 and is refused, left
// with right gives 3 & 5 = 1 and passes. No held button at all is refused too.
bool vtkPolygonalHandleRepresentation3D1::ButtonsAllowed()
{
    if (!HandleWidget || ButtonMask == 0)
        return true;
    // The held buttons of the Qt widget the interactor adapter serves (Qt's flags).
    const int held = static_cast<int>(QGuiApplication::mouseButtons());
    return (held & ButtonMask) != 0;
}

// Ends in Nearby after a hit and in Outside after a miss or without a picker. A refused button
// changes nothing, not even the remembered event position.
void vtkPolygonalHandleRepresentation3D1::StartWidgetInteraction(double eventPosition[2])
{
    if (!ButtonsAllowed())
        return;
    StartEventPosition[0] = eventPosition[0];
    StartEventPosition[1] = eventPosition[1];
    StartEventPosition[2] = 0.0;
    LastEventPosition[0] = eventPosition[0];
    LastEventPosition[1] = eventPosition[1];
    vtkAssemblyPath* path = nullptr;
    if (HandlePicker && Renderer)
    {
        HandlePicker->Pick(eventPosition[0], eventPosition[1], 0.0, Renderer);
        path = HandlePicker->GetPath();
    }
    if (path)
    {
        InteractionState = vtkHandleRepresentation::Nearby;
        // WidgetInteraction takes its working depth from this point for the whole drag.
        HandlePicker->GetPickPosition(LastPickPosition);
    }
    else
    {
        InteractionState = vtkHandleRepresentation::Outside;
        // A miss also drops the axis, so an axis chosen for an earlier drag does not carry over to
        // the next one.
        ConstraintAxis = -1;
    }
    // Restarts the count of swallowed moves for the new drag.
    WaitCount = 0;
}

// Reduces the motion to one axis and adds it to the current position. An axis outside 0 to 2, such
// as -1, passes both branches and leaves the motion whole.
void vtkPolygonalHandleRepresentation3D1::MoveConstrained(const double pickPoint[4],
                                                          const double previousPickPoint[4])
{
    double v[3] = {pickPoint[0] - previousPickPoint[0], pickPoint[1] - previousPickPoint[1],
                   pickPoint[2] - previousPickPoint[2]};
    const int axis = ConstraintAxis;
    if (ConstraintMatrix && axis >= 0 && axis < 3)
    {
        // Only the upper 3x3 part is used, since a motion has a direction but no place. It must be
        // invertible for the way back.
        double r[3][3], inverse[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r[i][j] = ConstraintMatrix->GetElement(i, j);
        // The motion is taken into the frame, stripped to the chosen component and taken back.
        // With rows (0,1,0), (-1,0,0), (0,0,1), axis 0 and motion (2,3,5), u is (3,-2,5), then
        // (3,0,0), and v returns as (0,3,0): the handle moves along world y only.
        double u[3];
        vtkMath::Multiply3x3(r, v, u);
        for (int i = 0; i < 3; ++i)
            if (i != axis)
                u[i] = 0.0;
        vtkMath::Invert3x3(r, inverse);
        vtkMath::Multiply3x3(inverse, u, v);
    }
    else if (axis >= 0 && axis < 3)
    {
        for (int i = 0; i < 3; ++i)
            if (i != axis)
                v[i] = 0.0;
    }
    double position[3];
    GetWorldPosition(position);
    for (int i = 0; i < 3; ++i)
        position[i] += v[i];
    SetWorldPosition(position);
}

// Acts on the state the widget has set: Selecting and Translating move, Scaling resizes, and in
// the other states only the remembered event position advances.
void vtkPolygonalHandleRepresentation3D1::WidgetInteraction(double eventPosition[2])
{
    if (!ButtonsAllowed() || !Renderer)
        return;
    vtkCamera* camera = Renderer->GetActiveCamera();
    if (!camera)
        return;
    double focal[4], pickPoint[4], previousPickPoint[4];
    // Display points need a depth to become world points. Both events are given the depth of the
    // picked point, so the difference of the two results is the pointer's motion at the distance
    // where the handle was grabbed.
    vtkInteractorObserver::ComputeWorldToDisplay(Renderer, LastPickPosition[0], LastPickPosition[1],
                                                 LastPickPosition[2], focal);
    const double depth = focal[2];
    vtkInteractorObserver::ComputeDisplayToWorld(Renderer, LastEventPosition[0], LastEventPosition[1], depth,
                                                 previousPickPoint);
    vtkInteractorObserver::ComputeDisplayToWorld(Renderer, eventPosition[0], eventPosition[1], depth,
                                                 pickPoint);

    if (InteractionState == vtkHandleRepresentation::Selecting ||
        InteractionState == vtkHandleRepresentation::Translating)
    {
        // With Constrained on, the first three moves after a press are swallowed. They return
        // before LastEventPosition is updated, so the fourth applies the whole motion since the
        // press and none of it is lost.
        ++WaitCount;
        if (WaitCount <= 3 && Constrained)
            return;
        // The placer decides only for a free move. With an axis, with Constrained on or without a
        // placer, MoveConstrained adds the motion directly.
        if (ConstraintAxis == -1 && !Constrained && PointPlacer)
        {
            double position[3];
            GetWorldPosition(position);
            // The difference is added to the handle's position instead of using the pointer's own
            // point, so a handle grabbed off its centre does not jump.
            double moved[3];
            for (int i = 0; i < 3; ++i)
                moved[i] = position[i] + pickPoint[i] - previousPickPoint[i];
            double display[4];
            vtkInteractorObserver::ComputeWorldToDisplay(Renderer, moved[0], moved[1], moved[2], display);
            // This placer works on a plane parallel to the focal plane. Its offset is set to the
            // handle's distance from the focal point along the view, so the handle keeps its
            // depth: with the focal point at the origin, direction (0,0,-1) and the handle at
            // (3,4,-5), the offset is 5.
            if (auto* focalPlacer = vtkFocalPlanePointPlacer::SafeDownCast(PointPlacer))
            {
                double focalPoint[3], direction[3];
                camera->GetFocalPoint(focalPoint);
                camera->GetDirectionOfProjection(direction);
                vtkMath::Normalize(direction);
                const double offset[3] = {position[0] - focalPoint[0], position[1] - focalPoint[1],
                                          position[2] - focalPoint[2]};
                focalPlacer->SetOffset(vtkMath::Dot(offset, direction));
            }
            double world[3], orientation[9];
            // When the placer finds no world position the handle stays where it is.
            if (PointPlacer->ComputeWorldPosition(Renderer, display, world, orientation))
                SetWorldPosition(world);
        }
        else
        {
            MoveConstrained(pickPoint, previousPickPoint);
        }
    }
    else if (InteractionState == vtkHandleRepresentation::Scaling)
    {
        const int* size = Renderer->GetSize();
        // Guards the division below against a viewport without height.
        const double height = size[1] > 0 ? size[1] : 1.0;
        // Moving up enlarges and moving down shrinks, relative to the viewport: 40 pixels up in a
        // height of 400 give a factor of 1.1.
        const double factor = 1.0 + (eventPosition[1] - LastEventPosition[1]) / height;
        if (factor != 1.0)
        {
            // The scale is uniform, so one diagonal element stands for all three. The floor of
            // 0.001 keeps a long downward drag from collapsing or mirroring the handle.
            const double scale = std::max(0.001, HandleTransformMatrix->GetElement(0, 0) * factor);
            for (int i = 0; i < 3; ++i)
                HandleTransformMatrix->SetElement(i, i, scale);
            HandleTransformMatrix->Modified();
        }
    }
    // The next move is measured from here, so the steps add up over the drag.
    LastEventPosition[0] = eventPosition[0];
    LastEventPosition[1] = eventPosition[1];
    Modified();
}

// Decides whether the pointer is over the handle and returns 1 or 0 to match Nearby and Outside.
// The hover event is repeated at each call that hits, not just on entry.
int vtkPolygonalHandleRepresentation3D1::ComputeInteractionState(int x, int y, int)
{
    vtkRenderWindowInteractor* interactor =
        Renderer && Renderer->GetRenderWindow() ? Renderer->GetRenderWindow()->GetInteractor() : nullptr;
    if (interactor)
        if (auto* style = vtkInteractorStyle::SafeDownCast(interactor->GetInteractorStyle()))
        {
            auto* tdx = brandel::BrandelTDxInteractorStyleCamera::SafeDownCast(style->GetTDxStyle());
            // While the camera is being moved by the interactor style or the 3D mouse, the handle
            // stays inactive and no pick is spent on it.
            if (style->GetState() != 0 || (tdx && tdx->isMoving()))
            {
                InteractionState = vtkHandleRepresentation::Outside;
                return 0;
            }
        }
    if (!GetVisibility())
    {
        InteractionState = vtkHandleRepresentation::Outside;
        return 0;
    }
    if (HandlePicker && Renderer)
    {
        HandlePicker->Pick(x, y, 0.0, Renderer);
        vtkAssemblyPath* path = HandlePicker->GetPath();
        // The shared picker's list may hold other actors, so a hit counts only when it is this
        // handle's own.
        if (path && path->GetFirstNode()->GetViewProp() == Actor)
        {
            InteractionState = vtkHandleRepresentation::Nearby;
            InvokeEvent(HandleHoverEvent);
            return 1;
        }
    }
    // Saved before it is overwritten, because the leave event is due only when the pointer was on
    // the handle before.
    const int previous = InteractionState;
    InteractionState = vtkHandleRepresentation::Outside;
    if (ActiveRepresentation)
        VisibilityOff();
    if (previous == vtkHandleRepresentation::Nearby || previous == vtkHandleRepresentation::Selecting)
        InvokeEvent(HandleLeaveEvent);
    return 0;
}

// Swaps the whole property instead of editing colours, so the normal look comes back unchanged.
void vtkPolygonalHandleRepresentation3D1::Highlight(int highlight)
{
    Actor->SetProperty(highlight ? SelectedProperty : Property);
}

// The base class turns the display point into a world position; passing that to SetWorldPosition
// brings the transform matrix in line with it.
void vtkPolygonalHandleRepresentation3D1::SetDisplayPosition(double position[3])
{
    Superclass::SetDisplayPosition(position);
    double world[3];
    const double* current = WorldPosition->GetValue();
    std::copy(current, current + 3, world);
    SetWorldPosition(world);
}

// A position the placer rejects leaves everything as it was; without a renderer or placer there is
// no check. The matrix and WorldPosition both receive the position minus Offset: 5 with an offset
// of 1 is stored as 4.
void vtkPolygonalHandleRepresentation3D1::SetWorldPosition(double position[3])
{
    if (Renderer && PointPlacer && !PointPlacer->ValidateWorldPosition(position))
        return;
    for (int i = 0; i < 3; ++i)
    {
        const double value = position[i] - Offset[i];
        if (HandleTransformMatrix->GetElement(i, 3) != value)
            HandleTransformMatrix->SetElement(i, 3, value);
    }
    WorldPosition->SetValue(HandleTransformMatrix->GetElement(0, 3), HandleTransformMatrix->GetElement(1, 3),
                            HandleTransformMatrix->GetElement(2, 3));
    // The newer stamp tells the base class that its display position is out of date.
    WorldPositionTime.Modified();
}

// The data is set without an upstream connection, so a filter that produced it is not rerun by
// this pipeline.
void vtkPolygonalHandleRepresentation3D1::SetHandle(vtkPolyData* handle)
{
    HandleTransformFilter->SetInputData(handle);
}

// Restricts the picker to its list and adds this actor to it. The tolerance is a fraction of the
// window's diagonal and applies to everyone who shares the picker. Null only forgets the current
// one.
void vtkPolygonalHandleRepresentation3D1::SetHandlePicker(vtkCellPicker* picker)
{
    HandlePicker = picker;
    if (!picker)
        return;
    picker->PickFromListOn();
    picker->AddPickList(Actor);
    picker->SetTolerance(0.005);
}
