#include "editor/3DWidgets/measure/CmmPlaneControl.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(CmmPlaneControl);

CmmPlaneControl::CmmPlaneControl()
{
    KTV_PENDING();
}

CmmPlaneControl::~CmmPlaneControl()
{
    KTV_PENDING();
}

void CmmPlaneControl::PlaceWidget(double*)
{
    KTV_PENDING();
}

void CmmPlaneControl::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetEnabled(int)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetResolution(int)
{
    KTV_PENDING();
}

int CmmPlaneControl::GetResolution()
{
    return KTV_PENDING();
}

void CmmPlaneControl::SetOrigin(double, double, double)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetOrigin(double*)
{
    KTV_PENDING();
}

double* CmmPlaneControl::GetOrigin()
{
    return KTV_PENDING();
}

void CmmPlaneControl::GetOrigin(double*)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetPoint1(double, double, double)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetPoint1(double*)
{
    KTV_PENDING();
}

double* CmmPlaneControl::GetPoint1()
{
    return KTV_PENDING();
}

void CmmPlaneControl::GetPoint1(double*)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetPoint2(double, double, double)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetPoint2(double*)
{
    KTV_PENDING();
}

double* CmmPlaneControl::GetPoint2()
{
    return KTV_PENDING();
}

void CmmPlaneControl::GetPoint2(double*)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetCenter(double, double, double)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetCenter(double*)
{
    KTV_PENDING();
}

double* CmmPlaneControl::GetCenter()
{
    return KTV_PENDING();
}

void CmmPlaneControl::GetCenter(double*)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetNormal(double, double, double)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetNormal(double*)
{
    KTV_PENDING();
}

double* CmmPlaneControl::GetNormal()
{
    return KTV_PENDING();
}

void CmmPlaneControl::GetNormal(double*)
{
    KTV_PENDING();
}

void CmmPlaneControl::SetRepresentation(int)
{
    KTV_PENDING();
}

int CmmPlaneControl::GetRepresentation()
{
    return KTV_PENDING();
}

void CmmPlaneControl::SetNormalToXAxis(vtkTypeBool)
{
    KTV_PENDING();
}

vtkTypeBool CmmPlaneControl::GetNormalToXAxis()
{
    return KTV_PENDING();
}

void CmmPlaneControl::SetNormalToYAxis(vtkTypeBool)
{
    KTV_PENDING();
}

vtkTypeBool CmmPlaneControl::GetNormalToYAxis()
{
    return KTV_PENDING();
}

void CmmPlaneControl::SetNormalToZAxis(vtkTypeBool)
{
    KTV_PENDING();
}

vtkTypeBool CmmPlaneControl::GetNormalToZAxis()
{
    return KTV_PENDING();
}

void CmmPlaneControl::GetPolyData(vtkPolyData*)
{
    KTV_PENDING();
}

void CmmPlaneControl::GetPlane(vtkPlane*)
{
    KTV_PENDING();
}

vtkPolyDataAlgorithm* CmmPlaneControl::GetPolyDataAlgorithm()
{
    return KTV_PENDING();
}

void CmmPlaneControl::UpdatePlacement()
{
    KTV_PENDING();
}

void CmmPlaneControl::SizeHandles()
{
    KTV_PENDING();
}

vtkProperty* CmmPlaneControl::GetHandleProperty()
{
    return KTV_PENDING();
}

vtkProperty* CmmPlaneControl::GetSelectedHandleProperty()
{
    return KTV_PENDING();
}

void CmmPlaneControl::SetPlaneProperty(vtkProperty*)
{
    KTV_PENDING();
}

vtkProperty* CmmPlaneControl::GetPlaneProperty()
{
    return KTV_PENDING();
}

vtkProperty* CmmPlaneControl::GetSelectedPlaneProperty()
{
    return KTV_PENDING();
}

void CmmPlaneControl::SetHandleSizeFactor(double)
{
    KTV_PENDING();
}

double CmmPlaneControl::GetHandleSizeFactor()
{
    return KTV_PENDING();
}

void CmmPlaneControl::SetKeyToggle(bool)
{
    KTV_PENDING();
}

bool CmmPlaneControl::GetKeyToggle()
{
    return KTV_PENDING();
}

void CmmPlaneControl::SetKeyToggleValue(char)
{
    KTV_PENDING();
}

char CmmPlaneControl::GetKeyToggleValue()
{
    return KTV_PENDING();
}

void CmmPlaneControl::ProcessEvents(vtkObject*, unsigned long, void*, void*)
{
    KTV_PENDING();
}

void CmmPlaneControl::OnLeftButtonDown()
{
    KTV_PENDING();
}

void CmmPlaneControl::OnLeftButtonUp()
{
    KTV_PENDING();
}

void CmmPlaneControl::OnMiddleButtonDown()
{
    KTV_PENDING();
}

void CmmPlaneControl::OnMiddleButtonUp()
{
    KTV_PENDING();
}

void CmmPlaneControl::OnRightButtonDown()
{
    KTV_PENDING();
}

void CmmPlaneControl::OnRightButtonUp()
{
    KTV_PENDING();
}

void CmmPlaneControl::OnMouseMove()
{
    KTV_PENDING();
}

void CmmPlaneControl::OnChar()
{
    KTV_PENDING();
}
