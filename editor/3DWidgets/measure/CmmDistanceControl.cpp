#include "editor/3DWidgets/measure/CmmDistanceControl.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(CmmDistanceControl);

CmmDistanceControl::CmmDistanceControl()
{
    KTV_PENDING();
}

CmmDistanceControl::~CmmDistanceControl()
{
    KTV_PENDING();
}

void CmmDistanceControl::PrintSelf(ostream&, vtkIndent)
{
    KTV_PENDING();
}

void CmmDistanceControl::SetEnabled(int)
{
    KTV_PENDING();
}

void CmmDistanceControl::SetProcessEvents(vtkTypeBool)
{
    KTV_PENDING();
}

void CmmDistanceControl::CreateDefaultRepresentation()
{
    KTV_PENDING();
}

void CmmDistanceControl::SetUse3D(int)
{
    KTV_PENDING();
}

int CmmDistanceControl::GetUse3D()
{
    return KTV_PENDING();
}

void CmmDistanceControl::SetHandleConstraint(int)
{
    KTV_PENDING();
}

int CmmDistanceControl::GetHandleConstraint()
{
    return KTV_PENDING();
}

void CmmDistanceControl::AddPointAction(vtkAbstractWidget*)
{
    KTV_PENDING();
}

void CmmDistanceControl::MoveAction(vtkAbstractWidget*)
{
    KTV_PENDING();
}

void CmmDistanceControl::EndSelectAction(vtkAbstractWidget*)
{
    KTV_PENDING();
}

void CmmDistanceControl::StartDistanceInteraction(int)
{
    KTV_PENDING();
}

void CmmDistanceControl::DistanceInteraction(int)
{
    KTV_PENDING();
}

void CmmDistanceControl::EndDistanceInteraction(int)
{
    KTV_PENDING();
}
