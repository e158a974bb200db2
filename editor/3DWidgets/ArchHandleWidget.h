#pragma once
// Translation cubes and rotation lines that move and rotate the whole combined arch.

#include "editor/3DWidgets/HandleWidget.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace brandel
{

class CombinedArchComponent;
class CombinedArchComponentView;

namespace detail
{
// 3 beyond the candidate of the largest magnitude (a later one wins a tie), away from the
// origin; 0 without candidates.
double archAnchorCoordinate(const std::vector<double>& candidates);
// The handle of the id on the anchor (combined frame): the cubes on it, "Arch.Y" 20 below it,
// "Arch.Z" 20 along -z, a rotation handle turned about the origin so that it lies a chord of 7
// from the anchor (on the anchor when the anchor is closer than 3.5).
KTV::Point3 archHandlePosition(int id, const KTV::Point3& anchor);
} // namespace detail

// Made on the arch view by the case editor's arch handle set; applies its values directly to the
// combined arch, without commands.
class ArchHandleWidget : public HandleWidget
{
public:
    ArchHandleWidget(CombinedArchComponentView* archView, const std::string& viewName);
    ~ArchHandleWidget() override;

    void update() override;
    // The arch view's world matrix.
    void getWorldMatrix(vtkMatrix4x4* matrix) override;
    void setVisible(bool visible) override;
    void applyValue(double value) override;
    void getHandlePosition(double position[3]) override;
    void computeValues(const double position[3], int axis, int direction, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override;
    // From getLocalHandlePosition to getHandlePosition.
    void getLineEnds(double p1[4], double p2[4]) override;
    void getLocalHandlePosition(double position[3]) override;
    // 12 "arch.roll", 13 "arch.pitch", 14 "arch.yaw".
    void defineHandles() override;

private:
    CombinedArchComponent* m_combinedArch = nullptr;
    CombinedArchComponentView* m_archView = nullptr;
};

} // namespace brandel
