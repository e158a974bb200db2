/*
 * Lets the user place a finite plane in a VTK scene by dragging it with the mouse. PlaneSource
 * holds the geometry: origin, point 1 and point 2 span a parallelogram, and the fourth corner is
 * derived from them. A button press picks a prop, sets State and stores the pick position; mouse
 * moves then become world motion for the edit method that State selects, until a release resets
 * State. The edit methods write new corners to PlaneSource and end in PositionHandles, which
 * realigns spheres, outline, arrows and Normal. The interactor has to be set before SetEnabled.
 */
#include "editor/3DWidgets/measure/CmmPlaneControl.h"

#include <vtkActor.h>
#include <vtkAssemblyNode.h>
#include <vtkAssemblyPath.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCellPicker.h>
#include <vtkConeSource.h>
#include <vtkLineSource.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkOutputWindow.h>
#include <vtkPlane.h>
#include <vtkPlaneSource.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSphereSource.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

vtkStandardNewMacro(CmmPlaneControl);

namespace
{

// The numeric order matters: SetRepresentation clamps to the range from Off (0) to Surface (3), so
// a value added after Surface needs that clamp moved too.
enum PlaneRepresentation
{
    RepresentationOff = 0,
    RepresentationOutline,
    RepresentationWireframe,
    RepresentationSurface
};

// A VTK error report of the control: to its ErrorEvent observers when there are any, else to VTK's
// output window.
void reportPlaneError(vtkObject* self, int line, const char* text)
{
    std::ostringstream message;
    message << "ERROR: In 3DWidgets/CmmPlaneControl, line " << line << "\n"
            << self->GetClassName() << " (" << static_cast<void*>(self) << "): " << text << "\n\n";
    // The text is held in a named string because c_str() has to stay valid while the observers or
    // the output window read it.
    const std::string report = message.str();
    if (self->HasObserver(vtkCommand::ErrorEvent))
        self->InvokeEvent(vtkCommand::ErrorEvent, const_cast<char*>(report.c_str()));
    else
        vtkOutputWindowDisplayErrorText(report.c_str());
}

// The corner opposite the origin.
void farCorner(const double* o, const double* pt1, const double* pt2, double* pt3)
{
    // In a parallelogram the two edges from the origin add up. With o (0,0,0), pt1 (2,0,0) and pt2
    // (0,1,0) the result is (2,1,0).
    for (int i = 0; i < 3; ++i)
        pt3[i] = pt1[i] + pt2[i] - o[i];
}

// The share of the motion v along edge e, relative to the edge's length.
double shareAlong(const double* v, const double* e)
{
    // The dot product over the squared length gives a fraction of the edge, not a distance: v
    // (1,0,0) on e (2,0,0) gives 2/4 = 0.5, so the callers scale that edge by 1.5. An edge of zero
    // length has no direction and yields 0, which avoids the division by zero.
    const double n = vtkMath::Norm(e);
    return n > 0.0 ? vtkMath::Dot(v, e) / (n * n) : 0.0;
}

} // namespace

CmmPlaneControl::CmmPlaneControl()
{
    State = Start;
    // Only the function is set here, because VTK's interactor observer base has already made this
    // object the command's client data. ProcessEvents relies on that to find its instance.
    EventCallbackCommand->SetCallback(CmmPlaneControl::ProcessEvents);

    NormalToXAxis = 0;
    NormalToYAxis = 0;
    NormalToZAxis = 0;
    Representation = RepresentationWireframe;

    PlaneSource = vtkPlaneSource::New();
    PlaneSource->SetXResolution(4);
    PlaneSource->SetYResolution(4);
    PlaneOutline = vtkPolyData::New();
    // One four-point polygon serves as the outline. The cell's point ids stay fixed from here on;
    // PositionHandles later writes the coordinates into the same four points.
    vtkPoints* points = vtkPoints::New();
    points->SetNumberOfPoints(4);
    vtkCellArray* outline = vtkCellArray::New();
    outline->InsertNextCell(4);
    for (vtkIdType id = 0; id < 4; ++id)
        outline->InsertCellPoint(id);
    PlaneOutline->SetPoints(points);
    PlaneOutline->SetPolys(outline);
    // The poly data took its own references in SetPoints and SetPolys, so these calls give up just
    // the local ones.
    points->Delete();
    outline->Delete();
    PlaneMapper = vtkPolyDataMapper::New();
    PlaneMapper->SetInputConnection(PlaneSource->GetOutputPort());
    PlaneActor = vtkActor::New();
    PlaneActor->SetMapper(PlaneMapper);

    // The index is the corner: 0 is the origin, 1 is point 1, 2 is point 2 and 3 is the derived
    // far corner. PositionHandles and OnMouseMove depend on this order.
    Handle = new vtkActor*[4];
    HandleMapper = new vtkPolyDataMapper*[4];
    HandleGeometry = new vtkSphereSource*[4];
    for (int i = 0; i < 4; ++i)
    {
        HandleGeometry[i] = vtkSphereSource::New();
        HandleGeometry[i]->SetThetaResolution(16);
        HandleGeometry[i]->SetPhiResolution(8);
        HandleMapper[i] = vtkPolyDataMapper::New();
        HandleMapper[i]->SetInputConnection(HandleGeometry[i]->GetOutputPort());
        Handle[i] = vtkActor::New();
        Handle[i]->SetMapper(HandleMapper[i]);
    }

    // The pointers are taken by reference so that the lambda fills in the members themselves. Both
    // arrows are built alike and differ later only in where PositionHandles puts them.
    const auto makeArrow = [](vtkLineSource*& line, vtkPolyDataMapper*& lineMapper, vtkActor*& lineActor,
                              vtkConeSource*& cone, vtkPolyDataMapper*& coneMapper, vtkActor*& coneActor)
    {
        line = vtkLineSource::New();
        line->SetResolution(1);
        lineMapper = vtkPolyDataMapper::New();
        lineMapper->SetInputConnection(line->GetOutputPort());
        lineActor = vtkActor::New();
        lineActor->SetMapper(lineMapper);
        cone = vtkConeSource::New();
        cone->SetResolution(12);
        cone->SetAngle(25.0);
        coneMapper = vtkPolyDataMapper::New();
        coneMapper->SetInputConnection(cone->GetOutputPort());
        coneActor = vtkActor::New();
        coneActor->SetMapper(coneMapper);
    };
    makeArrow(LineSource, LineMapper, LineActor, ConeSource, ConeMapper, ConeActor);
    makeArrow(LineSource2, LineMapper2, LineActor2, ConeSource2, ConeMapper2, ConeActor2);

    Transform = vtkTransform::New();

    HandlePicker = vtkCellPicker::New();
    // VTK measures this tolerance as a fraction of the render window's diagonal. In a window of
    // 800 by 600 pixels, whose diagonal is 1000, 0.001 means 1 pixel and the 0.005 of the plane
    // picker means 5.
    HandlePicker->SetTolerance(0.001);
    for (int i = 0; i < 4; ++i)
        HandlePicker->AddPickList(Handle[i]);
    // With the pick list on, other props of the scene are ignored, so a model in front of a handle
    // does not block the pick.
    HandlePicker->PickFromListOn();

    PlanePicker = vtkCellPicker::New();
    PlanePicker->SetTolerance(0.005);
    // The handles are left out of this list; the button handlers ask HandlePicker first and come
    // here when it finds nothing.
    PlanePicker->AddPickList(PlaneActor);
    PlanePicker->AddPickList(ConeActor);
    PlanePicker->AddPickList(LineActor);
    PlanePicker->AddPickList(ConeActor2);
    PlanePicker->AddPickList(LineActor2);
    PlanePicker->PickFromListOn();

    CurrentHandle = nullptr;
    LastPickValid = 0;
    HandleSizeFactor = 1.25;
    SetHandleSize(0.05);

    HandleProperty = vtkProperty::New();
    HandleProperty->SetColor(1.0, 1.0, 1.0);
    SelectedHandleProperty = vtkProperty::New();
    SelectedHandleProperty->SetColor(1.0, 0.0, 0.0);
    PlaneProperty = vtkProperty::New();
    PlaneProperty->SetAmbient(1.0);
    PlaneProperty->SetAmbientColor(1.0, 1.0, 1.0);
    SelectedPlaneProperty = vtkProperty::New();
    SelectedPlaneProperty->SetAmbient(1.0);
    SelectedPlaneProperty->SetAmbientColor(0.0, 1.0, 0.0);

    KeyToggle = false;
    KeyToggleValue = 'p';

    SelectRepresentation();
    double bounds[6] = {-0.5, 0.5, -0.5, 0.5, -0.5, 0.5};
    PlaceWidget(bounds); // last: it reads the members above
}

