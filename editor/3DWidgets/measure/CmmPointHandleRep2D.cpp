#include "editor/3DWidgets/measure/CmmPointHandleRep2D.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(CmmPointHandleRep2D);

CmmPointHandleRep2D::CmmPointHandleRep2D()
{
    KTV_PENDING();
}

CmmPointHandleRep2D::~CmmPointHandleRep2D()
{
    KTV_PENDING();
}

void CmmPointHandleRep2D::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

void CmmPointHandleRep2D::SetDisplayPosition(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRep2D::BuildRepresentation()
{
    KTV_PENDING();
}

int CmmPointHandleRep2D::ComputeInteractionState(int, int, int)
{
    return KTV_PENDING();
}

void CmmPointHandleRep2D::StartWidgetInteraction(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRep2D::WidgetInteraction(double*)
{
    KTV_PENDING();
}

void CmmPointHandleRep2D::Highlight(int)
{
    KTV_PENDING();
}

void CmmPointHandleRep2D::ShallowCopy(vtkProp*)
{
    KTV_PENDING();
}

void CmmPointHandleRep2D::DeepCopy(vtkProp*)
{
    KTV_PENDING();
}

void CmmPointHandleRep2D::GetActors2D(vtkPropCollection*)
{
    KTV_PENDING();
}

void CmmPointHandleRep2D::ReleaseGraphicsResources(vtkWindow*)
{
    KTV_PENDING();
}

int CmmPointHandleRep2D::RenderOverlay(vtkViewport*)
{
    return KTV_PENDING();
}

double* CmmPointHandleRep2D::GetBounds()
{
    return KTV_PENDING();
}

vtkProperty2D* CmmPointHandleRep2D::GetProperty()
{
    return KTV_PENDING();
}

vtkProperty2D* CmmPointHandleRep2D::GetSelectedProperty()
{
    return KTV_PENDING();
}

void CmmPointHandleRep2D::SetCursorShapeType(int)
{
    KTV_PENDING();
}
