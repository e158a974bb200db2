#pragma once
// Runs the drag protocol of a handle widget: solver hand-off, value computation, events, fading.

#include <vtkCommand.h>

namespace brandel
{

class HandleWidget;

// Observes the widget's VTK handle widget (start, interaction, end), its representation (hover
// 776656, leave 776657) and, when tracking the camera, the active camera through the scene's camera
// watch while the handle is shown. Each drag step stops the process-wide solver, applies the
// subclass's values to the components and restarts the solver. Owned by its widget; GUI thread only.
class vtkWidgetHandleCallback : public vtkCommand
{
public:
    static vtkWidgetHandleCallback* New();
    vtkTypeMacro(vtkWidgetHandleCallback, vtkCommand);

    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    void setWidget(HandleWidget* widget) { m_widget = widget; }
    void setTrackCamera(bool trackCamera) { m_trackCamera = trackCamera; }
    void setHideAngle(double hideAngle) { m_hideAngle = hideAngle; }

protected:
    vtkWidgetHandleCallback() = default;
    ~vtkWidgetHandleCallback() override = default;

private:
    vtkWidgetHandleCallback(const vtkWidgetHandleCallback&) = delete;
    void operator=(const vtkWidgetHandleCallback&) = delete;

    void startInteraction();
    void interaction();
    void endInteraction();
    void hover(bool entering);
    void cameraModified();

    HandleWidget* m_widget = nullptr;
    // A masked step stopped the solver without restarting it: the next step or the end restarts it.
    bool m_restartOwed = false;
    bool m_trackCamera = false;
    // Degrees.
    double m_hideAngle = 0.0;
};

} // namespace brandel
