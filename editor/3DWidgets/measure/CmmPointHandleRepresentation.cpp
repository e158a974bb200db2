#include "editor/3DWidgets/measure/CmmPointHandleRepresentation.h"

#include "services/Pending.h"

CmmPointHandleRepresentation::CmmPointHandleRepresentation()
{
    KTV_PENDING();
}

CmmPointHandleRepresentation::~CmmPointHandleRepresentation()
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::SetDisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::GetDisplayPosition(double*)
{
    KTV_PENDING();
}

double* CmmPointHandleRepresentation::GetDisplayPosition()
{
    return KTV_PENDING();
}

void CmmPointHandleRepresentation::SetWorldPosition(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::GetWorldPosition(double*)
{
    KTV_PENDING();
}

double* CmmPointHandleRepresentation::GetWorldPosition()
{
    return KTV_PENDING();
}

void CmmPointHandleRepresentation::SetTolerance(int)
{
    KTV_PENDING();
}

int CmmPointHandleRepresentation::GetToleranceMinValue()
{
    return KTV_PENDING();
}

int CmmPointHandleRepresentation::GetToleranceMaxValue()
{
    return KTV_PENDING();
}

int CmmPointHandleRepresentation::GetTolerance()
{
    return KTV_PENDING();
}

void CmmPointHandleRepresentation::SetActiveRepresentation(vtkTypeBool)
{
    KTV_PENDING();
}

vtkTypeBool CmmPointHandleRepresentation::GetActiveRepresentation()
{
    return KTV_PENDING();
}

void CmmPointHandleRepresentation::ActiveRepresentationOn()
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::ActiveRepresentationOff()
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::SetInteractionState(int)
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::SetConstrained(vtkTypeBool)
{
    KTV_PENDING();
}

vtkTypeBool CmmPointHandleRepresentation::GetConstrained()
{
    return KTV_PENDING();
}

void CmmPointHandleRepresentation::ConstrainedOn()
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::ConstrainedOff()
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::SetPointPlacerType(int)
{
    KTV_PENDING();
}

int CmmPointHandleRepresentation::GetPointPlacerTypeMinValue()
{
    return KTV_PENDING();
}

int CmmPointHandleRepresentation::GetPointPlacerTypeMaxValue()
{
    return KTV_PENDING();
}

int CmmPointHandleRepresentation::GetPointPlacerType()
{
    return KTV_PENDING();
}

int CmmPointHandleRepresentation::CheckConstraint(vtkRenderer*, double*)
{
    return KTV_PENDING();
}

void CmmPointHandleRepresentation::ShallowCopy(vtkProp*)
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::DeepCopy(vtkProp*)
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::SetRenderer(vtkRenderer*)
{
    KTV_PENDING();
}

void CmmPointHandleRepresentation::SetPointPlacer(vtkPointPlacer*)
{
    KTV_PENDING();
}

vtkPointPlacer* CmmPointHandleRepresentation::GetPointPlacer()
{
    return KTV_PENDING();
}

vtkMTimeType CmmPointHandleRepresentation::GetMTime()
{
    return KTV_PENDING();
}

void CmmPointHandleRepresentation::CreatePointPlacer(int, bool)
{
    KTV_PENDING();
}