CmmPlaneControl::~CmmPlaneControl()
{
    // SetEnabled reports an error without an interactor, hence the test. It has to run before the
    // deletions below, as it takes the actors out of the renderer and removes the event observers.
    if (Interactor)
        SetEnabled(0);

    PlaneActor->Delete();
    PlaneMapper->Delete();
    PlaneSource->Delete();
    PlaneOutline->Delete();
    for (int i = 0; i < 4; ++i)
    {
        HandleGeometry[i]->Delete();
        HandleMapper[i]->Delete();
        Handle[i]->Delete();
    }
    delete[] Handle;
    delete[] HandleMapper;
    delete[] HandleGeometry;
    // The element type is spelled out because the pointers have different classes and a plain
    // braced list could not deduce a common one.
    for (vtkObject* object : std::initializer_list<vtkObject*>{
             ConeActor, ConeMapper, ConeSource, LineActor, LineMapper, LineSource, ConeActor2, ConeMapper2,
             ConeSource2, LineActor2, LineMapper2, LineSource2, HandlePicker, PlanePicker, Transform})
        object->Delete();
    for (vtkProperty* property :
         {HandleProperty, SelectedHandleProperty, PlaneProperty, SelectedPlaneProperty})
    {
        // SetPlaneProperty accepts null, so a property may be missing by now.
        if (property)
            property->Delete();
    }
}

void CmmPlaneControl::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    if (HandleProperty)
        os << indent << "Handle Property: " << HandleProperty << "\n";
    else
        os << indent << "Handle Property: (none)\n";
    if (SelectedHandleProperty)
        os << indent << "Selected Handle Property: " << SelectedHandleProperty << "\n";
    else
        os << indent << "SelectedHandle Property: (none)\n";
    if (PlaneProperty)
        os << indent << "Plane Property: " << PlaneProperty << "\n";
    else
        os << indent << "Plane Property: (none)\n";
    if (SelectedPlaneProperty)
        os << indent << "Selected Plane Property: " << SelectedPlaneProperty << "\n";
    else
        os << indent << "Selected Plane Property: (none)\n";
    os << indent << "Plane Representation: ";
    if (Representation == RepresentationWireframe)
        os << "Wireframe\n";
    else if (Representation == RepresentationSurface)
        os << "Surface\n";
    else
        os << "Outline\n";
    os << indent << "Normal To X Axis: " << (NormalToXAxis ? "On" : "Off") << "\n";
    os << indent << "Normal To Y Axis: " << (NormalToYAxis ? "On" : "Off") << "\n";
    os << indent << "Normal To Z Axis: " << (NormalToZAxis ? "On" : "Off") << "\n";
    const double* o = PlaneSource->GetOrigin();
    const double* pt1 = PlaneSource->GetPoint1();
    const double* pt2 = PlaneSource->GetPoint2();
    os << indent << "Resolution: " << PlaneSource->GetXResolution() << "\n";
    os << indent << "Origin: (" << o[0] << ", " << o[1] << ", " << o[2] << ")\n";
    os << indent << "Point 1: (" << pt1[0] << ", " << pt1[1] << ", " << pt1[2] << ")\n";
    os << indent << "Point 2: (" << pt2[0] << ", " << pt2[1] << ", " << pt2[2] << ")\n";
}

// Switches the control on or off in the scene. A repeated call with the same state returns early,
// so observers and actors are not registered twice and no second EnableEvent or DisableEvent goes
// out.
void CmmPlaneControl::SetEnabled(int enabling)
{
    if (!Interactor)
    {
        reportPlaneError(this, __LINE__, "The interactor must be set prior to enabling/disabling widget");
        return;
    }

    if (enabling)
    {
        if (Enabled)
            return;
        // Without a renderer set beforehand, the one under the last pointer position is taken. If
        // there is none, the call ends with the control still disabled and no event sent.
        if (!CurrentRenderer)
        {
            SetCurrentRenderer(Interactor->FindPokedRenderer(Interactor->GetLastEventPosition()[0],
                                                             Interactor->GetLastEventPosition()[1]));
            if (!CurrentRenderer)
                return;
        }
        Enabled = 1;
        // Priority decides who hears the event first. The handlers set the abort flag on events
        // they use, which keeps them from observers that come later, such as an interactor style
        // that would turn the camera during a drag.
        for (unsigned long event : {vtkCommand::MouseMoveEvent, vtkCommand::LeftButtonPressEvent,
                                    vtkCommand::LeftButtonReleaseEvent, vtkCommand::MiddleButtonPressEvent,
                                    vtkCommand::MiddleButtonReleaseEvent, vtkCommand::RightButtonPressEvent,
                                    vtkCommand::RightButtonReleaseEvent, vtkCommand::CharEvent})
            Interactor->AddObserver(event, EventCallbackCommand, Priority);

        CurrentRenderer->AddActor(PlaneActor);
        PlaneActor->SetProperty(PlaneProperty);
        for (int i = 0; i < 4; ++i)
        {
            CurrentRenderer->AddActor(Handle[i]);
            Handle[i]->SetProperty(HandleProperty);
        }
        for (vtkActor* actor : {LineActor, ConeActor, LineActor2, ConeActor2})
        {
            CurrentRenderer->AddActor(actor);
            actor->SetProperty(HandleProperty);
        }
        // Runs after PlaneProperty is on the actor, since SelectRepresentation writes the surface
        // or wireframe mode into the property the actor carries. It also takes the plane out again
        // when the representation is Off.
        SelectRepresentation();
        InvokeEvent(vtkCommand::EnableEvent, nullptr);
    }
    else
    {
        if (!Enabled)
            return;
        Enabled = 0;
        // One call removes the command from all eight events it was added for.
        Interactor->RemoveObserver(EventCallbackCommand);
        if (CurrentRenderer)
        {
            CurrentRenderer->RemoveActor(PlaneActor);
            for (int i = 0; i < 4; ++i)
                CurrentRenderer->RemoveActor(Handle[i]);
            for (vtkActor* actor : {LineActor, ConeActor, LineActor2, ConeActor2})
                CurrentRenderer->RemoveActor(actor);
        }
        // The selected colour needs no reset here, because enabling puts HandleProperty back on
        // each handle.
        CurrentHandle = nullptr;
        // Sent before the renderer is dropped, so an observer of DisableEvent can still ask for
        // it.
        InvokeEvent(vtkCommand::DisableEvent, nullptr);
        SetCurrentRenderer(nullptr);
    }
    Interactor->Render();
}

