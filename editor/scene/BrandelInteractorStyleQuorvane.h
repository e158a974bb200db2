#pragma once
// The main view's interaction: configurable camera bindings, single and double clicks, hover focus,
// wheel and keys, each broadcast as an editor event.

#include <QObject>
#include <QPoint>

#include <vtkInteractorStyleTrackballCamera.h>

#include <cstdint>
#include <vector>

class QTimer;

namespace brandel
{

class QuorvaneSceneManager;

// A button code: bit 0 left, bit 1 middle, bit 2 right, bit 3 Ctrl, bit 4 Shift.
class BrandelInteractorStyleQuorvane : public QObject, public vtkInteractorStyleTrackballCamera
{
public:
    using ButtonCode = std::uint8_t;

    static BrandelInteractorStyleQuorvane* New(QuorvaneSceneManager* sceneManager);
    vtkAbstractTypeMacro(BrandelInteractorStyleQuorvane, vtkInteractorStyleTrackballCamera);

    void OnMouseMove() override;
    void OnLeftButtonDown() override;
    void OnLeftButtonUp() override;
    void OnMiddleButtonDown() override;
    void OnMiddleButtonUp() override;
    void OnRightButtonDown() override;
    void OnRightButtonUp() override;
    void OnMouseWheelForward() override;
    void OnMouseWheelBackward() override;
    void OnKeyDown() override;

    // Slot of the click timer's timeout.
    void onSingleLeftClick();
    void onSingleRightClick();

protected:
    explicit BrandelInteractorStyleQuorvane(QuorvaneSceneManager* sceneManager);
    ~BrandelInteractorStyleQuorvane() override;

private:
    // Starts the camera operation bound to the current code.
    void dispatchButtonPress();
    // Ends the operation this style started.
    void endInteraction();
    void setBindingPreset(int preset);
    static void addButtonCode(std::vector<ButtonCode>& codes, bool left, bool middle, bool right, bool ctrl,
                              bool shift);

    QuorvaneSceneManager* m_sceneManager;
    std::vector<ButtonCode> m_rotateCodes;
    std::vector<ButtonCode> m_panCodes;
    std::vector<ButtonCode> m_dollyCodes;
    std::vector<ButtonCode> m_spinCodes;
    ButtonCode m_buttonState = 0;
    bool m_rotating = false;
    bool m_panning = false;
    bool m_dollying = false;
    bool m_spinning = false;
    bool m_leftHeldAtMove = false;
    bool m_rightHeldAtMove = false;
    QTimer* m_clickTimer = nullptr;
    int m_clickInterval = 0;
    QPoint m_rightPressPos;
    QPoint m_leftPressPos;
};

} // namespace brandel
