/*
 * Draws a point handle as a 2D glyph in the overlay and drags it in display pixels. FocalPoint
 * holds a single point, the display position; the glyph filter places the cursor shape there, and
 * the mapper and actor draw it. A drag begins with StartWidgetInteraction, which records the start
 * and clears the axis lock; WidgetInteraction then moves the point through SetDisplayPosition,
 * which also updates the world position if there is a renderer. RenderOverlay first calls
 * BuildRepresentation, which reads the display position back when the handle, the camera or the
 * window has changed.
 */
#include "editor/3DWidgets/measure/CmmPointHandleRep2D.h"

#include <vtkActor2D.h>
#include <vtkCamera.h>
#include <vtkCursor2D.h>
#include <vtkGlyph2D.h>
#include <vtkInteractorObserver.h>
#include <vtkObjectFactory.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper2D.h>
#include <vtkProperty2D.h>
#include <vtkRenderer.h>
#include <vtkWindow.h>

#include <cmath>

vtkStandardNewMacro(CmmPointHandleRep2D);

namespace
{

// The output of a configured 2D cursor source, with one counted reference for the caller.
vtkPolyData* takeCursorOutput(vtkCursor2D* cursor)
{
    // The shape is registered before the cursor is deleted, since the cursor's own reference to
    // its output goes with it. The cursor must not be used after this call, and the caller
    // balances the reference with UnRegister.
    cursor->PointOn();
    cursor->Update();
    vtkPolyData* shape = cursor->GetOutput();
    shape->Register(nullptr);
    cursor->Delete();
    return shape;
}

void shareProperty2D(vtkProperty2D*& slot, vtkProperty2D* property, vtkObject* owner)
{
    // Two handles may already share one property after an earlier shallow copy; the counts then
    // stay as they are.
    if (slot == property)
        return;
    if (property)
        property->Register(owner);
    if (slot)
        slot->UnRegister(owner);
    slot = property;
}

} // namespace

CmmPointHandleRep2D::CmmPointHandleRep2D()
{
    InteractionState = Outside;

    FocalPoint = vtkPoints::New();
    FocalPoint->SetNumberOfPoints(1);
    FocalPoint->SetPoint(0, 0.0, 0.0, 0.0);
    FocalData = vtkPolyData::New();
    FocalData->SetPoints(FocalPoint);

    vtkCursor2D* cursor = vtkCursor2D::New();
    cursor->AllOff();
    cursor->AxesOn();
    CursorShape = takeCursorOutput(cursor);

    Glypher = vtkGlyph2D::New();
    Glypher->SetInputData(FocalData);
    Glypher->SetSourceData(CursorShape);
    // Rotation and data scaling are off, so the scale factor alone sets the glyph's size, and a
    // Scaling drag only has to change that factor.
    Glypher->SetVectorModeToVectorRotationOff();
    Glypher->ScalingOn();
    Glypher->SetScaleModeToDataScalingOff();
    Glypher->SetScaleFactor(1.0);

    Mapper = vtkPolyDataMapper2D::New();
    Mapper->SetInputConnection(Glypher->GetOutputPort());

    Property = vtkProperty2D::New();
    Property->SetColor(1.0, 1.0, 1.0);
    Property->SetLineWidth(0.5);
    SelectedProperty = vtkProperty2D::New();
    SelectedProperty->SetColor(0.0, 1.0, 0.0);
    SelectedProperty->SetLineWidth(2.0);

    Actor = vtkActor2D::New();
    Actor->SetMapper(Mapper);
    Actor->SetProperty(Property);

    ConstraintAxis = -1;
    WaitingForMotion = 0;
    WaitCount = 0;
}

CmmPointHandleRep2D::~CmmPointHandleRep2D()
{
    FocalPoint->Delete();
    FocalData->Delete();
    // Balances the reference taken in takeCursorOutput or in a copy. The counts must match; the
    // owner named in Register may differ.
    if (CursorShape)
        CursorShape->UnRegister(this);
    Glypher->Delete();
    Mapper->Delete();
    Actor->Delete();
    Property->UnRegister(this);
    SelectedProperty->UnRegister(this);
}

void CmmPointHandleRep2D::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    if (Property)
        os << indent << "Property: " << Property << "\n";
    else
        os << indent << "Property: (none)\n";
    if (SelectedProperty)
        os << indent << "Selected Property: " << SelectedProperty << "\n";
    else
        os << indent << "Selected Property: (none)\n";
    if (CursorShape)
        os << indent << "Cursor Shape: " << CursorShape << "\n";
    else
        os << indent << "Cursor Shape: (none)\n";
}