// Fits the control to the given bounds. AdjustBounds first scales them about their centre by the
// widget's place factor; what follows works on the adjusted copy.
void CmmPlaneControl::PlaceWidget(double bds[6])
{
    double bounds[6];
    double center[3];
    AdjustBounds(bds, bounds, center);

    // Only a prop lays the plane through the bounds; the source keeps its corners otherwise.
    if (Prop3D)
    {
        // Y is tested before Z, and a plane normal to X is the fallback when neither flag is set.
        // For adjusted bounds x -1 to 1, y 0 to 2, z 0 to 4 the Y case gives origin (-1,1,0),
        // point 1 (1,1,0) and point 2 (-1,1,4).
        if (NormalToYAxis)
        {
            PlaneSource->SetOrigin(bounds[0], center[1], bounds[4]);
            PlaneSource->SetPoint1(bounds[1], center[1], bounds[4]);
            PlaneSource->SetPoint2(bounds[0], center[1], bounds[5]);
        }
        else if (NormalToZAxis)
        {
            PlaneSource->SetOrigin(bounds[0], bounds[2], center[2]);
            PlaneSource->SetPoint1(bounds[1], bounds[2], center[2]);
            PlaneSource->SetPoint2(bounds[0], bounds[3], center[2]);
        }
        else
        {
            PlaneSource->SetOrigin(center[0], bounds[2], bounds[4]);
            PlaneSource->SetPoint1(center[0], bounds[3], bounds[4]);
            PlaneSource->SetPoint2(center[0], bounds[2], bounds[5]);
        }
    }
    PlaneSource->Update();
    PositionHandles();
    for (int i = 0; i < 6; ++i)
        InitialBounds[i] = bounds[i];

    if (Prop3D)
    {
        // InitialLength sets the handle size until the first valid pick, so it has to be known
        // before SizeHandles below. With a prop it is the diagonal of the adjusted bounds.
        InitialLength = std::sqrt((bounds[1] - bounds[0]) * (bounds[1] - bounds[0]) +
                                  (bounds[3] - bounds[2]) * (bounds[3] - bounds[2]) +
                                  (bounds[5] - bounds[4]) * (bounds[5] - bounds[4]));
    }
    else
    {
        double origin[3];
        double point1[3];
        double point2[3];
        PlaneSource->GetOrigin(origin);
        PlaneSource->GetPoint1(point1);
        PlaneSource->GetPoint2(point2);
        // Without a prop the length comes from the plane's own two edges. VTK's default unit
        // square gives sqrt(1 + 1) = 1.414, and with the constructor's handle size 0.05 and factor
        // 1.25 the spheres start at a radius of about 0.088.
        InitialLength = std::sqrt(vtkMath::Distance2BetweenPoints(point1, origin) +
                                  vtkMath::Distance2BetweenPoints(point2, origin));
    }
    SizeHandles();
}

void CmmPlaneControl::SetResolution(int resolution)
{
    // Both directions get the same value, which is why GetResolution can read X alone.
    PlaneSource->SetXResolution(resolution);
    PlaneSource->SetYResolution(resolution);
}

int CmmPlaneControl::GetResolution()
{
    return PlaneSource->GetXResolution();
}

// Moves one defining corner while points 1 and 2 stay, so the far corner shifts the opposite way.
// A caller that replaces all three corners passes through intermediate shapes. Neither this setter
// nor its siblings render, so the caller has to.
void CmmPlaneControl::SetOrigin(double x, double y, double z)
{
    PlaneSource->SetOrigin(x, y, z);
    PositionHandles();
}

void CmmPlaneControl::SetOrigin(double origin[3])
{
    SetOrigin(origin[0], origin[1], origin[2]);
}

// The pointer leads into PlaneSource and its values change with the next edit or drag. Use the
// overload with an array to keep a copy.
double* CmmPlaneControl::GetOrigin()
{
    return PlaneSource->GetOrigin();
}

void CmmPlaneControl::GetOrigin(double origin[3])
{
    PlaneSource->GetOrigin(origin);
}

void CmmPlaneControl::SetPoint1(double x, double y, double z)
{
    PlaneSource->SetPoint1(x, y, z);
    PositionHandles();
}

void CmmPlaneControl::SetPoint1(double point[3])
{
    SetPoint1(point[0], point[1], point[2]);
}

double* CmmPlaneControl::GetPoint1()
{
    return PlaneSource->GetPoint1();
}

void CmmPlaneControl::GetPoint1(double point[3])
{
    PlaneSource->GetPoint1(point);
}

void CmmPlaneControl::SetPoint2(double x, double y, double z)
{
    PlaneSource->SetPoint2(x, y, z);
    PositionHandles();
}

void CmmPlaneControl::SetPoint2(double point[3])
{
    SetPoint2(point[0], point[1], point[2]);
}

double* CmmPlaneControl::GetPoint2()
{
    return PlaneSource->GetPoint2();
}

void CmmPlaneControl::GetPoint2(double point[3])
{
    PlaneSource->GetPoint2(point);
}

// The source shifts its three corners together, so size and orientation are kept.
void CmmPlaneControl::SetCenter(double x, double y, double z)
{
    PlaneSource->SetCenter(x, y, z);
    PositionHandles();
}

void CmmPlaneControl::SetCenter(double center[3])
{
    SetCenter(center[0], center[1], center[2]);
}

double* CmmPlaneControl::GetCenter()
{
    return PlaneSource->GetCenter();
}

void CmmPlaneControl::GetCenter(double center[3])
{
    PlaneSource->GetCenter(center);
}

