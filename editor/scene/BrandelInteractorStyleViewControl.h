/*
 * Declares a trackball style whose camera motion is off until setCameraInteraction turns it on,
 * while picking for highlight and clicks goes on either way.
 */
#pragma once
// The view-control view's interaction: arrows set predefined views, abutment views announce a
// selection; the wheel does nothing.

#include <vtkInteractorStyleTrackballCamera.h>

namespace brandel
{

class ActorComponentView;
class SceneManager;

class BrandelInteractorStyleViewControl : public vtkInteractorStyleTrackballCamera
{
public:
    static BrandelInteractorStyleViewControl* New(SceneManager* sceneManager);
    // The abstract form of the macro is needed because New takes an argument and the plain form
    // would generate a call to New().
    vtkAbstractTypeMacro(BrandelInteractorStyleViewControl, vtkInteractorStyleTrackballCamera);

    void OnMouseMove() override;
    void OnLeftButtonDown() override;
    void OnMouseWheelForward() override {}
    void OnMouseWheelBackward() override {}

    bool isCameraInteraction() const { return m_cameraInteraction; }
    void setCameraInteraction(bool on) { m_cameraInteraction = on; }

protected:
    explicit BrandelInteractorStyleViewControl(SceneManager* sceneManager);
    ~BrandelInteractorStyleViewControl() override;

private:
    SceneManager* m_sceneManager;
    bool m_cameraInteraction = false;
    // Null while no view is highlighted.
    ActorComponentView* m_hoveredView = nullptr;
};

} // namespace brandel
