#pragma once
// A square in the mid-plane of one arch; dragging it sideways yaws the combined arch.

#include "editor/3DWidgets/HandleWidget.h"

class vtkPlaneSource;

namespace brandel
{

class ArchComponent;

// Geometry in world coordinates (no component transform). Made by the case editor's arch plane
// factory.
class ArchPlaneWidget : public HandleWidget
{
public:
    ArchPlaneWidget(ArchComponent* arch, const std::string& viewName);
    ~ArchPlaneWidget() override;

    void update() override;
    void updateInput() override;
    void applyValue(double value) override;
    // Always the origin.
    void getHandlePosition(double position[3]) override;
    void computeValues(const double position[3], int axis, int direction, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override;
    // Nothing.
    void getLineEnds(double p1[4], double p2[4]) override;
    // Nothing.
    void getLocalHandlePosition(double position[3]) override;
    vtkPolyData* getCustomHandleData() override;
    // The base's behaviour.
    void buildCustomHandle() override;
    // Nothing.
    void defineHandles() override;

private:
    ArchComponent* m_arch = nullptr;
    vtkPlaneSource* m_plane = nullptr;
};

} // namespace brandel
