/*
 * Calls the view's update for each Modified event of the camera it observes and ignores everything
 * else, including events before setView.
 */
#include "editor/scene/abutment/ImplantCylinderViewCallback.h"

#include "editor/scene/abutment/ImplantCylinderView.h"

namespace brandel
{

ImplantCylinderViewCallback* ImplantCylinderViewCallback::New()
{
    return new ImplantCylinderViewCallback;
}

void ImplantCylinderViewCallback::Execute(vtkObject*, unsigned long eventId, void*)
{
    if (eventId == vtkCommand::ModifiedEvent && m_view)
        m_view->update();
}

} // namespace brandel