// The source turns the plane about its centre. PositionHandles then fetches the new normal for the
// arrows and for Push.
void CmmPlaneControl::SetNormal(double x, double y, double z)
{
    PlaneSource->SetNormal(x, y, z);
    PositionHandles();
}

void CmmPlaneControl::SetNormal(double normal[3])
{
    SetNormal(normal[0], normal[1], normal[2]);
}

double* CmmPlaneControl::GetNormal()
{
    return PlaneSource->GetNormal();
}

void CmmPlaneControl::GetNormal(double normal[3])
{
    PlaneSource->GetNormal(normal);
}

// Out-of-range values are clamped: 7 becomes 3 (surface) and -1 becomes 0 (off). Just the value is
// stored here; the plane actor follows when PositionHandles next runs. That step also fills the
// outline's points, so call UpdatePlacement after switching to the outline.
void CmmPlaneControl::SetRepresentation(int representation)
{
    const int clamped = std::clamp(representation, static_cast<int>(RepresentationOff),
                                   static_cast<int>(RepresentationSurface));
    if (clamped != Representation)
    {
        Representation = clamped;
        Modified();
    }
}

int CmmPlaneControl::GetRepresentation()
{
    return Representation;
}

// The three axis flags are independent, and setting one does not clear the others. They take
// effect in PlaceWidget when a prop is set; there Y wins over Z, and X is what remains.
void CmmPlaneControl::SetNormalToXAxis(vtkTypeBool on)
{
    if (on != NormalToXAxis)
    {
        NormalToXAxis = on;
        Modified();
    }
}

vtkTypeBool CmmPlaneControl::GetNormalToXAxis()
{
    return NormalToXAxis;
}

void CmmPlaneControl::SetNormalToYAxis(vtkTypeBool on)
{
    if (on != NormalToYAxis)
    {
        NormalToYAxis = on;
        Modified();
    }
}

vtkTypeBool CmmPlaneControl::GetNormalToYAxis()
{
    return NormalToYAxis;
}

void CmmPlaneControl::SetNormalToZAxis(vtkTypeBool on)
{
    if (on != NormalToZAxis)
    {
        NormalToZAxis = on;
        Modified();
    }
}

vtkTypeBool CmmPlaneControl::GetNormalToZAxis()
{
    return NormalToZAxis;
}

void CmmPlaneControl::GetPolyData(vtkPolyData* polyData)
{
    // The shallow copy shares its data arrays with the source's output, so the receiver should not
    // edit them in place. GetOutput does not run the source; after a corner setter, call
    // UpdatePlacement first to get the new geometry. The argument must not be null.
    polyData->ShallowCopy(PlaneSource->GetOutput());
}

void CmmPlaneControl::GetPlane(vtkPlane* plane)
{
    if (!plane)
        return;
    // Normal and centre describe the infinite plane through the widget; the extent of the
    // rectangle is lost.
    plane->SetNormal(GetNormal());
    plane->SetOrigin(GetCenter());
}

vtkPolyDataAlgorithm* CmmPlaneControl::GetPolyDataAlgorithm()
{
    // The algorithm stays owned by the control. A pipeline connected to its output port follows
    // later edits when it updates.
    return PlaneSource;
}

void CmmPlaneControl::UpdatePlacement()
{
    // Runs the source before the handles are placed, so its output, normal and centre match the
    // current corners.
    PlaneSource->Update();
    PositionHandles();
}

// Sets the radius of the spheres and the size of the cones. It runs after placement and at the end
// of each drag, not during mouse moves.
void CmmPlaneControl::SizeHandles()
{
    // Before a valid pick VTK derives the size from InitialLength; after one it uses the extent of
    // the view at the depth of LastPickPosition, which ties the handles to the screen rather than
    // to the plane.
    double radius = vtk3DWidget::SizeHandles(HandleSizeFactor);
    if (ValidPick && !LastPickValid)
    {
        // Keep the radius the handles had before the first valid pick.
        const double oldRadius = HandleGeometry[0]->GetRadius();
        // A zero on either side would give a useless factor or a division by zero, so both are
        // excluded and the computed radius is used as it is.
        if (oldRadius != 0.0 && radius != 0.0)
        {
            HandleSizeFactor = oldRadius / radius;
            radius = oldRadius;
        }
    }
    // Remembering the pick state limits the adjustment above to the one call where ValidPick turns
    // on.
    LastPickValid = ValidPick;
    for (int i = 0; i < 4; ++i)
        HandleGeometry[i]->SetRadius(radius);
    for (vtkConeSource* cone : {ConeSource, ConeSource2})
    {
        // Height 2r with base radius r gives a half angle of atan(0.5), about 26.6 degrees. This
        // replaces the shape that the constructor's SetAngle produced.
        cone->SetHeight(2.0 * radius);
        cone->SetRadius(radius);
    }
}

vtkProperty* CmmPlaneControl::GetHandleProperty()
{
    return HandleProperty;
}

vtkProperty* CmmPlaneControl::GetSelectedHandleProperty()
{
    return SelectedHandleProperty;
}

void CmmPlaneControl::SetPlaneProperty(vtkProperty* property)
{
    if (property == PlaneProperty)
        return;
    // The new property is referenced before the old one is released, and the destructor gives this
    // reference back. Null is allowed. The actor keeps its present property until SetEnabled or
    // HighlightPlane(0) puts the new one on it.
    if (property)
        property->Register(this);
    if (PlaneProperty)
        PlaneProperty->UnRegister(this);
    PlaneProperty = property;
    Modified();
}

vtkProperty* CmmPlaneControl::GetPlaneProperty()
{
    return PlaneProperty;
}

vtkProperty* CmmPlaneControl::GetSelectedPlaneProperty()
{
    return SelectedPlaneProperty;
}

void CmmPlaneControl::SetHandleSizeFactor(double factor)
{
    if (factor != HandleSizeFactor)
    {
        HandleSizeFactor = factor;
        Modified();
    }
}

double CmmPlaneControl::GetHandleSizeFactor()
{
    return HandleSizeFactor;
}

void CmmPlaneControl::SetKeyToggle(bool on)
{
    if (on != KeyToggle)
    {
        KeyToggle = on;
        Modified();
    }
}

bool CmmPlaneControl::GetKeyToggle()
{
    return KeyToggle;
}

void CmmPlaneControl::SetKeyToggleValue(char value)
{
    if (value != KeyToggleValue)
    {
        KeyToggleValue = value;
        Modified();
    }
}

char CmmPlaneControl::GetKeyToggleValue()
{
    return KeyToggleValue;
}

