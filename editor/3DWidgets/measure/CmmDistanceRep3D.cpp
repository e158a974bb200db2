/*
 * Draws a two-point measurement in the scene as a line with a text label halfway along it. The
 * point setters move a handle and the matching line end together. Each render call first runs
 * BuildRepresentation, which reads both handles back, works out the distance and refreshes the
 * label. That build is skipped while nothing it watches is newer than BuildTime, so colour and
 * label scale are written straight to the actors instead. Both handles stay null until
 * InstantiateHandleRepresentation has cloned the prototype made in the constructor.
 */
#include "editor/3DWidgets/measure/CmmDistanceRep3D.h"

#include "editor/3DWidgets/measure/CmmPointHandleRep3D.h"

#include <vtkActor.h>
#include <vtkFollower.h>
#include <vtkLineSource.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkVectorText.h>
#include <vtkWindow.h>

#include <cmath>
#include <cstdio>

vtkStandardNewMacro(CmmDistanceRep3D);

namespace
{

// Fallback position while a handle does not exist yet. Both points share this one static buffer,
// so callers must treat the result as read-only.
double* zeroPoint3D()
{
    static double zero[3] = {0.0, 0.0, 0.0};
    return zero;
}

} // namespace

CmmDistanceRep3D::CmmDistanceRep3D()
{
    LineColor[0] = 0.0;
    LineColor[1] = 1.0;
    LineColor[2] = 0.5;
    LabelColor[0] = 1.0;
    LabelColor[1] = 1.0;
    LabelColor[2] = 1.0;

    // This is the prototype that InstantiateHandleRepresentation clones for both ends; the base
    // destructor releases it.
    HandleRepresentation = CmmPointHandleRep3D::New();

    LineSource = vtkLineSource::New();
    LineSource->SetResolution(5);
    LineMapper = vtkPolyDataMapper::New();
    // Source, mapper and actor are connected once here; later changes to the source's end points
    // flow through at the next render.
    LineMapper->SetInputConnection(LineSource->GetOutputPort());
    LineActor = vtkActor::New();
    LineActor->SetMapper(LineMapper);
    LineActor->GetProperty()->SetColor(LineColor);

    LabelText = vtkVectorText::New();
    LabelText->SetText("0.0");
    LabelMapper = vtkPolyDataMapper::New();
    LabelMapper->SetInputConnection(LabelText->GetOutputPort());
    LabelActor = vtkFollower::New();
    LabelActor->SetMapper(LabelMapper);
    LabelActor->GetProperty()->SetColor(LabelColor);

    LabelPosition[0] = LabelPosition[1] = LabelPosition[2] = 0.0;
    LabelScaleSpecified = false;
    Distance = 0.0;
}

// Releases the line and label objects created in the constructor. The handles belong to the base,
// whose destructor runs after this one.
CmmDistanceRep3D::~CmmDistanceRep3D()
{
    LineSource->Delete();
    LineMapper->Delete();
    LineActor->Delete();
    LabelText->Delete();
    LabelMapper->Delete();
    LabelActor->Delete();
}

void CmmDistanceRep3D::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
}

int CmmDistanceRep3D::RenderOpaqueGeometry(vtkViewport* viewport)
{
    // Building first makes the frame show the current points; when nothing has changed, this costs
    // a few time comparisons.
    BuildRepresentation();
    int count = 0;
    if (LineActor->GetVisibility())
        count += LineActor->RenderOpaqueGeometry(viewport);
    if (LabelActor->GetVisibility())
        count += LabelActor->RenderOpaqueGeometry(viewport);
    return count;
}

int CmmDistanceRep3D::RenderTranslucentPolygonalGeometry(vtkViewport* viewport)
{
    BuildRepresentation();
    int count = 0;
    if (LineActor->GetVisibility())
        count += LineActor->RenderTranslucentPolygonalGeometry(viewport);
    if (LabelActor->GetVisibility())
        count += LabelActor->RenderTranslucentPolygonalGeometry(viewport);
    return count;
}

int CmmDistanceRep3D::RenderOverlay(vtkViewport* viewport)
{
    BuildRepresentation();
    int count = 0;
    if (LineActor->GetVisibility())
        count += LineActor->RenderOverlay(viewport);
    if (LabelActor->GetVisibility())
        count += LabelActor->RenderOverlay(viewport);
    return count;
}

vtkTypeBool CmmDistanceRep3D::HasTranslucentPolygonalGeometry()
{
    BuildRepresentation();
    vtkTypeBool result = 0;
    if (LineActor->GetVisibility())
        result |= LineActor->HasTranslucentPolygonalGeometry();
    if (LabelActor->GetVisibility())
        result |= LabelActor->HasTranslucentPolygonalGeometry();
    return result;
}

void CmmDistanceRep3D::ReleaseGraphicsResources(vtkWindow* window)
{
    LineActor->ReleaseGraphicsResources(window);
    LabelActor->ReleaseGraphicsResources(window);
}

