#pragma once
// The representation base of the measurement tool's two-point ruler.

#include <vtkWidgetRepresentation.h>

class CmmPointHandleRepresentation;

// Built as VTK's vtkDistanceRepresentation without scale or ruler mode: the label always shows the
// unscaled distance. Owns its prototype handle, its two point representations and its label format.
// Reference-counted by VTK.
class CmmDistanceRepresentation : public vtkWidgetRepresentation
{
public:
    vtkAbstractTypeMacro(CmmDistanceRepresentation, vtkWidgetRepresentation);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    enum
    {
        Outside = 0,
        NearP1,
        NearP2
    };

    virtual double* GetPoint1WorldPosition() = 0;
    virtual void GetPoint1WorldPosition(double pos[3]) = 0;
    virtual double* GetPoint2WorldPosition() = 0;
    virtual void GetPoint2WorldPosition(double pos[3]) = 0;
    virtual void SetPoint1DisplayPosition(double pos[3]) = 0;
    virtual void SetPoint2DisplayPosition(double pos[3]) = 0;
    virtual void GetPoint1DisplayPosition(double pos[3]) = 0;
    virtual void GetPoint2DisplayPosition(double pos[3]) = 0;
    virtual void SetPoint1WorldPosition(double pos[3]) = 0;
    virtual void SetPoint2WorldPosition(double pos[3]) = 0;
    virtual CmmPointHandleRepresentation* GetPoint1Representation();
    virtual CmmPointHandleRepresentation* GetPoint2Representation();
    virtual CmmPointHandleRepresentation* GetHandleRepresentation();
    // Pixels, clamped to 1..100.
    virtual void SetTolerance(int tolerance);
    virtual int GetToleranceMinValue();
    virtual int GetToleranceMaxValue();
    virtual int GetTolerance();
    // Copies the text; null clears it.
    virtual void SetLabelFormat(const char* format);
    virtual char* GetLabelFormat();
    virtual double GetDistance();
    // 1 box, 0 cursor.
    virtual void SetHandleShape(int shape);
    virtual int GetHandleShape();
    // The colour setters store the values; the subclasses apply them to their props.
    virtual void SetLineColor(double color[3]);
    virtual void SetLineColor(double red, double green, double blue);
    virtual void GetLineColor(double color[3]);
    virtual void GetLineColor(double& red, double& green, double& blue);
    virtual double* GetLineColor();
    virtual void SetLabelColor(double color[3]);
    virtual void SetLabelColor(double red, double green, double blue);
    virtual void GetLabelColor(double color[3]);
    virtual void GetLabelColor(double& red, double& green, double& blue);
    virtual double* GetLabelColor();

    void BuildRepresentation() override;
    int ComputeInteractionState(int X, int Y, int modify) override;
    void StartWidgetInteraction(double eventPos[2]) override;
    void WidgetInteraction(double eventPos[2]) override;

    // The label shows the distance times this factor (1 / 25.4 for inches); GetDistance stays in
    // model units.
    void SetLabelUnitFactor(double factor);
    double GetLabelUnitFactor() const { return LabelUnitFactor; }
    // Makes the two point representations from the prototype.
    void InstantiateHandleRepresentation();

protected:
    CmmDistanceRepresentation();
    ~CmmDistanceRepresentation() override;

    CmmPointHandleRepresentation* HandleRepresentation = nullptr;
    CmmPointHandleRepresentation* Point1Representation = nullptr;
    CmmPointHandleRepresentation* Point2Representation = nullptr;
    int Tolerance = 5;
    char* LabelFormat = nullptr;
    double Distance = 0.0;
    int HandleShape = 1;
    double LineColor[3] = {0.0, 0.0, 0.0};
    double LabelColor[3] = {0.0, 0.0, 0.0};
    double LabelUnitFactor = 1.0;

private:
    CmmDistanceRepresentation(const CmmDistanceRepresentation&) = delete;
    void operator=(const CmmDistanceRepresentation&) = delete;
};
