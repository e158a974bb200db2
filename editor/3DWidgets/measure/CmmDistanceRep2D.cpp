/*
 * Draws the ruler as an axis line whose title is the formatted distance. The handle
 * representations hold the end points; the position setters move a handle and copy its world
 * position into the axis actor, so ends should be moved through them to keep line and handles
 * together. Distance and title are brought up to date in BuildRepresentation, which both render
 * passes call first and which returns early when nothing has changed.
 */
#include "editor/3DWidgets/measure/CmmDistanceRep2D.h"

#include "editor/3DWidgets/measure/CmmPointHandleRep2D.h"

#include <vtkAxisActor2D.h>
#include <vtkCamera.h>
#include <vtkCoordinate.h>
#include <vtkInteractorObserver.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkProperty2D.h>
#include <vtkRenderer.h>
#include <vtkTextProperty.h>
#include <vtkWindow.h>

#include <cmath>
#include <cstdio>

vtkStandardNewMacro(CmmDistanceRep2D);

namespace
{

// The world position of a missing point representation.
double* zeroPosition()
{
    // One buffer shared by both ends and not reset between calls, so callers may only read it.
    static double zero[3] = {0.0, 0.0, 0.0};
    return zero;
}

// A display position at the depth of the camera's focal point: the 2D ends measure in the focal
// plane as the 3D ends do, not on the near clipping plane of a perspective view.
void atFocalDepth(vtkRenderer* renderer, const double* pos, double* out)
{
    // Without a renderer or camera the position goes through unchanged, including its depth.
    out[0] = pos[0];
    out[1] = pos[1];
    out[2] = pos[2];
    if (!renderer || !renderer->GetActiveCamera())
        return;
    double focal[3];
    renderer->GetActiveCamera()->GetFocalPoint(focal);
    double display[3];
    // Only the depth of the projected focal point is used. For example, a click at (300, 200, 0)
    // with the focal point at depth 0.98 becomes (300, 200, 0.98).
    vtkInteractorObserver::ComputeWorldToDisplay(renderer, focal[0], focal[1], focal[2], display);
    out[2] = display[2];
}

} // namespace

CmmDistanceRep2D::CmmDistanceRep2D()
{
    LineColor[0] = 0.0;
    LineColor[1] = 1.0;
    LineColor[2] = 0.5;
    LabelColor[0] = 1.0;
    LabelColor[1] = 1.0;
    LabelColor[2] = 1.0;

    auto* prototype = CmmPointHandleRep2D::New();
    prototype->SetTolerance(9);
    HandleRepresentation = prototype;

    AxisProperty = vtkProperty2D::New();
    AxisProperty->SetColor(LineColor);

    AxisActor = vtkAxisActor2D::New();
    // World coordinates keep the line attached to the measured points when the camera moves.
    AxisActor->GetPoint1Coordinate()->SetCoordinateSystemToWorld();
    AxisActor->GetPoint2Coordinate()->SetCoordinateSystemToWorld();
    AxisActor->SetNumberOfLabels(5);
    // The tick labels are off, so the title is the only text; BuildRepresentation replaces this
    // first title with the measured value.
    AxisActor->LabelVisibilityOff();
    AxisActor->AdjustLabelsOff();
    AxisActor->SetProperty(AxisProperty);
    AxisActor->SetTitle("Distance");
    vtkTextProperty* title = AxisActor->GetTitleTextProperty();
    title->SetColor(LabelColor);
    title->BoldOn();
    title->ItalicOn();
    title->ShadowOn();
    title->SetFontFamilyToArial();

    Distance = 0.0;
}

CmmDistanceRep2D::~CmmDistanceRep2D()
{
    AxisProperty->Delete();
    AxisActor->Delete();
}

void CmmDistanceRep2D::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
}

int CmmDistanceRep2D::RenderOpaqueGeometry(vtkViewport* viewport)
{
    BuildRepresentation();
    return AxisActor->GetVisibility() ? AxisActor->RenderOpaqueGeometry(viewport) : 0;
}

int CmmDistanceRep2D::RenderOverlay(vtkViewport* viewport)
{
    BuildRepresentation();
    return AxisActor->GetVisibility() ? AxisActor->RenderOverlay(viewport) : 0;
}

void CmmDistanceRep2D::ReleaseGraphicsResources(vtkWindow* window)
{
    AxisActor->ReleaseGraphicsResources(window);
}

