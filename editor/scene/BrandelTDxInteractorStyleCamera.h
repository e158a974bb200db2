#pragma once
// The 3D-mouse camera style of the scene's interactor styles; the hover picks of the handles pause
// while it moves the camera.

#include <vtkTDxInteractorStyleCamera.h>

namespace brandel
{

// No 3D-mouse driver exists on this platform: no motion event arrives and the style never moves.
class BrandelTDxInteractorStyleCamera : public vtkTDxInteractorStyleCamera
{
public:
    static BrandelTDxInteractorStyleCamera* New();
    vtkTypeMacro(BrandelTDxInteractorStyleCamera, vtkTDxInteractorStyleCamera);

    // Whether a 3D-mouse motion is moving the camera.
    bool isMoving() const { return m_moving; }
    void OnMotionEvent(vtkTDxMotionEventInfo* motionInfo) override;

protected:
    BrandelTDxInteractorStyleCamera() = default;
    ~BrandelTDxInteractorStyleCamera() override = default;

private:
    bool m_moving = false;
};

} // namespace brandel
