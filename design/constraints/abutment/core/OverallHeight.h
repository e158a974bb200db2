#pragma once
// Limits the cusp and fossa heights of the abutment.

#include "design/constraints/AbutmentDesign.h"

namespace KTV
{

class OptWeightConfig;

class OverallHeight : public AbutmentDesign
{
public:
    OverallHeight();
    OverallHeight(int mode, const OptWeightConfig* weights);
    ~OverallHeight() override;

    void solve() override;
    void loadSettings();

    double minFossaDepth = 0.3;
    double maxFossaDepth = 2.0;
    double maxCuspHeightDiff = 2.0;
    double fossaPenaltyFactor = 1.0;
    bool settingsLoaded = false;
};

} // namespace KTV
