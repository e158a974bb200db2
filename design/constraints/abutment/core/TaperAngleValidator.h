#pragma once
// Penalises a core taper angle outside its limits.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class TaperAngleValidator : public ToothPartDesign
{
public:
    TaperAngleValidator(int mode, const OptWeightConfig* weights);
    ~TaperAngleValidator() override;

    void solve() override;

private:
    double nominalWeight = 1.0;
    double lowerLimitWeight = 2.0;
    double upperLimitWeight = 2.0;
};

} // namespace KTV
