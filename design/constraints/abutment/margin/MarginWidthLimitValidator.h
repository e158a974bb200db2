#pragma once
// Checks that the margin is not wider than the base allows.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MarginWidthLimitValidator : public ToothPartDesign
{
public:
    MarginWidthLimitValidator();
    MarginWidthLimitValidator(int mode, const OptWeightConfig* weights);
    ~MarginWidthLimitValidator() override;

    void solve() override;
};

} // namespace KTV
