#pragma once
// Checks the clearance between the screw channel outline and the abutment core.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CounterboreCoreValidator : public ToothPartDesign
{
public:
    CounterboreCoreValidator();
    CounterboreCoreValidator(int mode, const OptWeightConfig* weights);
    ~CounterboreCoreValidator() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    bool settingsLoaded = false;
    double minWallThickness = 10.0;
    double wallOffset = 0.5;
    double toolRadius = 0.0;
    double toolRadiusE = 0.0;
};

} // namespace KTV
