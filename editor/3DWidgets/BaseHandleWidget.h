#pragma once
// The emergence-profile markers of an abutment's base surface.

#include "editor/3DWidgets/HandleWidget.h"

namespace KTV
{
class AbutmentComp;
class AbutmentParameters;
class BaseSurface;
} // namespace KTV

namespace brandel
{

// One of eight markers on the facial, left, lingual and right emergence-profile points: start height
// and width (spheres) or fillet radius (cube-tipped lines). A drag sends one value with its side to
// the abutment and its base-surface component. For a Dovren crown the model and record are the
// tooth-root surface's. Made by the case editor's base handle set.
class BaseHandleWidget : public HandleWidget
{
public:
    BaseHandleWidget(Component* component, const std::string& viewName);
    ~BaseHandleWidget() override;

    void applyValue(double value) override;
    void getHandlePosition(double position[3]) override;
    // Ids 0 to 11 give one value; any other id none.
    void computeValues(const double position[3], int axis, int direction, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override;
    // From the profile point to the marker.
    void getLineEnds(double p1[4], double p2[4]) override;
    // The profile point of a radius marker (ids 8-11); the origin otherwise.
    void getLocalHandlePosition(double position[3]) override;
    // Empty: the keys are chosen by id when a value is applied.
    void defineHandles() override;

private:
    KTV::AbutmentComp* m_abutment = nullptr;
    KTV::BaseSurface* m_baseModel = nullptr;
    KTV::AbutmentParameters* m_parameters = nullptr;
};

} // namespace brandel
