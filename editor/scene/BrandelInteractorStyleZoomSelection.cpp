/*
 * Lets the base class handle the release before the event goes out, so listeners run after any
 * zoom is done; without a current bus only the zoom happens.
 */
#include "editor/scene/BrandelInteractorStyleZoomSelection.h"

#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"

#include <vtkObjectFactory.h>

namespace brandel
{

vtkStandardNewMacro(BrandelInteractorStyleZoomSelection);

void BrandelInteractorStyleZoomSelection::OnLeftButtonUp()
{
    vtkInteractorStyleRubberBandZoom::OnLeftButtonUp();
    if (CommandManager* bus = CommandManager::current())
    {
        NotifyEventCommand event("EndInteractionZoomSelection");
        bus->broadcast(event);
    }
}

} // namespace brandel
