/*
 * Turns the camera's Modified event into a call to the view's update; other events, or an unset
 * view, do nothing.
 */
#include "editor/scene/abutment/ImplantConnectorCompViewCallback.h"

#include "editor/scene/abutment/ImplantConnectorCompView.h"

namespace brandel
{

ImplantConnectorCompViewCallback* ImplantConnectorCompViewCallback::New()
{
    return new ImplantConnectorCompViewCallback;
}

void ImplantConnectorCompViewCallback::Execute(vtkObject*, unsigned long eventId, void*)
{
    if (eventId == vtkCommand::ModifiedEvent && m_view)
        m_view->update();
}

} // namespace brandel