void CmmDistanceRep2D::BuildRepresentation()
{
    // A missing object counts as unchanged, so the function can be used before the handles or the
    // window exist.
    const auto newer = [this](vtkObject* object) { return object && object->GetMTime() > BuildTime; };
    const bool windowChanged = Renderer && Renderer->GetVTKWindow() && newer(Renderer->GetVTKWindow());
    if (!(GetMTime() > BuildTime || newer(Point1Representation) || newer(Point2Representation) ||
          windowChanged))
        return;
    Superclass::BuildRepresentation();
    double p1[3];
    double p2[3];
    GetPoint1WorldPosition(p1);
    GetPoint2WorldPosition(p2);
    Distance = std::sqrt(vtkMath::Distance2BetweenPoints(p1, p2));
    char label[512] = "";
    // LabelFormat has to take exactly one double. Ends at (0, 0, 0) and (3, 4, 0) give Distance 5;
    // with a factor of 1 and the format "%-#6.3g" the text is "5.00" padded to six characters. The
    // factor changes only the text, and a result over 511 characters is cut off.
    if (LabelFormat)
        std::snprintf(label, sizeof(label), LabelFormat, Distance * LabelUnitFactor);
    AxisActor->SetTitle(label);
    // Stamped last, so that the changes made during this build do not count as newer at the next
    // check.
    BuildTime.Modified();
}

// The pointer leads into the handle representation or the shared zero buffer; use the overload
// with an array to get a copy.
double* CmmDistanceRep2D::GetPoint1WorldPosition()
{
    return Point1Representation ? Point1Representation->GetWorldPosition() : zeroPosition();
}

void CmmDistanceRep2D::GetPoint1WorldPosition(double pos[3])
{
    const double* p = GetPoint1WorldPosition();
    pos[0] = p[0];
    pos[1] = p[1];
    pos[2] = p[2];
}

double* CmmDistanceRep2D::GetPoint2WorldPosition()
{
    return Point2Representation ? Point2Representation->GetWorldPosition() : zeroPosition();
}

void CmmDistanceRep2D::GetPoint2WorldPosition(double pos[3])
{
    const double* p = GetPoint2WorldPosition();
    pos[0] = p[0];
    pos[1] = p[1];
    pos[2] = p[2];
}

// The depth in pos is replaced by the focal depth when there is a camera, so only x and y matter
// then.
void CmmDistanceRep2D::SetPoint1DisplayPosition(double pos[3])
{
    if (!Point1Representation)
        return;
    double placed[3];
    atFocalDepth(Renderer, pos, placed);
    Point1Representation->SetDisplayPosition(placed);
    // Writing the resulting world position back fixes the end in the scene and not to a pixel; the
    // axis line gets the same point.
    double world[3];
    Point1Representation->GetWorldPosition(world);
    Point1Representation->SetWorldPosition(world);
    AxisActor->GetPoint1Coordinate()->SetValue(world);
}

void CmmDistanceRep2D::SetPoint2DisplayPosition(double pos[3])
{
    if (!Point2Representation)
        return;
    double placed[3];
    atFocalDepth(Renderer, pos, placed);
    Point2Representation->SetDisplayPosition(placed);
    double world[3];
    Point2Representation->GetWorldPosition(world);
    Point2Representation->SetWorldPosition(world);
    AxisActor->GetPoint2Coordinate()->SetValue(world);
}

void CmmDistanceRep2D::GetPoint1DisplayPosition(double pos[3])
{
    // Without a handle x and y stay as the caller left them, so they should be initialised; z is
    // set to 0 in either case.
    if (Point1Representation)
        Point1Representation->GetDisplayPosition(pos);
    pos[2] = 0.0;
}

void CmmDistanceRep2D::GetPoint2DisplayPosition(double pos[3])
{
    if (Point2Representation)
        Point2Representation->GetDisplayPosition(pos);
    pos[2] = 0.0;
}

// Takes the position as it is, with no move to the focal depth.
void CmmDistanceRep2D::SetPoint1WorldPosition(double pos[3])
{
    if (!Point1Representation)
        return;
    Point1Representation->SetWorldPosition(pos);
    AxisActor->GetPoint1Coordinate()->SetValue(pos);
}

void CmmDistanceRep2D::SetPoint2WorldPosition(double pos[3])
{
    if (!Point2Representation)
        return;
    Point2Representation->SetWorldPosition(pos);
    AxisActor->GetPoint2Coordinate()->SetValue(pos);
}

void CmmDistanceRep2D::SetHandleShape(int shape)
{
    HandleShape = shape;
    // Only the prototype is changed, so the shape has to be set before the ends are instantiated,
    // as the control does.
    if (auto* prototype = CmmPointHandleRep2D::SafeDownCast(HandleRepresentation))
        prototype->SetCursorShapeType(shape);
}

void CmmDistanceRep2D::SetLineColor(double red, double green, double blue)
{
    // The base call goes first because the line takes its colour from LineColor.
    Superclass::SetLineColor(red, green, blue);
    AxisProperty->SetColor(LineColor);
}

void CmmDistanceRep2D::SetLabelColor(double red, double green, double blue)
{
    Superclass::SetLabelColor(red, green, blue);
    AxisActor->GetTitleTextProperty()->SetColor(LabelColor);
}
