#include "editor/3DWidgets/measure/CmmDistanceRepresentation.h"

#include "services/Pending.h"

CmmDistanceRepresentation::CmmDistanceRepresentation()
{
    KTV_PENDING();
}

CmmDistanceRepresentation::~CmmDistanceRepresentation()
{
    KTV_PENDING();
}

void CmmDistanceRepresentation::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

CmmPointHandleRepresentation* CmmDistanceRepresentation::GetPoint1Representation()
{
    return KTV_PENDING();
}

CmmPointHandleRepresentation* CmmDistanceRepresentation::GetPoint2Representation()
{
    return KTV_PENDING();
}

CmmPointHandleRepresentation* CmmDistanceRepresentation::GetHandleRepresentation()
{
    return KTV_PENDING();
}

void CmmDistanceRepresentation::SetTolerance(int)
{
    KTV_PENDING();
}

int CmmDistanceRepresentation::GetToleranceMinValue()
{
    return KTV_PENDING();
}

int CmmDistanceRepresentation::GetToleranceMaxValue()
{
    return KTV_PENDING();
}

int CmmDistanceRepresentation::GetTolerance()
{
    return KTV_PENDING();
}

void CmmDistanceRepresentation::SetLabelFormat(const char*)
{
    KTV_PENDING();
}

char* CmmDistanceRepresentation::GetLabelFormat()
{
    return KTV_PENDING();
}

double CmmDistanceRepresentation::GetDistance()
{
    return KTV_PENDING();
}

void CmmDistanceRepresentation::SetHandleShape(int)
{
    KTV_PENDING();
}

int CmmDistanceRepresentation::GetHandleShape()
{
    return KTV_PENDING();
}

void CmmDistanceRepresentation::SetLineColor(double*)
{
    KTV_PENDING();
}

void CmmDistanceRepresentation::SetLineColor(double, double, double)
{
    KTV_PENDING();
}

void CmmDistanceRepresentation::GetLineColor(double*)
{
    KTV_PENDING();
}

void CmmDistanceRepresentation::GetLineColor(double&, double&, double&)
{
    KTV_PENDING();
}

double* CmmDistanceRepresentation::GetLineColor()
{
    return KTV_PENDING();
}

void CmmDistanceRepresentation::SetLabelColor(double*)
{
    KTV_PENDING();
}

void CmmDistanceRepresentation::SetLabelColor(double, double, double)
{
    KTV_PENDING();
}

void CmmDistanceRepresentation::GetLabelColor(double*)
{
    KTV_PENDING();
}

void CmmDistanceRepresentation::GetLabelColor(double&, double&, double&)
{
    KTV_PENDING();
}

double* CmmDistanceRepresentation::GetLabelColor()
{
    return KTV_PENDING();
}

void CmmDistanceRepresentation::BuildRepresentation()
{
    KTV_PENDING();
}

int CmmDistanceRepresentation::ComputeInteractionState(int, int, int)
{
    return KTV_PENDING();
}

void CmmDistanceRepresentation::StartWidgetInteraction(double*)
{
    KTV_PENDING();
}

void CmmDistanceRepresentation::WidgetInteraction(double*)
{
    KTV_PENDING();
}

void CmmDistanceRepresentation::InstantiateHandleRepresentation()
{
    KTV_PENDING();
}
