#include "editor/scene/BrandelInteractorStyleZoomSelection.h"

#include "services/Pending.h"

#include <vtkObjectFactory.h>

namespace brandel
{

vtkStandardNewMacro(BrandelInteractorStyleZoomSelection);

void BrandelInteractorStyleZoomSelection::OnLeftButtonUp()
{
    KTV_PENDING();
}

} // namespace brandel
