/*
 * Declares a rule that combines the crown model's own penalties with added ones for contact
 * heights and areas.
 */
#pragma once
// Checks the contact and cusp heights of the crown shape.

#include "design/constraints/ToothPartDesign.h"

#include <vector>

namespace KTV
{

class Crown;
class OptWeightConfig;

class CrownShapeValidator : public ToothPartDesign
{
public:
    CrownShapeValidator(int mode, const OptWeightConfig* weights);
    CrownShapeValidator();
    ~CrownShapeValidator() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    void contactHeightPenalties(Crown* crown, double w, std::vector<double>& values);

private:
    double weightIdealContactHeightViolationAnterior = 2.0;
    double weightIdealContactHeightViolationPosterior = 1.0;
    // Upper limit for the lingual contact on teeth that are not posterior, as a share of the
    // facial cusp height above the margin.
    double maxCingulumHeightRatio = 0.4;
    double maxContactHeightRatio = 0.6;
};

} // namespace KTV
