#pragma once
// The 2D screen-glyph end-point handle of the measurement tool.

#include "editor/3DWidgets/measure/CmmPointHandleRepresentation.h"

class vtkActor2D;
class vtkGlyph2D;
class vtkPoints;
class vtkPolyData;
class vtkPolyDataMapper2D;
class vtkProperty2D;

// A glyph drawn in screen pixels at the display position, grabbed within the tolerance and dragged
// in the screen plane; takes the role of VTK's vtkPointHandleRepresentation2D. Reference-counted by
// VTK.
class CmmPointHandleRep2D : public CmmPointHandleRepresentation
{
public:
    static CmmPointHandleRep2D* New();
    vtkTypeMacro(CmmPointHandleRep2D, CmmPointHandleRepresentation);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    void SetDisplayPosition(double pos[3]) override;
    void BuildRepresentation() override;
    int ComputeInteractionState(int X, int Y, int modify) override;
    void StartWidgetInteraction(double eventPos[2]) override;
    void WidgetInteraction(double eventPos[2]) override;
    void Highlight(int highlight) override;
    void ShallowCopy(vtkProp* prop) override;
    void DeepCopy(vtkProp* prop) override;
    void GetActors2D(vtkPropCollection* actors) override;
    void ReleaseGraphicsResources(vtkWindow* window) override;
    int RenderOverlay(vtkViewport* viewport) override;
    // None.
    double* GetBounds() override;

    virtual vtkProperty2D* GetProperty();
    virtual vtkProperty2D* GetSelectedProperty();

    // 1 a box, any other value a cross.
    void SetCursorShapeType(int type);

protected:
    CmmPointHandleRep2D();
    ~CmmPointHandleRep2D() override;

    vtkActor2D* Actor = nullptr;
    vtkPolyDataMapper2D* Mapper = nullptr;
    vtkGlyph2D* Glypher = nullptr;
    vtkPolyData* CursorShape = nullptr;
    vtkPolyData* FocalData = nullptr;
    vtkPoints* FocalPoint = nullptr;
    double LastPickPosition[3] = {0.0, 0.0, 0.0};
    double LastEventPosition[2] = {0.0, 0.0};
    int ConstraintAxis = -1;
    vtkProperty2D* Property = nullptr;
    vtkProperty2D* SelectedProperty = nullptr;
    int WaitingForMotion = 0;
    int WaitCount = 0;

private:
    CmmPointHandleRep2D(const CmmPointHandleRep2D&) = delete;
    void operator=(const CmmPointHandleRep2D&) = delete;
};
