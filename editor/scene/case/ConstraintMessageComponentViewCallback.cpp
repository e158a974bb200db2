/*
 * Forwards camera modifications to the message view, which then places its label again.
 */
#include "editor/scene/case/ConstraintMessageComponentViewCallback.h"

#include "editor/scene/case/ConstraintMessageComponentView.h"

namespace brandel
{

ConstraintMessageComponentViewCallback* ConstraintMessageComponentViewCallback::New()
{
    return new ConstraintMessageComponentViewCallback;
}

void ConstraintMessageComponentViewCallback::Execute(vtkObject*, unsigned long eventId, void*)
{
    // Other events, and events arriving before setView, are ignored.
    if (eventId == vtkCommand::ModifiedEvent && m_view)
        m_view->reposition();
}

} // namespace brandel
