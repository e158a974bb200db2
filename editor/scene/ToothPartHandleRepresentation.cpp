#include "editor/scene/ToothPartHandleRepresentation.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(ToothPartHandleRepresentation);

int ToothPartHandleRepresentation::ComputeInteractionState(int, int, int)
{
    return KTV_PENDING();
}

void ToothPartHandleRepresentation::Highlight(int)
{
    KTV_PENDING();
}
