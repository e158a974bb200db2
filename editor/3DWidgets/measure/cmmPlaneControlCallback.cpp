#include "editor/3DWidgets/measure/cmmPlaneControlCallback.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

namespace brandel
{

vtkStandardNewMacro(cmmPlaneControlCallback);

cmmPlaneControlCallback::cmmPlaneControlCallback()
{
    KTV_PENDING();
}

cmmPlaneControlCallback::~cmmPlaneControlCallback()
{
    KTV_PENDING();
}

void cmmPlaneControlCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

void cmmPlaneControlCallback::applyPlane()
{
    KTV_PENDING();
}

} // namespace brandel
