#pragma once
// Checks that the abutment core stays out of the keep-out zone.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class KeepOutCoreValidator : public ToothPartDesign
{
public:
    KeepOutCoreValidator();
    KeepOutCoreValidator(int mode, const OptWeightConfig* weights);
    ~KeepOutCoreValidator() override;

    void solve() override;
    bool allowDuplicate() override;
};

} // namespace KTV
