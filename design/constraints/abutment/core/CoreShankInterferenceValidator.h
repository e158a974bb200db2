#pragma once
// Checks that the milling tool shank clears the abutment core.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CoreShankInterferenceValidator : public ToothPartDesign
{
public:
    CoreShankInterferenceValidator();
    CoreShankInterferenceValidator(int mode, const OptWeightConfig* weights);
    ~CoreShankInterferenceValidator() override;

    void solve() override;
    bool allowDuplicate() override;

public:
    bool isZirconia = false;
    bool zirconiaKnown = false;
    double shankHeight = 6.0;
    double shankDiameter = 3.15;
    double maxHeightFromSeating = 0.0;
};

} // namespace KTV
