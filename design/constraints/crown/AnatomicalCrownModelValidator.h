#pragma once
// Penalises an anatomical crown model outside its statistical range.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class AnatomicalCrownModelValidator : public ToothPartDesign
{
public:
    AnatomicalCrownModelValidator(int mode, const OptWeightConfig* weights);
    ~AnatomicalCrownModelValidator() override;

    void solve() override;
    bool needsSolve() override;
};

} // namespace KTV
