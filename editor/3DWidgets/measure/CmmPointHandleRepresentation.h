#pragma once
// The point-handle representation base of the measurement tool's end points.

#include <vtkTimeStamp.h>
#include <vtkWidgetRepresentation.h>

class vtkCoordinate;
class vtkPointPlacer;

// Built as VTK's vtkHandleRepresentation (same operations, names and order) but derived from
// vtkWidgetRepresentation, so a test for "vtkHandleRepresentation" fails on it; adds the kind of the
// installed point placer. Reference-counted by VTK.
class CmmPointHandleRepresentation : public vtkWidgetRepresentation
{
public:
    vtkAbstractTypeMacro(CmmPointHandleRepresentation, vtkWidgetRepresentation);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    enum InteractionStateType
    {
        Outside = 0,
        Nearby,
        Selecting,
        Translating,
        Scaling
    };

    // Recomputes the display value from a newer world position first (needs a renderer).
    virtual void SetDisplayPosition(double pos[3]);
    virtual void GetDisplayPosition(double pos[3]);
    // The stored display value, without recomputation.
    virtual double* GetDisplayPosition();
    virtual void SetWorldPosition(double pos[3]);
    virtual void GetWorldPosition(double pos[3]);
    virtual double* GetWorldPosition();
    // Pixels, clamped to 1..100.
    virtual void SetTolerance(int tolerance);
    virtual int GetToleranceMinValue();
    virtual int GetToleranceMaxValue();
    virtual int GetTolerance();
    virtual void SetActiveRepresentation(vtkTypeBool active);
    virtual vtkTypeBool GetActiveRepresentation();
    virtual void ActiveRepresentationOn();
    virtual void ActiveRepresentationOff();
    // Clamped to Outside..Scaling.
    virtual void SetInteractionState(int state);
    virtual void SetConstrained(vtkTypeBool constrained);
    virtual vtkTypeBool GetConstrained();
    virtual void ConstrainedOn();
    virtual void ConstrainedOff();
    // 0 free placement, 1 focal plane, 2 bounded plane; clamped. Does not change the placer.
    virtual void SetPointPlacerType(int type);
    virtual int GetPointPlacerTypeMinValue();
    virtual int GetPointPlacerTypeMaxValue();
    virtual int GetPointPlacerType();
    // Always 1.
    virtual int CheckConstraint(vtkRenderer* renderer, double pos[2]);
    // Copies tolerance, active representation and constrained flag, not the placer.
    void ShallowCopy(vtkProp* prop) override;
    virtual void DeepCopy(vtkProp* prop);
    void SetRenderer(vtkRenderer* renderer) override;
    virtual void SetPointPlacer(vtkPointPlacer* placer);
    virtual vtkPointPlacer* GetPointPlacer();
    vtkMTimeType GetMTime() override;

    // Installs a new placer of the type (0, 1, 2) and records the type; the representation is its
    // only owner.
    void CreatePointPlacer(int type, bool oblique);

protected:
    CmmPointHandleRepresentation();
    ~CmmPointHandleRepresentation() override;

    int Tolerance = 15;
    vtkTypeBool ActiveRepresentation = 0;
    vtkTypeBool Constrained = 0;
    vtkCoordinate* DisplayPosition = nullptr;
    vtkCoordinate* WorldPosition = nullptr;
    vtkTimeStamp DisplayPositionTime;
    vtkTimeStamp WorldPositionTime;
    vtkPointPlacer* PointPlacer = nullptr;
    int PointPlacerType = 0;

private:
    CmmPointHandleRepresentation(const CmmPointHandleRepresentation&) = delete;
    void operator=(const CmmPointHandleRepresentation&) = delete;
};
