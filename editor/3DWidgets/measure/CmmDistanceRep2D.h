/*
 * Declares the flat form of the two-point ruler, which draws through an axis actor and a 2D
 * property. The base class keeps the handles, colours, label format and distance, while this class
 * fills in the pure virtual point accessors. Dragging code in the base reaches the points through
 * the display-position setters overridden here.
 */
#pragma once
// The measured distance as a 2D axis whose title is the distance.

#include "editor/3DWidgets/measure/CmmDistanceRepresentation.h"

class vtkAxisActor2D;
class vtkProperty2D;

// Built as VTK's vtkDistanceRepresentation2D; end points are CmmPointHandleRep2D handles.
// Reference-counted by VTK.
class CmmDistanceRep2D : public CmmDistanceRepresentation
{
public:
    static CmmDistanceRep2D* New();
    vtkTypeMacro(CmmDistanceRep2D, CmmDistanceRepresentation);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    int RenderOpaqueGeometry(vtkViewport* viewport) override;
    int RenderOverlay(vtkViewport* viewport) override;
    void ReleaseGraphicsResources(vtkWindow* window) override;
    void BuildRepresentation() override;
    double* GetPoint1WorldPosition() override;
    void GetPoint1WorldPosition(double pos[3]) override;
    double* GetPoint2WorldPosition() override;
    void GetPoint2WorldPosition(double pos[3]) override;
    void SetPoint1DisplayPosition(double pos[3]) override;
    void SetPoint2DisplayPosition(double pos[3]) override;
    void GetPoint1DisplayPosition(double pos[3]) override;
    void GetPoint2DisplayPosition(double pos[3]) override;
    void SetPoint1WorldPosition(double pos[3]) override;
    void SetPoint2WorldPosition(double pos[3]) override;
    // Overridden here, while the 3D form leaves it to the base, which just stores the number.
    void SetHandleShape(int shape) override;
    void SetLineColor(double red, double green, double blue) override;
    void SetLabelColor(double red, double green, double blue) override;

protected:
    CmmDistanceRep2D();
    ~CmmDistanceRep2D() override;

    vtkAxisActor2D* AxisActor = nullptr;
    vtkProperty2D* AxisProperty = nullptr;

private:
    // Copying is disabled because a memberwise copy would duplicate raw pointers to
    // reference-counted objects.
    CmmDistanceRep2D(const CmmDistanceRep2D&) = delete;
    void operator=(const CmmDistanceRep2D&) = delete;
};
