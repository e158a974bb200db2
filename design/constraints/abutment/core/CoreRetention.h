#pragma once
// Penalises core cross-sections that stand too low above the occlusal profile to retain the crown.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CoreRetention : public ToothPartDesign
{
public:
    CoreRetention(int mode, const OptWeightConfig* weights, bool ratioMode);
    ~CoreRetention() override;

    void solve() override;

private:
    bool wallThicknessLoaded = false;
    double minimumWallThickness = 0.1;
    bool ratioMode = false;
    double anteriorFacialRetentionWeight = 1.0;
    double anteriorLingualRetentionWeight = 1.0;
};

} // namespace KTV
