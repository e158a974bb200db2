#pragma once
// Checks that the margin is not wider than the base allows.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

namespace detail
{
// A base point more than 0.05 mm farther from the axis than the margin curve (diff in mm).
bool marginWidthViolates(double diff);
// 0 up to -0.1 mm, then (diff + 0.1) with slope 1, steepened to 20 above -0.01 mm.
double marginWidthPenalty(double diff);
} // namespace detail

class MarginWidthLimitValidator : public ToothPartDesign
{
public:
    MarginWidthLimitValidator();
    MarginWidthLimitValidator(int mode, const OptWeightConfig* weights);
    ~MarginWidthLimitValidator() override;

    void solve() override;
};

} // namespace KTV
