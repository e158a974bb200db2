#pragma once
// Checks that enough of the abutment core lies outside the screw channel and its wall.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CoreCompletion : public ToothPartDesign
{
public:
    CoreCompletion();
    CoreCompletion(int mode, const OptWeightConfig* weights);
    ~CoreCompletion() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    bool wallThicknessLoaded = false;
    double minimumWallThickness = 0.1;
};

} // namespace KTV
