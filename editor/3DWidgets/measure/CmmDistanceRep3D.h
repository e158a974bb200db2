/*
 * Declares the scene form of the two-point ruler, built from two small VTK pipelines: a line
 * source and a text source, each feeding a mapper and an actor. It fills in the base's pure
 * virtual point accessors and adds a label scale. The render overrides rebuild on demand, so
 * callers can move points or change settings without calling BuildRepresentation themselves.
 */
#pragma once
// The measured distance as a 3D line with a camera-facing text label.

#include "editor/3DWidgets/measure/CmmDistanceRepresentation.h"

class vtkActor;
class vtkFollower;
class vtkLineSource;
class vtkPolyDataMapper;
class vtkVectorText;

// Built as VTK's vtkDistanceRepresentation3D; end points are CmmPointHandleRep3D handles.
// Reference-counted by VTK.
class CmmDistanceRep3D : public CmmDistanceRepresentation
{
public:
    static CmmDistanceRep3D* New();
    vtkTypeMacro(CmmDistanceRep3D, CmmDistanceRepresentation);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    int RenderOpaqueGeometry(vtkViewport* viewport) override;
    int RenderTranslucentPolygonalGeometry(vtkViewport* viewport) override;
    int RenderOverlay(vtkViewport* viewport) override;
    vtkTypeBool HasTranslucentPolygonalGeometry() override;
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
    void SetLineColor(double red, double green, double blue) override;
    void SetLabelColor(double red, double green, double blue) override;

    // A fixed label size instead of one growing with the distance.
    virtual void SetLabelScale(double scale[3]);
    // The label actor's three scale factors.
    virtual double* GetLabelScale();

protected:
    CmmDistanceRep3D();
    ~CmmDistanceRep3D() override;

    // These raw pointers are created in the constructor and each is released with Delete in the
    // destructor.
    vtkLineSource* LineSource = nullptr;
    vtkPolyDataMapper* LineMapper = nullptr;
    vtkActor* LineActor = nullptr;
    vtkFollower* LabelActor = nullptr;
    vtkPolyDataMapper* LabelMapper = nullptr;
    vtkVectorText* LabelText = nullptr;
    // World midpoint of the two points, worked out again at each rebuild.
    double LabelPosition[3] = {0.0, 0.0, 0.0};
    // While false, the label's scale follows the distance; SetLabelScale turns it true.
    bool LabelScaleSpecified = false;

private:
    // A copy would share the raw pipeline pointers without taking references to them.
    CmmDistanceRep3D(const CmmDistanceRep3D&) = delete;
    void operator=(const CmmDistanceRep3D&) = delete;
};
