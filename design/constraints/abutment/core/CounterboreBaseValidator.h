#pragma once
// Checks the clearance between the screw channel outline and the base surface.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CounterboreBaseValidator : public ToothPartDesign
{
public:
    CounterboreBaseValidator();
    CounterboreBaseValidator(int mode, const OptWeightConfig* weights);
    ~CounterboreBaseValidator() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    bool settingsLoaded = false;
    double minWallThickness = 10.0;
    double toolRadius = 0.0;
    double toolRadiusE = 0.0;
};

} // namespace KTV
