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

} // namespace KTV