// Bridges VTK's plain callback to the instance passed as client data. Which handler does real work
// depends on State, so press, move and release have to arrive in that order.
void CmmPlaneControl::ProcessEvents(vtkObject*, unsigned long event, void* clientData, void*)
{
    auto* self = static_cast<CmmPlaneControl*>(clientData);
    switch (event)
    {
    case vtkCommand::LeftButtonPressEvent:
        self->OnLeftButtonDown();
        break;
    case vtkCommand::LeftButtonReleaseEvent:
        self->OnLeftButtonUp();
        break;
    case vtkCommand::MiddleButtonPressEvent:
        self->OnMiddleButtonDown();
        break;
    case vtkCommand::MiddleButtonReleaseEvent:
        self->OnMiddleButtonUp();
        break;
    case vtkCommand::RightButtonPressEvent:
        self->OnRightButtonDown();
        break;
    case vtkCommand::RightButtonReleaseEvent:
        self->OnRightButtonUp();
        break;
    case vtkCommand::CharEvent:
        // The toggle runs from the observer base's key-press command, which also hears keys while
        // the control is disabled; handling it here too would toggle twice.
        break;
    case vtkCommand::MouseMoveEvent:
        self->OnMouseMove();
        break;
    default:
        break;
    }
}

vtkProp* CmmPlaneControl::PickProp(int X, int Y, vtkCellPicker* picker)
{
    // The pick uses CurrentRenderer, so callers check that it exists and contains the pointer
    // before they come here.
    if (!picker->Pick(X, Y, 0.0, CurrentRenderer))
        return nullptr;
    vtkAssemblyPath* path = picker->GetPath();
    // The first node of the path is the prop that was added to the renderer, which lets callers
    // compare it with the control's own actors.
    return path ? path->GetFirstNode()->GetViewProp() : nullptr;
}

void CmmPlaneControl::OnLeftButtonDown()
{
    const int X = Interactor->GetEventPosition()[0];
    const int Y = Interactor->GetEventPosition()[1];
    // Outside makes the following moves and the release do nothing, and since the abort flag is
    // not set, the event goes on to other observers.
    if (!CurrentRenderer || !CurrentRenderer->IsInViewport(X, Y))
    {
        State = Outside;
        return;
    }
    // Handles come first because they sit on the plane's corners, where the plane picker would
    // often hit as well.
    if (vtkProp* handle = PickProp(X, Y, HandlePicker))
    {
        State = Moving;
        HighlightHandle(handle);
    }
    else if (vtkProp* prop = PickProp(X, Y, PlanePicker))
    {
        // Either arrow starts a rotation. On the plane itself the control key chooses a spin about
        // the normal, and without it the drag moves the whole plane.
        if (prop == ConeActor || prop == LineActor || prop == ConeActor2 || prop == LineActor2)
        {
            State = Rotating;
            HighlightNormal(1);
        }
        else if (Interactor->GetControlKey())
        {
            State = Spinning;
            HighlightNormal(1);
        }
        else
        {
            State = Moving;
            HighlightPlane(1);
        }
    }
    else
    {
        State = Outside;
        HighlightHandle(nullptr);
        return;
    }
    // The event is used up here, so observers further down the list do not act on it as well.
    // StartInteraction then lets VTK switch to its interactive update rate before observers are
    // told.
    EventCallbackCommand->SetAbortFlag(1);
    StartInteraction();
    InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
    Interactor->Render();
}

void CmmPlaneControl::OnLeftButtonUp()
{
    // A release without a drag of this control is left for other observers.
    if (State == Outside || State == Start)
        return;
    State = Start;
    HighlightHandle(nullptr);
    HighlightPlane(0);
    HighlightNormal(0);
    // LastPickPosition or the view may have changed since the last sizing, so the handles are
    // resized once the drag is over.
    SizeHandles();
    EventCallbackCommand->SetAbortFlag(1);
    EndInteraction();
    InvokeEvent(vtkCommand::EndInteractionEvent, nullptr);
    Interactor->Render();
}

void CmmPlaneControl::OnMiddleButtonDown()
{
    const int X = Interactor->GetEventPosition()[0];
    const int Y = Interactor->GetEventPosition()[1];
    if (!CurrentRenderer || !CurrentRenderer->IsInViewport(X, Y))
    {
        State = Outside;
        return;
    }
    if (vtkProp* handle = PickProp(X, Y, HandlePicker))
    {
        // A push acts on the whole plane even when a handle was hit. HighlightHandle has to come
        // last: the two calls before it store the position of PlanePicker, which was not asked
        // this time, and HighlightHandle overwrites it with the point that was really hit.
        State = Pushing;
        HighlightPlane(1);
        HighlightNormal(1);
        HighlightHandle(handle);
    }
    else if (PickProp(X, Y, PlanePicker))
    {
        State = Pushing;
        HighlightNormal(1);
        HighlightPlane(1);
    }
    else
    {
        State = Outside;
        return;
    }
    EventCallbackCommand->SetAbortFlag(1);
    StartInteraction();
    InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
    Interactor->Render();
}

void CmmPlaneControl::OnMiddleButtonUp()
{
    if (State == Outside || State == Start)
        return;
    State = Start;
    HighlightPlane(0);
    HighlightNormal(0);
    HighlightHandle(nullptr);
    SizeHandles();
    EventCallbackCommand->SetAbortFlag(1);
    EndInteraction();
    InvokeEvent(vtkCommand::EndInteractionEvent, nullptr);
    Interactor->Render();
}

void CmmPlaneControl::OnRightButtonDown()
{
    const int X = Interactor->GetEventPosition()[0];
    const int Y = Interactor->GetEventPosition()[1];
    if (!CurrentRenderer || !CurrentRenderer->IsInViewport(X, Y))
    {
        State = Outside;
        return;
    }
    if (vtkProp* handle = PickProp(X, Y, HandlePicker))
    {
        // Scaling works about the centre, so the handle that was hit does not matter to the
        // result. The handle is again highlighted last, so that LastPickPosition comes from
        // HandlePicker.
        State = Scaling;
        HighlightPlane(1);
        HighlightHandle(handle);
    }
    else if (PickProp(X, Y, PlanePicker))
    {
        State = Scaling;
        HighlightPlane(1);
    }
    else
    {
        State = Outside;
        return;
    }
    EventCallbackCommand->SetAbortFlag(1);
    StartInteraction();
    InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
    Interactor->Render();
}

void CmmPlaneControl::OnRightButtonUp()
{
    if (State == Outside || State == Start)
        return;
    State = Start;
    HighlightPlane(0);
    SizeHandles();
    EventCallbackCommand->SetAbortFlag(1);
    EndInteraction();
    InvokeEvent(vtkCommand::EndInteractionEvent, nullptr);
    Interactor->Render();
}

