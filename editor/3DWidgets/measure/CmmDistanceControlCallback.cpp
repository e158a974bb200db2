#include "editor/3DWidgets/measure/CmmDistanceControlCallback.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(CmmDistanceControlCallback);

void CmmDistanceControlCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}
