#pragma once
// Reports an abutment model that could not be built.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class AbutmentModelValidator : public ToothPartDesign
{
public:
    AbutmentModelValidator();
    AbutmentModelValidator(int mode, const OptWeightConfig* weights);
    ~AbutmentModelValidator() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    bool isHealingAbutment = false;
    bool healingKnown = false;
};

} // namespace KTV
