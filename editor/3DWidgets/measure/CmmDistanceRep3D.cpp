#include "editor/3DWidgets/measure/CmmDistanceRep3D.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(CmmDistanceRep3D);

CmmDistanceRep3D::CmmDistanceRep3D()
{
    KTV_PENDING();
}

CmmDistanceRep3D::~CmmDistanceRep3D()
{
    KTV_PENDING();
}

void CmmDistanceRep3D::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

int CmmDistanceRep3D::RenderOpaqueGeometry(vtkViewport*)
{
    return KTV_PENDING();
}

int CmmDistanceRep3D::RenderTranslucentPolygonalGeometry(vtkViewport*)
{
    return KTV_PENDING();
}

int CmmDistanceRep3D::RenderOverlay(vtkViewport*)
{
    return KTV_PENDING();
}

vtkTypeBool CmmDistanceRep3D::HasTranslucentPolygonalGeometry()
{
    return KTV_PENDING();
}

void CmmDistanceRep3D::ReleaseGraphicsResources(vtkWindow*)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::BuildRepresentation()
{
    KTV_PENDING();
}

double* CmmDistanceRep3D::GetPoint1WorldPosition()
{
    return KTV_PENDING();
}

void CmmDistanceRep3D::GetPoint1WorldPosition(double*)
{
    KTV_PENDING();
}

double* CmmDistanceRep3D::GetPoint2WorldPosition()
{
    return KTV_PENDING();
}

void CmmDistanceRep3D::GetPoint2WorldPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::SetPoint1DisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::SetPoint2DisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::GetPoint1DisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::GetPoint2DisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::SetPoint1WorldPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::SetPoint2WorldPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::SetLineColor(double, double, double)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::SetLabelColor(double, double, double)
{
    KTV_PENDING();
}

void CmmDistanceRep3D::SetLabelScale(double*)
{
    KTV_PENDING();
}

double* CmmDistanceRep3D::GetLabelScale()
{
    return KTV_PENDING();
}
