#pragma once
// The crosshair of an abutment or a screw-retained crown.

#include "editor/tools/CrosshairComponent.h"

namespace brandel
{

// Reads its values from the owner, tested as screw-retained crown first, then as abutment.
class AbutmentCrosshairComponent : public CrosshairComponent
{
public:
    AbutmentCrosshairComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                               Component* parent, Component* owner);
    ~AbutmentCrosshairComponent() override;

    void getCrosshairValues(double& depth, double& cuspLocation, double& cuspAngle, double& width,
                            double& height) override;
};

} // namespace brandel
