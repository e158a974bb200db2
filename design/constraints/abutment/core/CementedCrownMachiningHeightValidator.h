#pragma once
// Keeps the abutment's occlusal top within the milling tool's reach above its lowest margin.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CementedCrownMachiningHeightValidator : public ToothPartDesign
{
public:
    CementedCrownMachiningHeightValidator();
    CementedCrownMachiningHeightValidator(int mode, const OptWeightConfig* weights);
    ~CementedCrownMachiningHeightValidator() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    bool settingsLoaded = false;
    double maxInternalToolReach = 3.4028234663852886e+38;
    bool appliesToCase = false;
};

} // namespace KTV
