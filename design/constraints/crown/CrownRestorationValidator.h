#pragma once
// Penalises the distance of the crown from the restoration target.

#include "design/constraints/ToothPartDesign.h"

#include <map>
#include <random>
#include <vector>

namespace KTV
{

class ITargetComp;
class OptWeightConfig;

class CrownRestorationValidator : public ToothPartDesign
{
public:
    CrownRestorationValidator(int mode, const OptWeightConfig* weights);
    CrownRestorationValidator(ITargetComp* target, int mode, const OptWeightConfig* weights);
    ~CrownRestorationValidator() override;

    void solve() override;
    void measureRegions();
    void measureSampledSurface();
    void setDistanceToRestorationCastTarget_acm();
    // Tooth number to the surface point indices drawn for it.
    const std::map<int, std::vector<int>>& getSampleCache() const { return sampleCache; }

private:
    ITargetComp* target = nullptr;
    std::map<int, std::vector<int>> sampleCache;
    // The surface point count each cached list was drawn from; a new count draws again.
    std::map<int, std::size_t> sampleCacheSize;
    // The rule's own generator of sample indices (fixed seed, so a rule draws the same way each run).
    std::mt19937 sampleGenerator;
};

} // namespace KTV
