#pragma once
// Translation cubes and rotation lines that move and rotate the whole combined arch.

#include "editor/3DWidgets/HandleWidget.h"

namespace brandel
{

class CombinedArchComponent;
class CombinedArchComponentView;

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
