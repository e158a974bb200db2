/*
 * Declares a height rule that keeps its own configured flag and limit; heightLimit starts at the
 * largest finite float, so no realistic height exceeds it until a smaller limit is stored.
 */
#pragma once
// Checks the abutment height against the machining limit.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MachiningHeightLimitValidator : public ToothPartDesign
{
public:
    MachiningHeightLimitValidator();
    MachiningHeightLimitValidator(int mode, const OptWeightConfig* weights);
    ~MachiningHeightLimitValidator() override;

    void solve() override;
    bool needsSolve() override;
    bool allowDuplicate() override;
    void configure();

    bool configured = false;
    bool limitApplies = false;
    double heightLimit = 3.4028234663852886e38;
};

} // namespace KTV
