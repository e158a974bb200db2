#include "editor/scene/abutment/ImplantToolComponentViewCallback.h"

#include "services/Pending.h"

namespace brandel
{

ImplantToolComponentViewCallback* ImplantToolComponentViewCallback::New()
{
    return new ImplantToolComponentViewCallback;
}

void ImplantToolComponentViewCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

} // namespace brandel