// Turns one pointer step into a world motion and passes it to the method for State. Each move is
// handled as a small step from the previous event position, so the edits add up over the drag.
void CmmPlaneControl::OnMouseMove()
{
    if (State == Outside || State == Start)
        return;
    const int X = Interactor->GetEventPosition()[0];
    const int Y = Interactor->GetEventPosition()[1];
    vtkCamera* camera = CurrentRenderer ? CurrentRenderer->GetActiveCamera() : nullptr;
    if (!camera)
        return;

    // The motion vector at the depth of the last pick.
    double focalPoint[4];
    double pickPoint[4];
    double prevPickPoint[4];
    // Projecting the picked point gives its display depth z. Both pointer positions are taken back
    // to world space at that same depth, so their difference is a motion parallel to the view
    // plane that follows the pointer at the picked point.
    ComputeWorldToDisplay(LastPickPosition[0], LastPickPosition[1], LastPickPosition[2], focalPoint);
    const double z = focalPoint[2];
    ComputeDisplayToWorld(static_cast<double>(Interactor->GetLastEventPosition()[0]),
                          static_cast<double>(Interactor->GetLastEventPosition()[1]), z, prevPickPoint);
    ComputeDisplayToWorld(static_cast<double>(X), static_cast<double>(Y), z, pickPoint);

    if (State == Moving)
    {
        // The highlighted handle decides which corner is dragged; with no handle selected the
        // plane moves as a whole.
        if (CurrentHandle == Handle[0])
            MoveOrigin(prevPickPoint, pickPoint);
        else if (CurrentHandle == Handle[1])
            MovePoint1(prevPickPoint, pickPoint);
        else if (CurrentHandle == Handle[2])
            MovePoint2(prevPickPoint, pickPoint);
        else if (CurrentHandle == Handle[3])
            MovePoint3(prevPickPoint, pickPoint);
        else
            Translate(prevPickPoint, pickPoint);
    }
    else if (State == Scaling)
    {
        Scale(prevPickPoint, pickPoint, X, Y);
    }
    else if (State == Pushing)
    {
        Push(prevPickPoint, pickPoint);
    }
    else if (State == Rotating)
    {
        double vpn[3];
        // Rotate needs the viewing direction to build an axis that lies across the drag on the
        // screen.
        camera->GetViewPlaneNormal(vpn);
        Rotate(X, Y, prevPickPoint, pickPoint, vpn);
    }
    else if (State == Spinning)
    {
        Spin(prevPickPoint, pickPoint);
    }
    EventCallbackCommand->SetAbortFlag(1);
    InvokeEvent(vtkCommand::InteractionEvent, nullptr);
    Interactor->Render();
}

void CmmPlaneControl::OnChar()
{
    // The base class handles its own activation key first.
    Superclass::OnChar();
    if (!KeyToggle || !Interactor)
        return;
    // Not marked handled: other observers still get the key.
    if (Interactor->GetKeyCode() == KeyToggleValue)
        SetEnabled(Enabled ? 0 : 1);
}

// Brings everything that is drawn in line with PlaneSource. It has to run after each change of the
// corners, and it moves the handles without resizing them.
void CmmPlaneControl::PositionHandles()
{
    const double* o = PlaneSource->GetOrigin();
    const double* pt1 = PlaneSource->GetPoint1();
    const double* pt2 = PlaneSource->GetPoint2();
    HandleGeometry[0]->SetCenter(o[0], o[1], o[2]);
    HandleGeometry[1]->SetCenter(pt1[0], pt1[1], pt1[2]);
    HandleGeometry[2]->SetCenter(pt2[0], pt2[1], pt2[2]);
    double corner[3];
    farCorner(o, pt1, pt2, corner);
    HandleGeometry[3]->SetCenter(corner);

    if (Representation == RepresentationOutline)
    {
        vtkPoints* points = PlaneOutline->GetPoints();
        // The order runs round the edge: origin, point 1, far corner, point 2. Swapping the last
        // two would draw crossing lines.
        points->SetPoint(0, o);
        points->SetPoint(1, pt1);
        points->SetPoint(2, corner);
        points->SetPoint(3, pt2);
        // Writing coordinates into the points does not mark the poly data as changed, so without
        // this call the mapper could go on drawing the old outline.
        PlaneOutline->Modified();
    }
    SelectRepresentation();

    // The two-sided normal arrow at 0.35 of the diagonal from the centre.
    double center[3];
    PlaneSource->GetCenter(center);
    LineSource->SetPoint1(center);
    LineSource2->SetPoint1(center);
    // Stored in the member because Push measures its distance along it. It is normalized so that
    // the dot product there is a length.
    PlaneSource->GetNormal(Normal);
    vtkMath::Normalize(Normal);
    // Points 1 and 2 are opposite corners, so d is the diagonal. A 2 by 1 rectangle has d = 2.236,
    // which puts the arrow tips about 0.78 from the centre.
    const double d =
        std::sqrt(vtkMath::Distance2BetweenPoints(PlaneSource->GetPoint1(), PlaneSource->GetPoint2()));
    double tip[3];
    for (int i = 0; i < 3; ++i)
        tip[i] = center[i] + 0.35 * d * Normal[i];
    LineSource->SetPoint2(tip);
    ConeSource->SetCenter(tip);
    ConeSource->SetDirection(Normal);
    for (int i = 0; i < 3; ++i)
        tip[i] = center[i] - 0.35 * d * Normal[i];
    LineSource2->SetPoint2(tip);
    ConeSource2->SetCenter(tip);
    ConeSource2->SetDirection(Normal);
}

// Chooses what the plane actor draws and how. There is nothing to do without a renderer, as in the
// constructor.
void CmmPlaneControl::SelectRepresentation()
{
    if (!CurrentRenderer)
        return;
    // Taking the actor out first lets Off stop right after it with no plane drawn.
    CurrentRenderer->RemoveActor(PlaneActor);
    if (Representation == RepresentationOff)
        return;
    CurrentRenderer->AddActor(PlaneActor);
    if (Representation == RepresentationOutline)
    {
        PlaneMapper->SetInputData(PlaneOutline);
        // The mode goes into whichever property the actor carries now, the plane's normal or its
        // selected one. During a drag of the highlighted plane that is SelectedPlaneProperty.
        PlaneActor->GetProperty()->SetRepresentationToWireframe();
    }
    else
    {
        // The outline case replaced the mapper's input with fixed data, so the connection to the
        // source has to be made again.
        PlaneMapper->SetInputConnection(PlaneSource->GetOutputPort());
        if (Representation == RepresentationSurface)
            PlaneActor->GetProperty()->SetRepresentationToSurface();
        else
            PlaneActor->GetProperty()->SetRepresentationToWireframe();
    }
}

// Makes prop the selected handle and returns its index, or -1 when the selection is cleared with
// null. The former handle gets its normal colour back first, so two handles are not shown as
// selected.
int CmmPlaneControl::HighlightHandle(vtkProp* prop)
{
    if (CurrentHandle)
        CurrentHandle->SetProperty(HandleProperty);
    // The cast relies on the callers passing a prop found by HandlePicker, whose pick list holds
    // just the four handle actors.
    CurrentHandle = static_cast<vtkActor*>(prop);
    if (!CurrentHandle)
        return -1;
    ValidPick = 1;
    // The stored point sets the depth for OnMouseMove and for the handle size, so HandlePicker
    // must have made its pick before this call.
    HandlePicker->GetPickPosition(LastPickPosition);
    CurrentHandle->SetProperty(SelectedHandleProperty);
    for (int i = 0; i < 4; ++i)
    {
        if (CurrentHandle == Handle[i])
            return i;
    }
    return -1;
}

