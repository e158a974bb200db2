#pragma once
// Keeps a minimum shoulder between the margin and the interface's keep-out zone.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CoreKeepOut : public ToothPartDesign
{
public:
    CoreKeepOut(int mode, const OptWeightConfig* weights);
    ~CoreKeepOut() override;

    void solve() override;

private:
    double weightMinShoulderWidthViolation = 15.0;
    double weightMinShoulderWidthMinViolation = 100.0;
    double minShoulderWidth = 0.4;
    double minShoulderWidthMin = 0.22;
};

} // namespace KTV
