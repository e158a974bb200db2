#pragma once
// Checks the room between the margin blend and the occlusal profile.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MarginOcclusalValidator : public ToothPartDesign
{
public:
    MarginOcclusalValidator();
    MarginOcclusalValidator(int mode, const OptWeightConfig* weights);
    ~MarginOcclusalValidator() override;

    void solve() override;
    bool allowDuplicate() override;
    void addBlendPenalties();
};

} // namespace KTV
