#include "editor/scene/abutment/ImplantConnectorCompViewCallback.h"

#include "services/Pending.h"

namespace brandel
{

ImplantConnectorCompViewCallback* ImplantConnectorCompViewCallback::New()
{
    return new ImplantConnectorCompViewCallback;
}

void ImplantConnectorCompViewCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

} // namespace brandel
