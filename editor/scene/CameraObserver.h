#pragma once
// Forwards the active camera's modified events to its scene manager and its camera watch.

#include <vtkCommand.h>

namespace brandel
{

class SceneManager;

class CameraObserver : public vtkCommand
{
public:
    static CameraObserver* New();
    vtkTypeMacro(CameraObserver, vtkCommand);

    // The scene manager's onCameraEvent, then its camera watchers, with the same arguments.
    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    void setSceneManager(SceneManager* sceneManager) { m_sceneManager = sceneManager; }

protected:
    CameraObserver() = default;
    ~CameraObserver() override = default;

private:
    SceneManager* m_sceneManager = nullptr;
};

} // namespace brandel
