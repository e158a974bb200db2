/*
 * Turns modified events into updates of the view it was given; other events, and events arriving
 * before a view is set, do nothing.
 */
#include "editor/scene/abutment/ImplantToolComponentViewCallback.h"

#include "editor/scene/abutment/ImplantToolComponentView.h"

namespace brandel
{

ImplantToolComponentViewCallback* ImplantToolComponentViewCallback::New()
{
    return new ImplantToolComponentViewCallback;
}

void ImplantToolComponentViewCallback::Execute(vtkObject*, unsigned long eventId, void*)
{
    if (eventId == vtkCommand::ModifiedEvent && m_view)
        m_view->update();
}

} // namespace brandel
