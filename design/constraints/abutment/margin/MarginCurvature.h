#pragma once
// Keeps the margin smooth: ordered curve pieces, balanced papilla weights, bounded slopes.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MarginCurvature : public ToothPartDesign
{
public:
    MarginCurvature(int mode, const OptWeightConfig* weights);
    ~MarginCurvature() override;

    void solve() override;
};

} // namespace KTV
