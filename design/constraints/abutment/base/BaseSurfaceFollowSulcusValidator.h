#pragma once
// Pulls the base surface's sampled points towards the gingival sulcus within a band.

#include "design/constraints/crown/margin/MarginSoftTissue.h"

namespace KTV
{

class OptWeightConfig;

class BaseSurfaceFollowSulcusValidator : public MarginSoftTissue
{
public:
    BaseSurfaceFollowSulcusValidator(int mode, const OptWeightConfig* weights, double lowerBound,
                                     double upperBound);
    ~BaseSurfaceFollowSulcusValidator() override;

    void solve() override;

private:
    double lowerBound = 0.0;
    double upperBound = 0.0;
    double gravityOnMiddlePoint = 0.5;
};

} // namespace KTV
