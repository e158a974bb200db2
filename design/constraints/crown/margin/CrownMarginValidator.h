#pragma once
// Penalises the gap between the crown's cervical contour and the margin.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CrownMarginValidator : public ToothPartDesign
{
public:
    CrownMarginValidator(int mode, const OptWeightConfig* weights, bool heightFloor);
    ~CrownMarginValidator() override;

    void solve() override;

private:
    bool heightFloor = false;
};

namespace detail
{
// The height penalty of one contour point whose margin partner lies dy (mm) above it along the
// crown's y axis: with heightFloor the margin must stay at least 1 mm below the contour, else
// |dy| up to 0.5 is free; the slopes grow from 1 to 2 to 4.
double marginHeightPenalty(double dy, bool heightFloor);
} // namespace detail

} // namespace KTV
