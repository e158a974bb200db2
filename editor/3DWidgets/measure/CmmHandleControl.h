/*
 * Declares a VTK widget whose mouse gestures select, move and scale a point handle through its
 * representation. The static action methods carry the gestures, WidgetState records whether one is
 * under way, and the two switches stand for axis constraint and resizing.
 */
#pragma once
// The widget of one end point of a measured distance.

#include <vtkAbstractWidget.h>

// The forward declaration is enough because the header uses the representation through pointers
// alone.
class CmmPointHandleRepresentation;

// Built as VTK's vtkHandleWidget without the translation switch; drives its representation through
// CmmPointHandleRepresentation. Reference-counted by VTK.
class CmmHandleControl : public vtkAbstractWidget
{
public:
    static CmmHandleControl* New();
    vtkTypeMacro(CmmHandleControl, vtkAbstractWidget);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    // A CmmPointHandleRep3D when no representation is set.
    void CreateDefaultRepresentation() override;
    void SetEnabled(int enabling) override;

    virtual void SetEnableAxisConstraint(vtkTypeBool enable);
    virtual vtkTypeBool GetEnableAxisConstraint();
    virtual void EnableAxisConstraintOn();
    virtual void EnableAxisConstraintOff();
    virtual void SetAllowHandleResize(vtkTypeBool allow);
    virtual vtkTypeBool GetAllowHandleResize();
    virtual void AllowHandleResizeOn();
    virtual void AllowHandleResizeOff();
    virtual int GetWidgetState();

    void SetRepresentation(CmmPointHandleRepresentation* representation);
    CmmPointHandleRepresentation* GetHandleRepresentation();

    enum
    {
        Start = 0,
        Active
    };

protected:
    CmmHandleControl();
    ~CmmHandleControl() override;

    void SetCursor(int state) override;

    // Static, since VTK's widget callbacks are plain function pointers; the widget arrives as the
    // argument and has to be cast back.
    static void SelectAction(vtkAbstractWidget* widget);
    static void EndSelectAction(vtkAbstractWidget* widget);
    static void TranslateAction(vtkAbstractWidget* widget);
    static void ScaleAction(vtkAbstractWidget* widget);
    static void MoveAction(vtkAbstractWidget* widget);

    int WidgetState = Start;
    vtkTypeBool EnableAxisConstraint = 1;
    vtkTypeBool AllowHandleResize = 1;

private:
    // Copying is barred because a VTK object is shared by pointer and reference count.
    CmmHandleControl(const CmmHandleControl&) = delete;
    void operator=(const CmmHandleControl&) = delete;
};
