#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(vtkPolygonalHandleRepresentation3D1);

vtkPolygonalHandleRepresentation3D1::vtkPolygonalHandleRepresentation3D1()
{
    KTV_PENDING();
}

vtkPolygonalHandleRepresentation3D1::~vtkPolygonalHandleRepresentation3D1()
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetOffset(double*)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetOffset(double, double, double)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::GetOffset(double*)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::GetOffset(double&, double&, double&)
{
    KTV_PENDING();
}

double* vtkPolygonalHandleRepresentation3D1::GetOffset()
{
    return KTV_PENDING();
}

vtkProperty* vtkPolygonalHandleRepresentation3D1::GetProperty()
{
    return KTV_PENDING();
}

vtkProperty* vtkPolygonalHandleRepresentation3D1::GetSelectedProperty()
{
    return KTV_PENDING();
}

vtkAbstractTransform* vtkPolygonalHandleRepresentation3D1::GetTransform()
{
    return KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetLabelVisibility(vtkTypeBool)
{
    KTV_PENDING();
}

vtkTypeBool vtkPolygonalHandleRepresentation3D1::GetLabelVisibility()
{
    return KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::LabelVisibilityOn()
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::LabelVisibilityOff()
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetLabelText(const char*)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetLabelTextScale(double*)
{
    KTV_PENDING();
}

double* vtkPolygonalHandleRepresentation3D1::GetLabelTextScale()
{
    return KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetConstraintAxis(int)
{
    KTV_PENDING();
}

int vtkPolygonalHandleRepresentation3D1::GetConstraintAxis()
{
    return KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetConstraintMatrix(vtkMatrix4x4*)
{
    KTV_PENDING();
}

vtkMatrix4x4* vtkPolygonalHandleRepresentation3D1::GetConstraintMatrix()
{
    return KTV_PENDING();
}

vtkObject* vtkPolygonalHandleRepresentation3D1::GetHandleWidget()
{
    return KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetHandleWidget(vtkObject*)
{
    KTV_PENDING();
}

int vtkPolygonalHandleRepresentation3D1::GetButtonMask()
{
    return KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::GetActors(vtkPropCollection*)
{
    KTV_PENDING();
}

double* vtkPolygonalHandleRepresentation3D1::GetBounds()
{
    return KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::ShallowCopy(vtkProp*)
{
    KTV_PENDING();
}

int vtkPolygonalHandleRepresentation3D1::RenderOpaqueGeometry(vtkViewport*)
{
    return KTV_PENDING();
}

int vtkPolygonalHandleRepresentation3D1::RenderTranslucentPolygonalGeometry(vtkViewport*)
{
    return KTV_PENDING();
}

vtkTypeBool vtkPolygonalHandleRepresentation3D1::HasTranslucentPolygonalGeometry()
{
    return KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::ReleaseGraphicsResources(vtkWindow*)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::BuildRepresentation()
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::StartWidgetInteraction(double*)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::WidgetInteraction(double*)
{
    KTV_PENDING();
}

int vtkPolygonalHandleRepresentation3D1::ComputeInteractionState(int, int, int)
{
    return KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::Highlight(int)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetDisplayPosition(double*)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetWorldPosition(double*)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetHandle(vtkPolyData*)
{
    KTV_PENDING();
}

void vtkPolygonalHandleRepresentation3D1::SetHandlePicker(vtkCellPicker*)
{
    KTV_PENDING();
}
