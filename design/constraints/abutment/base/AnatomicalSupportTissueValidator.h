#pragma once
// Sets the abutment's emergence-profile targets from its margin alone.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class AnatomicalSupportTissueValidator : public ToothPartDesign
{
public:
    AnatomicalSupportTissueValidator(int mode, const OptWeightConfig* weights);
    ~AnatomicalSupportTissueValidator() override;

    void solve() override;
};

} // namespace KTV
