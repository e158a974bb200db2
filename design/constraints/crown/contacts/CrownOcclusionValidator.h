/*
 * Declares a penalty-based constraint whose tuning values live in the fields below. The
 * constructor may replace them from a weight configuration, after which solve() reads them without
 * changing them.
 */
#pragma once
// Checks cusp widths, heights and fossa placement of the crown.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CrownOcclusionValidator : public ToothPartDesign
{
public:
    CrownOcclusionValidator(int mode, const OptWeightConfig* weights, bool option);
    ~CrownOcclusionValidator() override;

    void solve() override;

private:
    // When set, posterior crowns also pay for the fossa's distance from zero.
    bool option = false;
    double idealCuspWidthRatioAnterior = 0.8;
    double weightIdealCuspWidthViolationAnterior = 10.0;
    double idealCuspWidthRatioPosterior = 0.8;
    double weightIdealCuspWidthViolationPosterior = 10.0;
    // Small and Large swap sides with the jaw: lower teeth use Large for the facial cusp and Small
    // for the lingual one, upper teeth the reverse. Both cusps share the upper limit.
    double lowerLimitFossaCuspSmall = 0.2;
    double lowerLimitFossaCuspLarge = 0.5;
    double upperLimitFossaCusp = 2.0;
    double weightFossaCuspViolation = 10.0;
    double idealDiffFLCuspHeight = 0.1;
    double weightDiffCuspHeightViolationNominal = 0.1;
    double weightDiffCuspHeightViolationExtreme = 1.0;
    double weightDiffCuspHeightViolationReverse = 1.0;
    double limitDiffFLCuspLoc = 1.0;
    double weightDiffFLCuspLocViolation = 10.0;
    double limitFossaLocFacialCusp = 1.0;
    double limitFossaLocLingualCusp = 1.0;
    double lowerLimitCuspWidth = 4.0;
    double weightLowerLimitCuspWidthViolation = 10.0;
    double idealCuspDistFLWidthRatio = 0.67;
    double weightIdealCuspDistFLWidthViolation = 10.0;
};

} // namespace KTV
