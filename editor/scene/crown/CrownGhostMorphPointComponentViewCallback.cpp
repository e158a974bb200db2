/*
 * Translates VTK event ids into calls on the ghost view. The wheel's two events share one handler
 * and differ by its flag, and without a view each event is ignored.
 */
#include "editor/scene/crown/CrownGhostMorphPointComponentViewCallback.h"

#include "editor/scene/crown/CrownGhostMorphPointComponentView.h"

namespace brandel
{

CrownGhostMorphPointComponentViewCallback* CrownGhostMorphPointComponentViewCallback::New()
{
    return new CrownGhostMorphPointComponentViewCallback;
}

void CrownGhostMorphPointComponentViewCallback::Execute(vtkObject*, unsigned long eventId, void*)
{
    if (!m_view)
        return;
    switch (eventId)
    {
    case vtkCommand::MouseMoveEvent:
        m_view->onMouseMove();
        break;
    case vtkCommand::LeftButtonPressEvent:
        // Aborting keeps the press from observers of lower priority, so the camera does not rotate
        // while a point is placed or a stroke begins.
        if (m_view->onLeftPress())
            SetAbortFlag(1);
        break;
    case vtkCommand::LeftButtonReleaseEvent:
        m_view->onLeftRelease();
        break;
    case vtkCommand::MouseWheelForwardEvent:
        m_view->onWheel(true);
        break;
    case vtkCommand::MouseWheelBackwardEvent:
        m_view->onWheel(false);
        break;
    default:
        break;
    }
}

} // namespace brandel
