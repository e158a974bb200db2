#pragma once
// One tooth segment or gap marker of an arch curve drawn as a tube.

#include "editor/3DWidgets/HandleWidget.h"

#include <memory>

class vtkTubeFilter;

namespace KTV
{
class ApproximatedCurve;
class Point3;
class Triplet;
} // namespace KTV

namespace brandel
{

class ArchComponent;

// Dragging a segment moves its tooth's place in the statistical arch; dragging a gap marker widens
// or narrows the gap. Geometry in world coordinates (no component transform). Made by the case
// editor's arch curve handle set.
class ArchCurveWidget : public HandleWidget
{
public:
    // type 0: a tooth segment; 1: the gap marker before the tooth.
    ArchCurveWidget(ArchComponent* arch, const std::string& viewName, int toothNumber, int type);
    ~ArchCurveWidget() override;

    void update() override;
    bool isVisible() override;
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
    void buildCustomHandle() override;
    // Nothing.
    void defineHandles() override;

    // Adds the displacement to each of the four points.
    static void movePoints(KTV::Point3 points[4], const KTV::Triplet& displacement);

private:
    vtkTubeFilter* m_tube = nullptr;
    // The arch curve of the last geometry build; none before the first.
    std::unique_ptr<KTV::ApproximatedCurve> m_curve;
    ArchComponent* m_arch = nullptr;
    int m_toothNumber = 0;
    // -1 for a tooth segment; 0 to 14 for a gap marker.
    int m_gapIndex = -1;
};

} // namespace brandel
