#include "editor/3DWidgets/measure/CmmHandleControl.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(CmmHandleControl);

CmmHandleControl::CmmHandleControl()
{
    KTV_PENDING();
}

CmmHandleControl::~CmmHandleControl()
{
    KTV_PENDING();
}

void CmmHandleControl::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

void CmmHandleControl::CreateDefaultRepresentation()
{
    KTV_PENDING();
}

void CmmHandleControl::SetEnabled(int)
{
    KTV_PENDING();
}

void CmmHandleControl::SetEnableAxisConstraint(vtkTypeBool)
{
    KTV_PENDING();
}

vtkTypeBool CmmHandleControl::GetEnableAxisConstraint()
{
    return KTV_PENDING();
}

void CmmHandleControl::EnableAxisConstraintOn()
{
    KTV_PENDING();
}

void CmmHandleControl::EnableAxisConstraintOff()
{
    KTV_PENDING();
}

void CmmHandleControl::SetAllowHandleResize(vtkTypeBool)
{
    KTV_PENDING();
}

vtkTypeBool CmmHandleControl::GetAllowHandleResize()
{
    return KTV_PENDING();
}

void CmmHandleControl::AllowHandleResizeOn()
{
    KTV_PENDING();
}

void CmmHandleControl::AllowHandleResizeOff()
{
    KTV_PENDING();
}

int CmmHandleControl::GetWidgetState()
{
    return KTV_PENDING();
}

void CmmHandleControl::SetRepresentation(CmmPointHandleRepresentation*)
{
    KTV_PENDING();
}

CmmPointHandleRepresentation* CmmHandleControl::GetHandleRepresentation()
{
    return KTV_PENDING();
}

void CmmHandleControl::SetCursor(int)
{
    KTV_PENDING();
}

void CmmHandleControl::SelectAction(vtkAbstractWidget*)
{
    KTV_PENDING();
}

void CmmHandleControl::EndSelectAction(vtkAbstractWidget*)
{
    KTV_PENDING();
}

void CmmHandleControl::TranslateAction(vtkAbstractWidget*)
{
    KTV_PENDING();
}

void CmmHandleControl::ScaleAction(vtkAbstractWidget*)
{
    KTV_PENDING();
}

void CmmHandleControl::MoveAction(vtkAbstractWidget*)
{
    KTV_PENDING();
}
