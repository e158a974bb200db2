#include "editor/scene/crown/CrownWarpRangeComponentViewCallback.h"

#include "design/lsmcrown/LSMCrown.h"
#include "editor/scene/crown/CrownWarpRangeComponentView.h"

namespace brandel
{

CrownWarpRangeComponentViewCallback* CrownWarpRangeComponentViewCallback::New()
{
    return new CrownWarpRangeComponentViewCallback;
}

void CrownWarpRangeComponentViewCallback::Execute(vtkObject*, unsigned long eventId, void*)
{
    if (eventId != vtkCommand::ModifiedEvent || !m_view)
        return;
    // A camera move deselects the morph point; the update then hides the circle.
    if (KTV::LSMCrown* model = m_view->getCrownModel())
        model->selectedMorphPoint = -1;
    m_view->update();
}

} // namespace brandel
