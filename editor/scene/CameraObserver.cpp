#include "editor/scene/CameraObserver.h"

#include "services/Pending.h"

namespace brandel
{

CameraObserver* CameraObserver::New()
{
    return new CameraObserver;
}

void CameraObserver::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

} // namespace brandel