// Refreshes the distance and the label's text, position, camera and scale. The line's end points
// are not touched here, since the point setters write them.
void CmmDistanceRep3D::BuildRepresentation()
{
    // Watching the handles' own times catches a handle that was moved directly, which would not
    // raise this object's time.
    const auto newer = [this](vtkObject* object) { return object && object->GetMTime() > BuildTime; };
    const bool windowChanged = Renderer && Renderer->GetVTKWindow() && newer(Renderer->GetVTKWindow());
    if (!(GetMTime() > BuildTime || newer(Point1Representation) || newer(Point2Representation) ||
          windowChanged))
        return;
    // The handles are built before their world positions are read below.
    Superclass::BuildRepresentation();
    double p1[3];
    double p2[3];
    GetPoint1WorldPosition(p1);
    GetPoint2WorldPosition(p2);
    Distance = std::sqrt(vtkMath::Distance2BetweenPoints(p1, p2));
    // Without a format the label stays empty. The format must hold one conversion for a double.
    // With the default format and a factor of 1 / 25.4, a distance of 50.8 reads 2.00, while
    // Distance itself stays 50.8.
    char label[512] = "";
    if (LabelFormat)
        std::snprintf(label, sizeof(label), LabelFormat, Distance * LabelUnitFactor);
    for (int i = 0; i < 3; ++i)
        LabelPosition[i] = 0.5 * (p1[i] + p2[i]);
    LabelText->SetText(label);
    // A follower turns towards the camera it is given, so the renderer's active camera is handed
    // over at each rebuild.
    if (Renderer)
        LabelActor->SetCamera(Renderer->GetActiveCamera());
    LabelActor->SetPosition(LabelPosition);
    // Automatic size is a sixth of the distance, so a distance of 12 gives a scale of 2 and the
    // label keeps its proportion to the line.
    if (!LabelScaleSpecified)
        LabelActor->SetScale(Distance / 6.0, Distance / 6.0, Distance / 6.0);
    // Stamped last, so that changes made during the build do not count as newer and trigger
    // another one.
    BuildTime.Modified();
}

double* CmmDistanceRep3D::GetPoint1WorldPosition()
{
    return Point1Representation ? Point1Representation->GetWorldPosition() : zeroPoint3D();
}

void CmmDistanceRep3D::GetPoint1WorldPosition(double pos[3])
{
    const double* p = GetPoint1WorldPosition();
    pos[0] = p[0];
    pos[1] = p[1];
    pos[2] = p[2];
}

double* CmmDistanceRep3D::GetPoint2WorldPosition()
{
    return Point2Representation ? Point2Representation->GetWorldPosition() : zeroPoint3D();
}

void CmmDistanceRep3D::GetPoint2WorldPosition(double pos[3])
{
    const double* p = GetPoint2WorldPosition();
    pos[0] = p[0];
    pos[1] = p[1];
    pos[2] = p[2];
}

void CmmDistanceRep3D::SetPoint1DisplayPosition(double pos[3])
{
    if (!Point1Representation)
        return;
    Point1Representation->SetDisplayPosition(pos);
    double world[3];
    // The world position reported after the move is set back explicitly and also given to the
    // line, so that handle and line end use the same coordinates.
    Point1Representation->GetWorldPosition(world);
    Point1Representation->SetWorldPosition(world);
    LineSource->SetPoint1(world);
}

void CmmDistanceRep3D::SetPoint2DisplayPosition(double pos[3])
{
    if (!Point2Representation)
        return;
    Point2Representation->SetDisplayPosition(pos);
    double world[3];
    Point2Representation->GetWorldPosition(world);
    Point2Representation->SetWorldPosition(world);
    LineSource->SetPoint2(world);
}

void CmmDistanceRep3D::GetPoint1DisplayPosition(double pos[3])
{
    if (Point1Representation)
        Point1Representation->GetDisplayPosition(pos);
    // The third component is always zero. Without a handle, the first two keep whatever the caller
    // had in them.
    pos[2] = 0.0;
}

void CmmDistanceRep3D::GetPoint2DisplayPosition(double pos[3])
{
    if (Point2Representation)
        Point2Representation->GetDisplayPosition(pos);
    pos[2] = 0.0;
}

void CmmDistanceRep3D::SetPoint1WorldPosition(double pos[3])
{
    if (!Point1Representation)
        return;
    Point1Representation->SetWorldPosition(pos);
    LineSource->SetPoint1(pos);
}

void CmmDistanceRep3D::SetPoint2WorldPosition(double pos[3])
{
    if (!Point2Representation)
        return;
    Point2Representation->SetWorldPosition(pos);
    LineSource->SetPoint2(pos);
}

void CmmDistanceRep3D::SetLineColor(double red, double green, double blue)
{
    // The base must store the colour first, because the next line reads it from LineColor.
    Superclass::SetLineColor(red, green, blue);
    LineActor->GetProperty()->SetColor(LineColor);
}

void CmmDistanceRep3D::SetLabelColor(double red, double green, double blue)
{
    Superclass::SetLabelColor(red, green, blue);
    LabelActor->GetProperty()->SetColor(LabelColor);
}

void CmmDistanceRep3D::SetLabelScale(double scale[3])
{
    LabelActor->SetScale(scale);
    // From here on, BuildRepresentation leaves the scale alone, however the distance changes.
    LabelScaleSpecified = true;
}

double* CmmDistanceRep3D::GetLabelScale()
{
    return LabelActor->GetScale();
}
