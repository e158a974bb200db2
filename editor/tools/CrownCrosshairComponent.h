#pragma once
// The crosshair of a crown.

#include "editor/tools/CrosshairComponent.h"

#include <string>

namespace brandel
{

// Its five values come from the crown it is attached to: the anatomical model's crown record when
// the crown uses one, else the crown's own record, and the margin model of its tooth unit.
class CrownCrosshairComponent : public CrosshairComponent
{
public:
    CrownCrosshairComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                            Component* owner);
    ~CrownCrosshairComponent() override;

    // The crown's dimensions: offset (the larger cusp height plus 2), elevation (facial cusp
    // location), angle (cusp angle, degrees), width (margin width_md), depth (margin width_fl).
    // The five values in that order (getCrosshairDimensions).
    void getCrosshairValues(double& depth, double& cuspLocation, double& cuspAngle, double& width,
                            double& height) override;
    // offset, elevation (mm), angle (degrees), width and depth (mm); all 0 without a crown owner, the
    // width and depth 0 without a margin model.
    void getCrosshairDimensions(double& offset, double& elevation, double& angle, double& width,
                                double& depth);
};

} // namespace brandel
