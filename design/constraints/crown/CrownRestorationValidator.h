#pragma once
// Penalises the distance of the crown from the restoration target.

#include "design/constraints/ToothPartDesign.h"

#include <map>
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

private:
    ITargetComp* target = nullptr;
    std::map<int, std::vector<int>> sampleCache;
};

} // namespace KTV
