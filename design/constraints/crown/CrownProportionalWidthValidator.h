#pragma once
// Keeps the width ratios of the crown to its neighbours.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class CrownComp;
class OptWeightConfig;

class CrownProportionalWidthValidator : public ToothPartDesign
{
public:
    CrownProportionalWidthValidator(int mode, const OptWeightConfig* weights, double ratioLeft,
                                    double ratioRight);
    ~CrownProportionalWidthValidator() override;

    void solve() override;
    static double widthRatio(CrownComp* crown, CrownComp* other);

private:
    double ratioLeft = 0.0;
    double ratioRight = 0.0;
};

} // namespace KTV
