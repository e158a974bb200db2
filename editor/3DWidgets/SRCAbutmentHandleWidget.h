#pragma once
// The crown-offset, partial-cutback and screw-access markers of screw-retained, cemented and
// temporary crowns.

#include "editor/3DWidgets/HandleWidget.h"

namespace KTV
{
class SRCrownComp;
}

namespace brandel
{

// One marker of a crown; a drag sends one value as one command straight to the crown component.
// Positions are in the crown view's frame. Made by the case editor's offset and screw-access handle
// sets.
class SRCAbutmentHandleWidget : public HandleWidget
{
public:
    SRCAbutmentHandleWidget(Component* component, const std::string& viewName);
    ~SRCAbutmentHandleWidget() override;

    void applyValue(double value) override;
    void getHandlePosition(double position[3]) override;
    void computeValues(const double position[3], int axis, int direction, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override;
    // The origin and the marker: the markers draw no line.
    void getLineEnds(double p1[4], double p2[4]) override;
    // Always the origin.
    void getLocalHandlePosition(double position[3]) override;
    void defineHandles() override;

private:
    KTV::SRCrownComp* m_crown = nullptr;
};

} // namespace brandel
