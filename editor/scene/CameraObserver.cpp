/*
 * Passes each observed event to the scene manager first and to its camera watchers second; until a
 * scene manager is set, events are ignored.
 */
#include "editor/scene/CameraObserver.h"

#include "editor/scene/SceneManager.h"

namespace brandel
{

CameraObserver* CameraObserver::New()
{
    return new CameraObserver;
}

void CameraObserver::Execute(vtkObject* caller, unsigned long eventId, void* callData)
{
    if (!m_sceneManager)
        return;
    m_sceneManager->onCameraEvent(caller, eventId, callData);
    m_sceneManager->runCameraWatchers(caller, eventId, callData);
}

} // namespace brandel
