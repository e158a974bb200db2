/*
 * Routes the start, move and end of a handle's interaction to the matching method of the distance
 * control, along with the number of the end, so that one class serves both handles.
 */
#include "editor/3DWidgets/measure/CmmDistanceControlCallback.h"

#include "editor/3DWidgets/measure/CmmDistanceControl.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(CmmDistanceControlCallback);

void CmmDistanceControlCallback::Execute(vtkObject*, unsigned long eventId, void*)
{
    // Null until the owning control fills it in after New.
    if (!DistanceWidget)
        return;
    switch (eventId)
    {
    case vtkCommand::StartInteractionEvent:
        DistanceWidget->StartDistanceInteraction(HandleNumber);
        break;
    case vtkCommand::InteractionEvent:
        DistanceWidget->DistanceInteraction(HandleNumber);
        break;
    case vtkCommand::EndInteractionEvent:
        DistanceWidget->EndDistanceInteraction(HandleNumber);
        break;
    default:
        break;
    }
}
