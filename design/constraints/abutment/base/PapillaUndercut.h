#pragma once
// Checks the abutment for undercuts under the papillae.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class PapillaUndercut : public ToothPartDesign
{
public:
    PapillaUndercut();
    PapillaUndercut(int mode, const OptWeightConfig* weights);
    ~PapillaUndercut() override;

    void solve() override;
    bool allowDuplicate() override;
};

} // namespace KTV
