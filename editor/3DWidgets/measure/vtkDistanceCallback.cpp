#include "editor/3DWidgets/measure/vtkDistanceCallback.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

namespace brandel
{

vtkStandardNewMacro(vtkDistanceCallback);

void vtkDistanceCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

} // namespace brandel
