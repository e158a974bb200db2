#pragma once
// Sets the bevel heights of the abutment's cusps. An optimisation adds the bevel and shape penalties
// only when the abutment's option block has its bevel switch on (SetupSwitch::bevels).

#include "design/constraints/AbutmentDesign.h"
#include "design/constraints/OptWeightConfig.h"

namespace KTV
{

class OptWeightConfig;

class CuspCut : public AbutmentDesign
{
public:
    CuspCut(int mode, const OptWeightConfig* weights);
    CuspCut();
    ~CuspCut() override;

    void solve() override;
    void resetSettings();
    void coreBevelHeights(double& refF, double& refL);

    double bevelReduction = 5.0;
    double bevelReductionDistance = 0.2;
    double idealBevelHeightAnterior = 0.66;
    double idealBevelHeightWeightAnterior = 0.8;
    double idealBevelHeightWeightPosterior = 2.0;
    double bevelAngleWeightAnterior = 0.4;
    double bevelAngleWeightAnteriorHigh = 0.8;
    double bevelAngleAnterior = 12.5;
    double bevelAngleAnteriorMax = 17.5;
    double bevelAngleWeightPosteriorFacial = 0.3;
    double bevelAngleWeightPosteriorLingual = 0.3;
    double bevelAnglePosterior = 12.0;
    double bevelAngleBufferPosterior = 2.0;
    double cuspFossaIdealHeightDiffLarge = 1.2;
    double cuspFossaIdealHeightDiffSmall = 0.8;
    double cuspFossaHeightDiffWeight = 2.0;
    double cuspHeightMinDiff = -0.2;
    double cuspHeightMaxDiff = 0.2;
    double cuspHeightMinDiffWeight = 10.0;
    double cuspHeightMaxDiffWeight = 8.0;
    bool secondaryPlane = false;
    double secondaryPlaneAngle = 12.5;
    OptWeightConfig weights;
    bool settingsLoaded = false;
};

} // namespace KTV
