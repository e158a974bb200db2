#include "editor/3DWidgets/MorphPointVtkHandle.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

namespace brandel
{

vtkStandardNewMacro(MorphPointVtkHandle);

MorphPointVtkHandle::MorphPointVtkHandle()
{
    KTV_PENDING();
}

MorphPointVtkHandle::~MorphPointVtkHandle() = default;

void MorphPointVtkHandle::DeleteAction(vtkAbstractWidget*)
{
    KTV_PENDING();
}

} // namespace brandel
