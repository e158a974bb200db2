#include "editor/scene/crown/CrownWarpRangeComponentViewCallback.h"

#include "services/Pending.h"

namespace brandel
{

CrownWarpRangeComponentViewCallback* CrownWarpRangeComponentViewCallback::New()
{
    return new CrownWarpRangeComponentViewCallback;
}

void CrownWarpRangeComponentViewCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

} // namespace brandel
