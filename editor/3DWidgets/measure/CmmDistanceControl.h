#pragma once
// The measurement tool's interactive two-point ruler.

#include <vtkAbstractWidget.h>

class CmmDistanceControlCallback;
class CmmHandleControl;

namespace brandel
{
class CMMTool;
}

// Built as VTK's vtkDistanceWidget: the first click places point 1, the second end follows the mouse
// and the second click fixes it; both ends stay draggable. Reports its end points to the tool and
// tells it when the second point is placed. Owns its handle controls and callbacks; reference-counted
// by VTK.
class CmmDistanceControl : public vtkAbstractWidget
{
public:
    static CmmDistanceControl* New();
    vtkTypeMacro(CmmDistanceControl, vtkAbstractWidget);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    void SetEnabled(int enabling) override;
    void SetProcessEvents(vtkTypeBool process) override;
    // A CmmDistanceRep3D when Use3D is set, else a CmmDistanceRep2D.
    void CreateDefaultRepresentation() override;

    // To be set before the representation exists.
    virtual void SetUse3D(int use3D);
    virtual int GetUse3D();
    // 2 keeps the 3D end points on a plane.
    virtual void SetHandleConstraint(int constraint);
    virtual int GetHandleConstraint();

    enum
    {
        Start = 0,
        Define,
        Manipulate
    };

    // The tool owning the control (not counted) and the control's place in its widget list.
    brandel::CMMTool* Tool = nullptr;
    int WidgetIndex = -1;

protected:
    friend class CmmDistanceControlCallback;

    CmmDistanceControl();
    ~CmmDistanceControl() override;

    static void AddPointAction(vtkAbstractWidget* widget);
    static void MoveAction(vtkAbstractWidget* widget);
    static void EndSelectAction(vtkAbstractWidget* widget);

    void StartDistanceInteraction(int handle);
    void DistanceInteraction(int handle);
    void EndDistanceInteraction(int handle);
    // Hands both end points to the tool (when set).
    void NotifyTool();

    int WidgetState = Start;
    int CurrentHandle = 0;
    CmmHandleControl* Point1Widget = nullptr;
    CmmHandleControl* Point2Widget = nullptr;
    CmmDistanceControlCallback* DistanceWidgetCallback1 = nullptr;
    CmmDistanceControlCallback* DistanceWidgetCallback2 = nullptr;
    int Use3D = 1;
    int HandleConstraint = 1;

private:
    CmmDistanceControl(const CmmDistanceControl&) = delete;
    void operator=(const CmmDistanceControl&) = delete;
};
