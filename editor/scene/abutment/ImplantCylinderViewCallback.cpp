#include "editor/scene/abutment/ImplantCylinderViewCallback.h"

#include "services/Pending.h"

namespace brandel
{

ImplantCylinderViewCallback* ImplantCylinderViewCallback::New()
{
    return new ImplantCylinderViewCallback;
}

void ImplantCylinderViewCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

} // namespace brandel
