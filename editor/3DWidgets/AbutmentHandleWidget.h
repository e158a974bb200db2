#pragma once
// The abutment markers: core walls, cusps and fossa, tilt, hex rotation, path-of-insertion draft,
// cingulum and healing core heights.

#include "editor/3DWidgets/HandleWidget.h"

namespace KTV
{
class AbutmentComp;
class InspectionCriteria;
class Vector3;
} // namespace KTV

namespace brandel
{

// One marker of an abutment; a drag becomes one value of an abutment, margin or transform property,
// handed as update-expression commands straight to the abutment and margin components. Positions are
// in the abutment view's frame. Made by the case editor's abutment and healing-abutment handle sets.
class AbutmentHandleWidget : public HandleWidget
{
public:
    AbutmentHandleWidget(Component* component, const std::string& viewName);
    ~AbutmentHandleWidget() override;

    // Also hides the marker when its tooth unit is not the active one.
    void update() override;
    void applyValue(double value) override;
    void getHandlePosition(double position[3]) override;
    void computeValues(const double position[3], int axis, int direction, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override;
    // From the reference point to the marker, 5 beyond it for ids 0-5, 10-15 and 39-42.
    void getLineEnds(double p1[4], double p2[4]) override;
    // The start of the guide line by id; the origin for ids without one.
    void getLocalHandlePosition(double position[3]) override;
    void defineHandles() override;

    // The height offset of the raised markers: criterion 14 (posterior) or 17 (anterior) of the
    // inspection criteria for the tooth and the abutment's core height.
    double getHandleHeightOffset();
    // The abutment's path-of-insertion direction in case coordinates, normalised.
    KTV::Vector3 getPoiDirectionWorld();

protected:
    // Null until the widget finds its abutment; every position is then the origin.
    KTV::AbutmentComp* m_abutment = nullptr;
    KTV::InspectionCriteria* m_inspectionCriteria = nullptr;
};

} // namespace brandel
