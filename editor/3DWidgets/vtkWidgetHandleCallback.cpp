#include "editor/3DWidgets/vtkWidgetHandleCallback.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

namespace brandel
{

vtkStandardNewMacro(vtkWidgetHandleCallback);

void vtkWidgetHandleCallback::Execute(vtkObject*, unsigned long, void*)
{
    KTV_PENDING();
}

} // namespace brandel