void CmmPointHandleRep2D::SetDisplayPosition(double pos[3])
{
    Superclass::SetDisplayPosition(pos);
    FocalPoint->SetPoint(0, pos);
    // Setting a point does not change the modification time of vtkPoints, so without this call the
    // glyph filter would keep its old output.
    FocalPoint->Modified();
    if (Renderer)
    {
        // ComputeDisplayToWorld writes four homogeneous values, so the array needs four elements
        // although a position has three. The third display value supplies the depth.
        double world[4];
        vtkInteractorObserver::ComputeDisplayToWorld(Renderer, pos[0], pos[1], pos[2], world);
        SetWorldPosition(world);
    }
}

void CmmPointHandleRep2D::BuildRepresentation()
{
    // A fixed world point lands on another pixel when the camera or the window changes, so both
    // times are compared with BuildTime besides the handle's own.
    const bool cameraChanged =
        Renderer && Renderer->GetActiveCamera() && Renderer->GetActiveCamera()->GetMTime() > BuildTime;
    const bool windowChanged =
        Renderer && Renderer->GetVTKWindow() && Renderer->GetVTKWindow()->GetMTime() > BuildTime;
    if (GetMTime() <= BuildTime && !cameraChanged && !windowChanged)
        return;
    double p[3];
    GetDisplayPosition(p);
    FocalPoint->SetPoint(0, p);
    FocalPoint->Modified();
    BuildTime.Modified();
}

int CmmPointHandleRep2D::ComputeInteractionState(int X, int Y, int)
{
    // An earlier miss may have hidden the handle, so it is shown again before the test.
    VisibilityOn();
    double focus[3];
    FocalPoint->GetPoint(0, focus);
    const double dx = X - focus[0];
    const double dy = Y - focus[1];
    const double tolerance = static_cast<double>(Tolerance);
    // Squared distances are compared, with the border included. With a tolerance of 15, an offset
    // of (9, 12) gives 81 + 144 = 225, which equals 15 * 15 and still counts as Nearby.
    if (dx * dx + dy * dy <= tolerance * tolerance)
    {
        InteractionState = Nearby;
    }
    else
    {
        InteractionState = Outside;
        // An active representation is visible only while the pointer is near it; otherwise a miss
        // leaves it shown.
        if (ActiveRepresentation)
            VisibilityOff();
    }
    return InteractionState;
}

void CmmPointHandleRep2D::StartWidgetInteraction(double eventPos[2])
{
    StartEventPosition[0] = eventPos[0];
    StartEventPosition[1] = eventPos[1];
    StartEventPosition[2] = 0.0;
    LastEventPosition[0] = eventPos[0];
    LastEventPosition[1] = eventPos[1];
    // Each drag chooses its axis anew; a value left from the previous drag would lock this one to
    // the old direction.
    ConstraintAxis = -1;
    WaitCount = 0;
    WaitingForMotion = Constrained ? 1 : 0;
}

void CmmPointHandleRep2D::WidgetInteraction(double eventPos[2])
{
    if (InteractionState == Selecting || InteractionState == Translating)
    {
        // A constrained drag ignores its first two motion events, so the axis is chosen from a
        // clearer direction on the third. A free drag moves at once.
        const bool waiting = WaitingForMotion && WaitCount++ < 2;
        if (!waiting)
        {
            int axis = -1;
            if (Constrained)
            {
                // The axis is chosen once and then kept for the drag. From a start of (100, 100)
                // to (112, 105) the offsets are 12 and 5, so axis 0 wins; equal offsets choose
                // axis 1.
                if (ConstraintAxis >= 0 && ConstraintAxis <= 2)
                    axis = ConstraintAxis;
                else
                    axis = std::abs(eventPos[0] - StartEventPosition[0]) >
                                   std::abs(eventPos[1] - StartEventPosition[1])
                               ? 0
                               : 1;
            }
            ConstraintAxis = axis;
            double position[3];
            FocalPoint->GetPoint(0, position);
            if (axis == -1)
            {
                position[0] = eventPos[0];
                position[1] = eventPos[1];
            }
            else if (axis == 0 || axis == 1)
            {
                // The coordinate of the other axis keeps the value read from FocalPoint, which
                // holds the handle on its line.
                position[axis] = eventPos[axis];
            }
            SetDisplayPosition(position);
        }
    }
    else if (InteractionState == Scaling && Renderer)
    {
        const int* size = Renderer->GetSize();
        // A renderer without height would cause a division by zero below.
        if (size[1] > 0)
        {
            // The factor depends on the vertical motion since the last event, relative to the view
            // height. Moving up 30 pixels in a view 600 high gives 1 + 2 * 30 / 600 = 1.1, and the
            // factors of successive events multiply.
            const double factor = 1.0 + 2.0 * (eventPos[1] - LastEventPosition[1]) / size[1];
            Glypher->SetScaleFactor(Glypher->GetScaleFactor() * factor);
        }
    }
    LastEventPosition[0] = eventPos[0];
    LastEventPosition[1] = eventPos[1];
    Modified();
}