// Highlights both arrows together, using the colours of the handles. Switching on also stores the
// last position of PlanePicker, so a pick with it should come first.
void CmmPlaneControl::HighlightNormal(int highlight)
{
    if (highlight)
    {
        ValidPick = 1;
        PlanePicker->GetPickPosition(LastPickPosition);
    }
    vtkProperty* property = highlight ? SelectedHandleProperty : HandleProperty;
    for (vtkActor* actor : {LineActor, ConeActor, LineActor2, ConeActor2})
        actor->SetProperty(property);
}

void CmmPlaneControl::HighlightPlane(int highlight)
{
    if (highlight)
    {
        ValidPick = 1;
        PlanePicker->GetPickPosition(LastPickPosition);
        PlaneActor->SetProperty(SelectedPlaneProperty);
    }
    else
    {
        // Clearing leaves ValidPick and the stored position alone; SizeHandles still needs them
        // after the release.
        PlaneActor->SetProperty(PlaneProperty);
    }
}

void CmmPlaneControl::MoveOrigin(double* p1, double* p2)
{
    // These pointers lead into the source's own corners. The edit methods therefore compute the
    // new corners into local arrays and call the setters afterwards; setting one earlier would
    // change the input of the next.
    const double* o = PlaneSource->GetOrigin();
    const double* pt1 = PlaneSource->GetPoint1();
    const double* pt2 = PlaneSource->GetPoint2();
    const double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    // The far corner stays.
    double pt3[3];
    farCorner(o, pt1, pt2, pt3);
    // The two edges are taken from the fixed far corner, and each is scaled by its own share of
    // the motion. For a 2 by 1 rectangle with the origin at (0,0), a motion of (1,0) gives d1 = 0
    // and d2 = -0.5: the origin goes to (1,0), point 2 to (1,1), and point 1 stays at (2,0).
    const double p13[3] = {pt1[0] - pt3[0], pt1[1] - pt3[1], pt1[2] - pt3[2]};
    const double p23[3] = {pt2[0] - pt3[0], pt2[1] - pt3[1], pt2[2] - pt3[2]};
    const double d1 = shareAlong(v, p13);
    const double d2 = shareAlong(v, p23);
    double point1[3];
    double point2[3];
    double origin[3];
    for (int i = 0; i < 3; ++i)
    {
        point1[i] = pt3[i] + (1.0 + d1) * p13[i];
        point2[i] = pt3[i] + (1.0 + d2) * p23[i];
        origin[i] = pt3[i] + (1.0 + d1) * p13[i] + (1.0 + d2) * p23[i];
    }
    PlaneSource->SetOrigin(origin);
    PlaneSource->SetPoint1(point1);
    PlaneSource->SetPoint2(point2);
    PlaneSource->Update();
    PositionHandles();
}

void CmmPlaneControl::MovePoint1(double* p1, double* p2)
{
    const double* o = PlaneSource->GetOrigin();
    const double* pt1 = PlaneSource->GetPoint1();
    const double* pt2 = PlaneSource->GetPoint2();
    const double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    // No motion leaves the corners as they are, so the source need not run again.
    if (vtkMath::Norm(v) == 0.0)
        return;
    // Point 2 stays.
    double pt3[3];
    farCorner(o, pt1, pt2, pt3);
    // Edges are measured from point 2. In the 2 by 1 rectangle with point 2 at (0,1), a motion of
    // (1,0) gives d1 = 0 and d2 = 0.5, so point 1 goes from (2,0) to (3,0) and the origin keeps
    // its place.
    const double p02[3] = {o[0] - pt2[0], o[1] - pt2[1], o[2] - pt2[2]};
    const double p32[3] = {pt3[0] - pt2[0], pt3[1] - pt2[1], pt3[2] - pt2[2]};
    const double d1 = shareAlong(v, p02);
    const double d2 = shareAlong(v, p32);
    double point1[3];
    double origin[3];
    const double base[3] = {pt2[0], pt2[1], pt2[2]};
    for (int i = 0; i < 3; ++i)
    {
        origin[i] = base[i] + (1.0 + d1) * p02[i];
        point1[i] = base[i] + (1.0 + d1) * p02[i] + (1.0 + d2) * p32[i];
    }
    PlaneSource->SetOrigin(origin);
    PlaneSource->SetPoint1(point1);
    PlaneSource->Update();
    PositionHandles();
}

void CmmPlaneControl::MovePoint2(double* p1, double* p2)
{
    const double* o = PlaneSource->GetOrigin();
    const double* pt1 = PlaneSource->GetPoint1();
    const double* pt2 = PlaneSource->GetPoint2();
    const double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    if (vtkMath::Norm(v) == 0.0)
        return;
    // Point 1 stays.
    double pt3[3];
    farCorner(o, pt1, pt2, pt3);
    // The mirror case of MovePoint1, with edges measured from point 1. In the same rectangle a
    // motion of (0,1) gives d1 = 1 and d2 = 0, so point 2 goes from (0,1) to (0,2) while the
    // origin stays.
    const double p31[3] = {pt3[0] - pt1[0], pt3[1] - pt1[1], pt3[2] - pt1[2]};
    const double p01[3] = {o[0] - pt1[0], o[1] - pt1[1], o[2] - pt1[2]};
    const double d1 = shareAlong(v, p31);
    const double d2 = shareAlong(v, p01);
    double point2[3];
    double origin[3];
    const double base[3] = {pt1[0], pt1[1], pt1[2]};
    for (int i = 0; i < 3; ++i)
    {
        point2[i] = base[i] + (1.0 + d1) * p31[i] + (1.0 + d2) * p01[i];
        origin[i] = base[i] + (1.0 + d2) * p01[i];
    }
    PlaneSource->SetOrigin(origin);
    PlaneSource->SetPoint2(point2);
    PlaneSource->Update();
    PositionHandles();
}

void CmmPlaneControl::MovePoint3(double* p1, double* p2)
{
    const double* o = PlaneSource->GetOrigin();
    const double* pt1 = PlaneSource->GetPoint1();
    const double* pt2 = PlaneSource->GetPoint2();
    const double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    if (vtkMath::Norm(v) == 0.0)
        return;
    // The origin stays.
    const double p10[3] = {pt1[0] - o[0], pt1[1] - o[1], pt1[2] - o[2]};
    const double p20[3] = {pt2[0] - o[0], pt2[1] - o[1], pt2[2] - o[2]};
    const double d1 = shareAlong(v, p10);
    const double d2 = shareAlong(v, p20);
    double point1[3];
    double point2[3];
    for (int i = 0; i < 3; ++i)
    {
        point1[i] = o[i] + (1.0 + d1) * p10[i];
        point2[i] = o[i] + (1.0 + d2) * p20[i];
    }
    PlaneSource->SetPoint1(point1);
    PlaneSource->SetPoint2(point2);
    PlaneSource->Update();
    PositionHandles();
}

