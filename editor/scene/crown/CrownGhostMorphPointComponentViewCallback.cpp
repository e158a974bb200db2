#include "editor/scene/crown/CrownGhostMorphPointComponentViewCallback.h"

#include "services/Pending.h"

namespace brandel
{

CrownGhostMorphPointComponentViewCallback* CrownGhostMorphPointComponentViewCallback::New()
{
    return new CrownGhostMorphPointComponentViewCallback;
}

void CrownGhostMorphPointComponentViewCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

} // namespace brandel