void CmmPointHandleRep2D::Highlight(int highlight)
{
    Actor->SetProperty(highlight ? SelectedProperty : Property);
}

void CmmPointHandleRep2D::ShallowCopy(vtkProp* prop)
{
    if (auto* other = CmmPointHandleRep2D::SafeDownCast(prop))
    {
        if (other->CursorShape != CursorShape)
        {
            // The other handle's shape is registered before the old one is released; both handles
            // then hold their own reference to the same polygon data.
            if (other->CursorShape)
                other->CursorShape->Register(this);
            if (CursorShape)
                CursorShape->UnRegister(this);
            CursorShape = other->CursorShape;
            Glypher->SetSourceData(CursorShape);
            Modified();
        }
        // The properties are shared, not copied, so a later colour change through either handle
        // shows on both.
        shareProperty2D(Property, other->Property, this);
        shareProperty2D(SelectedProperty, other->SelectedProperty, this);
        // The actor still refers to the earlier property and has to be given the new one.
        Actor->SetProperty(Property);
    }
    Superclass::ShallowCopy(prop);
}

void CmmPointHandleRep2D::DeepCopy(vtkProp* prop)
{
    if (auto* other = CmmPointHandleRep2D::SafeDownCast(prop))
    {
        if (other->CursorShape != CursorShape)
        {
            if (other->CursorShape)
                other->CursorShape->Register(this);
            if (CursorShape)
                CursorShape->UnRegister(this);
            CursorShape = other->CursorShape;
            Glypher->SetSourceData(CursorShape);
            Modified();
        }
        // Property values are copied into this handle's own objects, so later changes stay
        // separate. The cursor shape above is still shared by reference, even in a deep copy.
        Property->DeepCopy(other->Property);
        SelectedProperty->DeepCopy(other->SelectedProperty);
        Actor->SetProperty(Property);
    }
    Superclass::DeepCopy(prop);
}

void CmmPointHandleRep2D::GetActors2D(vtkPropCollection* actors)
{
    Actor->GetActors2D(actors);
}

void CmmPointHandleRep2D::ReleaseGraphicsResources(vtkWindow* window)
{
    Actor->ReleaseGraphicsResources(window);
}

int CmmPointHandleRep2D::RenderOverlay(vtkViewport* viewport)
{
    BuildRepresentation();
    return Actor->RenderOverlay(viewport);
}

double* CmmPointHandleRep2D::GetBounds()
{
    // An overlay glyph takes up no space in the 3D scene, so it offers no bounds to include.
    return nullptr;
}

vtkProperty2D* CmmPointHandleRep2D::GetProperty()
{
    return Property;
}

vtkProperty2D* CmmPointHandleRep2D::GetSelectedProperty()
{
    return SelectedProperty;
}

void CmmPointHandleRep2D::SetCursorShapeType(int type)
{
    if (CursorShape)
    {
        CursorShape->UnRegister(this);
        CursorShape = nullptr;
    }
    vtkCursor2D* cursor = vtkCursor2D::New();
    if (type == 1)
    {
        // The box runs from -4 to 4 in glyph units, so it is 8 pixels wide at a scale factor of
        // 1.0.
        cursor->SetModelBounds(-4.0, 4.0, -4.0, 4.0, -4.0, 4.0);
        cursor->SetRadius(4.0);
        cursor->AllOff();
        cursor->OutlineOn();
    }
    else
    {
        cursor->SetRadius(4.0);
        cursor->AllOff();
        cursor->AxesOn();
    }
    CursorShape = takeCursorOutput(cursor);
    // The filter must be given the new shape, since it still refers to the previous one. The scale
    // factor is left alone, so a size set by dragging survives a change of shape.
    Glypher->SetSourceData(CursorShape);
    Modified();
}