// Turns the plane about its centre as if the pointer rolled it, with vpn as the direction towards
// the viewer.
void CmmPlaneControl::Rotate(int X, int Y, double* p1, double* p2, double* vpn)
{
    double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    double axis[3];
    // The axis is at right angles to both the view direction and the drag. It is zero when the
    // pointer did not move, and then there is nothing to rotate about.
    vtkMath::Cross(vpn, v, axis);
    if (vtkMath::Normalize(axis) == 0.0)
        return;
    const int* size = CurrentRenderer->GetSize();
    const double dx = X - Interactor->GetLastEventPosition()[0];
    const double dy = Y - Interactor->GetLastEventPosition()[1];
    // The angle is the pointer's path in pixels as a share of the viewport's diagonal, times 360.
    // In a viewport of 800 by 600, a step of 100 pixels turns the plane by 36 degrees.
    const double theta = 360.0 * std::sqrt((dx * dx + dy * dy) / (static_cast<double>(size[0]) * size[0] +
                                                                  static_cast<double>(size[1]) * size[1]));
    double center[3];
    PlaneSource->GetCenter(center);
    // The member transform is reused, so it has to be reset. VTK premultiplies by default: the
    // last call acts on a point first, which moves the centre to zero, rotates and then moves
    // back.
    Transform->Identity();
    Transform->Translate(center[0], center[1], center[2]);
    Transform->RotateWXYZ(theta, axis);
    Transform->Translate(-center[0], -center[1], -center[2]);
    double origin[3];
    double point1[3];
    double point2[3];
    Transform->TransformPoint(PlaneSource->GetOrigin(), origin);
    Transform->TransformPoint(PlaneSource->GetPoint1(), point1);
    Transform->TransformPoint(PlaneSource->GetPoint2(), point2);
    PlaneSource->SetOrigin(origin);
    PlaneSource->SetPoint1(point1);
    PlaneSource->SetPoint2(point2);
    PlaneSource->Update();
    PositionHandles();
}

// Turns the plane within itself, about the normal through its centre, so position and normal are
// kept.
void CmmPlaneControl::Spin(double* p1, double* p2)
{
    const double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    double axis[3];
    PlaneSource->GetNormal(axis);
    vtkMath::Normalize(axis);
    double center[3];
    PlaneSource->GetCenter(center);
    // The turn of the pointer about the centre, seen along the normal.
    double radius[3] = {p2[0] - center[0], p2[1] - center[1], p2[2] - center[2]};
    // Normalize returns the length it had, which is the pointer's distance from the centre. At the
    // centre itself no turning direction exists.
    const double distance = vtkMath::Normalize(radius);
    if (distance == 0.0)
        return;
    double direction[3];
    // The cross product is the direction of a positive turn at the pointer, so the sign of the dot
    // product below tells which way to spin.
    vtkMath::Cross(axis, radius, direction);
    // Path along the circle divided by its radius is the angle in radians. At a distance of 2, a
    // tangential motion of 0.1 gives 0.05 radians, about 2.9 degrees.
    const double theta = vtkMath::DegreesFromRadians(vtkMath::Dot(v, direction) / distance);
    Transform->Identity();
    Transform->Translate(center[0], center[1], center[2]);
    Transform->RotateWXYZ(theta, axis);
    Transform->Translate(-center[0], -center[1], -center[2]);
    double origin[3];
    double point1[3];
    double point2[3];
    Transform->TransformPoint(PlaneSource->GetOrigin(), origin);
    Transform->TransformPoint(PlaneSource->GetPoint1(), point1);
    Transform->TransformPoint(PlaneSource->GetPoint2(), point2);
    PlaneSource->SetOrigin(origin);
    PlaneSource->SetPoint1(point1);
    PlaneSource->SetPoint2(point2);
    PlaneSource->Update();
    PositionHandles();
}

// Adds the same motion to the three corners, so shape and orientation are kept.
void CmmPlaneControl::Translate(double* p1, double* p2)
{
    const double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double* o = PlaneSource->GetOrigin();
    const double* pt1 = PlaneSource->GetPoint1();
    const double* pt2 = PlaneSource->GetPoint2();
    double origin[3];
    double point1[3];
    double point2[3];
    for (int i = 0; i < 3; ++i)
    {
        origin[i] = o[i] + v[i];
        point1[i] = pt1[i] + v[i];
        point2[i] = pt2[i] + v[i];
    }
    PlaneSource->SetOrigin(origin);
    PlaneSource->SetPoint1(point1);
    PlaneSource->SetPoint2(point2);
    PlaneSource->Update();
    PositionHandles();
}

void CmmPlaneControl::Scale(double* p1, double* p2, int, int Y)
{
    const double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double* o = PlaneSource->GetOrigin();
    const double* pt1 = PlaneSource->GetPoint1();
    const double* pt2 = PlaneSource->GetPoint2();
    double center[3];
    // The midpoint of the diagonal is the centre of the parallelogram and stays fixed while the
    // corners move along their lines to it.
    for (int i = 0; i < 3; ++i)
        center[i] = 0.5 * (pt1[i] + pt2[i]);
    const double diagonal = std::sqrt(vtkMath::Distance2BetweenPoints(pt1, pt2));
    double factor = diagonal > 0.0 ? vtkMath::Norm(v) / diagonal : 0.0;
    // The length of the motion sets how much, the pointer's vertical direction sets which way.
    // With a diagonal of 4 and a motion of 1, dragging up scales by 1.25 and anything else by
    // 0.75. A purely horizontal motion therefore shrinks the plane.
    factor = Y > Interactor->GetLastEventPosition()[1] ? 1.0 + factor : 1.0 - factor;
    double origin[3];
    double point1[3];
    double point2[3];
    for (int i = 0; i < 3; ++i)
    {
        origin[i] = factor * (o[i] - center[i]) + center[i];
        point1[i] = factor * (pt1[i] - center[i]) + center[i];
        point2[i] = factor * (pt2[i] - center[i]) + center[i];
    }
    PlaneSource->SetOrigin(origin);
    PlaneSource->SetPoint1(point1);
    PlaneSource->SetPoint2(point2);
    PlaneSource->Update();
    PositionHandles();
}

void CmmPlaneControl::Push(double* p1, double* p2)
{
    const double v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    // The dot product keeps just the part of the motion along the normal, with its sign. With
    // Normal (0,0,1), a motion of (0.2,0,0.3) shifts the plane by 0.3. Normal has to be current
    // and of unit length, which PositionHandles sees to after each edit.
    PlaneSource->Push(vtkMath::Dot(v, Normal));
    PlaneSource->Update();
    PositionHandles();
}
