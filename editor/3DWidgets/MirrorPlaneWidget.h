#pragma once
// The mirror plane of a mirrored cast as a translucent square patch with one handle.

#include "editor/3DWidgets/HandleWidget.h"

class vtkPlaneSource;

namespace brandel
{

class MirroredCastComponent;

// A plain drag turns the plane about the case's vertical axis, a drag with Control tilts it; the
// plane lives in the component, the widget keeps no copy. Never starts the solver while dragging.
// Made by the scene builder for the mirrored cast; owns the plane source.
class MirrorPlaneWidget : public HandleWidget
{
public:
    MirrorPlaneWidget(MirroredCastComponent* mirroredCast, const std::string& viewName);
    ~MirrorPlaneWidget() override;

    // updateColor, then the geometry, then the handle's geometry pipeline.
    void update() override;
    // Visible only on a mirrored-cast view at opacity 0.05 or more with mirroring on; handle opacity
    // 0.5 when visible, else 0.
    void updateColor() override;
    // Turns or tilts the plane from the handle's world position on every move of the handle.
    void applyValue(double value) override;
    // Always the origin.
    void getHandlePosition(double position[3]) override;
    // Reports exactly one handle.
    void computeValues(const double position[3], int axis, int direction, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override;
    // Nothing.
    void getLineEnds(double p1[4], double p2[4]) override;
    // Nothing.
    void getLocalHandlePosition(double position[3]) override;
    // The plane patch, rebuilt while visible.
    vtkPolyData* getCustomHandleData() override;
    // False.
    bool solveDuringDrag() override;
    // Nothing.
    void defineHandles() override;

private:
    // The plane turned or tilted by the handle's displacement from the origin.
    void movePlane();

    MirroredCastComponent* m_mirroredCast = nullptr;
    vtkPlaneSource* m_planeSource = nullptr;
};

} // namespace brandel
