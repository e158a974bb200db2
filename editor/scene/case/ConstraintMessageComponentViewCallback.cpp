#include "editor/scene/case/ConstraintMessageComponentViewCallback.h"

#include "services/Pending.h"

namespace brandel
{

ConstraintMessageComponentViewCallback* ConstraintMessageComponentViewCallback::New()
{
    return new ConstraintMessageComponentViewCallback;
}

void ConstraintMessageComponentViewCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

} // namespace brandel
