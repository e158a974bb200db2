/*
 * Declares a concrete, drawable point handle on top of the abstract base, which stores the display
 * and world positions and the point placer. Here the setters, the interaction calls and the render
 * passes are overridden so that the position can drive a cursor shape. Picking and drag state sit
 * in protected fields beside the cursor, mapper and actor, so they persist from one mouse event to
 * the next.
 */
#pragma once
// The 3D cursor end-point handle of the measurement tool.

#include "editor/3DWidgets/measure/CmmPointHandleRepresentation.h"

class vtkActor;
class vtkCellPicker;
class vtkCursor3D;
class vtkPolyDataMapper;
class vtkProperty;

// Built as VTK's vtkPointHandleRepresentation3D without smooth motion; picks with its own cell
// picker, never registered with a picking manager; installs a focal-plane placer. Reference-counted
// by VTK.
class CmmPointHandleRep3D : public CmmPointHandleRepresentation
{
public:
    // The caller owns the reference that New returns and must release it with Delete or hand it to
    // a smart pointer.
    static CmmPointHandleRep3D* New();
    vtkTypeMacro(CmmPointHandleRep3D, CmmPointHandleRepresentation);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    void SetWorldPosition(double pos[3]) override;
    void SetDisplayPosition(double pos[3]) override;
    void PlaceWidget(double bounds[6]) override;
    void BuildRepresentation() override;
    int ComputeInteractionState(int X, int Y, int modify) override;
    void StartWidgetInteraction(double eventPos[2]) override;
    void WidgetInteraction(double eventPos[2]) override;
    void Highlight(int highlight) override;
    void SetHandleSize(double size) override;
    double* GetBounds() override;
    void GetActors(vtkPropCollection* actors) override;
    void ReleaseGraphicsResources(vtkWindow* window) override;
    int RenderOpaqueGeometry(vtkViewport* viewport) override;
    int RenderTranslucentPolygonalGeometry(vtkViewport* viewport) override;
    vtkTypeBool HasTranslucentPolygonalGeometry() override;
    void ShallowCopy(vtkProp* prop) override;

    // Taken by the cursor at the next StartWidgetInteraction.
    virtual void SetTranslationMode(vtkTypeBool mode);
    virtual vtkTypeBool GetTranslationMode();
    virtual void TranslationModeOn();
    virtual void TranslationModeOff();
    virtual vtkProperty* GetProperty();
    virtual vtkProperty* GetSelectedProperty();
    // Clamped to 0..1.
    virtual void SetHotSpotSize(double size);
    virtual double GetHotSpotSizeMinValue();
    virtual double GetHotSpotSizeMaxValue();
    virtual double GetHotSpotSize();

protected:
    CmmPointHandleRep3D();
    ~CmmPointHandleRep3D() override;

    vtkActor* Actor = nullptr;
    vtkPolyDataMapper* Mapper = nullptr;
    vtkCursor3D* Cursor3D = nullptr;
    vtkCellPicker* CursorPicker = nullptr;
    double LastPickPosition[3] = {0.0, 0.0, 0.0};
    double LastEventPosition[2] = {0.0, 0.0};
    // Starts at -1, which is outside the axis indices 0, 1 and 2, so no axis is selected at first.
    int ConstraintAxis = -1;
    vtkProperty* Property = nullptr;
    vtkProperty* SelectedProperty = nullptr;
    double HotSpotSize = 0.05;
    int WaitingForMotion = 0;
    int WaitCount = 0;
    double CurrentHandleSize = 15.0;
    vtkTypeBool TranslationMode = 1;

private:
    // Copying is forbidden because the members are raw pointers to reference-counted objects: a
    // memberwise copy would share them without taking references. ShallowCopy is the way to
    // transfer settings.
    CmmPointHandleRep3D(const CmmPointHandleRep3D&) = delete;
    void operator=(const CmmPointHandleRep3D&) = delete;
};
