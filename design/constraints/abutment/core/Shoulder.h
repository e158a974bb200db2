#pragma once
// Keeps the shoulder widths of the abutment between their bounds.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class AbutmentComp;
class OptWeightConfig;

class Shoulder : public ToothPartDesign
{
public:
    Shoulder();
    Shoulder(int mode, const OptWeightConfig* weights);
    ~Shoulder() override;

    void solve() override;

    // One penalty for width x (mm): zero at target, slope w inside [lower, upper), steeper by
    // lowFactor below and highFactor above; an empty side of the band is nudged 0.0001 off the
    // target, and upper is at least minShoulder.
    void addBandPenalty(double x, double lower, double target, double upper, double w, double lowFactor,
                        double highFactor);
    // Once per rule: targets, bounds and deltas from the abutment's automation limits, and the
    // steeper factors and weights for the sides they set.
    void prepareWeights(AbutmentComp& abutment);

    double facialTarget = 0.8;
    double lingualTarget = 0.7;
    double mdTarget = 0.7;
    double facialMax = 1.2;
    double lingualMax = 0.9;
    double mdMax = 0.9;
    double facialMin = 0.5;
    double lingualMin = 0.4;
    double mdMin = 0.5;
    double shoulderDelta = 0.2;
    double facialShoulderDelta = 0.2;
    double minShoulder = 0.0;
    double facialWeight = 2.5;
    double lingualWeight = 1.7;
    double mdWeight = 1.7;
    double facialLingualDiffWeight = 0.7;
    double facialMdDiffWeight = 1.0;
    double mdDiffWeight = 0.8;
    double mdLingualDiffWeight = 0.9;
    double sideLowSteepness = 1.5;
    double sideHighSteepness = 1.8;
    double facialHighSteepness = 1.8;
    double facialLowSteepness = 1.6;
    double facialLingualSteepness = 2.5;
    double facialMdSteepness = 4.5;
    double lingualMdSteepness = 4.5;
    double mdMdSteepness = 4.0;
    double shoulderDiffDelta = 0.1;
    double maxDifferential = 0.6;
    double maxAdjacentDifferential = 0.3;
    bool weightsPrepared = false;
};

} // namespace KTV
