#pragma once
// The crown markers: contacts, contact areas, cusps, fossa, roundness, occlusal corners, rotation,
// tilt and the bottom of bridge teeth.

#include "editor/3DWidgets/HandleWidget.h"

namespace KTV
{
class CrownComp;
}

namespace brandel
{

// One marker of a crown component with one to three crown value ids (0 to 129). A parametric crown
// gets a computed parameter value per id, an anatomical crown mostly a command carrying the handle
// and dragged points. Positions are in the crown model's frame. Made by the case editor's crown
// handle set; the contact-area and morph-point widgets derive from it.
class CrownHandleWidget : public HandleWidget
{
public:
    CrownHandleWidget(Component* component, const std::string& viewName);
    ~CrownHandleWidget() override;

    void update() override;
    void setVisible(bool visible) override;
    // Nothing without a crown component.
    void applyValue(double value) override;
    void getHandlePosition(double position[3]) override;
    void computeValues(const double position[3], int axis, int direction, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override;
    void getLineEnds(double p1[4], double p2[4]) override;
    // The anchor of the handle.
    void getLocalHandlePosition(double position[3]) override;
    void buildSpecialHandle() override;
    void defineHandles() override;
    // Each appends exactly one id and one value.
    virtual void computeAnatomicalValues(const double position[3], int axis, int direction, int& id,
                                         std::vector<int>& ids, std::vector<double>& values);
    virtual void computeParametricValues(const double position[3], int axis, int direction, int& id,
                                         std::vector<int>& ids, std::vector<double>& values);

protected:
    KTV::CrownComp* m_crown = nullptr;
};

} // namespace brandel
