#include "editor/3DWidgets/measure/CmmPointHandleRep3D.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(CmmPointHandleRep3D);

CmmPointHandleRep3D::CmmPointHandleRep3D()
{
    KTV_PENDING();
}

CmmPointHandleRep3D::~CmmPointHandleRep3D()
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::SetWorldPosition(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::SetDisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::PlaceWidget(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::BuildRepresentation()
{
    KTV_PENDING();
}

int CmmPointHandleRep3D::ComputeInteractionState(int, int, int)
{
    return KTV_PENDING();
}

void CmmPointHandleRep3D::StartWidgetInteraction(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::WidgetInteraction(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::Highlight(int)
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::SetHandleSize(double)
{
    KTV_PENDING();
}

double* CmmPointHandleRep3D::GetBounds()
{
    return KTV_PENDING();
}

void CmmPointHandleRep3D::GetActors(vtkPropCollection*)
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::ReleaseGraphicsResources(vtkWindow*)
{
    KTV_PENDING();
}

int CmmPointHandleRep3D::RenderOpaqueGeometry(vtkViewport*)
{
    return KTV_PENDING();
}

int CmmPointHandleRep3D::RenderTranslucentPolygonalGeometry(vtkViewport*)
{
    return KTV_PENDING();
}

vtkTypeBool CmmPointHandleRep3D::HasTranslucentPolygonalGeometry()
{
    return KTV_PENDING();
}

void CmmPointHandleRep3D::ShallowCopy(vtkProp*)
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::SetTranslationMode(vtkTypeBool)
{
    KTV_PENDING();
}

vtkTypeBool CmmPointHandleRep3D::GetTranslationMode()
{
    return KTV_PENDING();
}

void CmmPointHandleRep3D::TranslationModeOn()
{
    KTV_PENDING();
}

void CmmPointHandleRep3D::TranslationModeOff()
{
    KTV_PENDING();
}

vtkProperty* CmmPointHandleRep3D::GetProperty()
{
    return KTV_PENDING();
}

vtkProperty* CmmPointHandleRep3D::GetSelectedProperty()
{
    return KTV_PENDING();
}

void CmmPointHandleRep3D::SetHotSpotSize(double)
{
    KTV_PENDING();
}

double CmmPointHandleRep3D::GetHotSpotSizeMinValue()
{
    return KTV_PENDING();
}

double CmmPointHandleRep3D::GetHotSpotSizeMaxValue()
{
    return KTV_PENDING();
}

double CmmPointHandleRep3D::GetHotSpotSize()
{
    return KTV_PENDING();
}
