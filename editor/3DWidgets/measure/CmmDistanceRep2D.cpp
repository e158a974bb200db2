#include "editor/3DWidgets/measure/CmmDistanceRep2D.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(CmmDistanceRep2D);

CmmDistanceRep2D::CmmDistanceRep2D()
{
    KTV_PENDING();
}

CmmDistanceRep2D::~CmmDistanceRep2D()
{
    KTV_PENDING();
}

void CmmDistanceRep2D::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

int CmmDistanceRep2D::RenderOpaqueGeometry(vtkViewport*)
{
    return KTV_PENDING();
}

int CmmDistanceRep2D::RenderOverlay(vtkViewport*)
{
    return KTV_PENDING();
}

void CmmDistanceRep2D::ReleaseGraphicsResources(vtkWindow*)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::BuildRepresentation()
{
    KTV_PENDING();
}

double* CmmDistanceRep2D::GetPoint1WorldPosition()
{
    return KTV_PENDING();
}

void CmmDistanceRep2D::GetPoint1WorldPosition(double*)
{
    KTV_PENDING();
}

double* CmmDistanceRep2D::GetPoint2WorldPosition()
{
    return KTV_PENDING();
}

void CmmDistanceRep2D::GetPoint2WorldPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::SetPoint1DisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::SetPoint2DisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::GetPoint1DisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::GetPoint2DisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::SetPoint1WorldPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::SetPoint2WorldPosition(double*)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::SetHandleShape(int)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::SetLineColor(double, double, double)
{
    KTV_PENDING();
}

void CmmDistanceRep2D::SetLabelColor(double, double, double)
{
    KTV_PENDING();
}
