#pragma once
// Penalises emergence profiles that leave the margin at less than 35 degrees.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class BaseAngleValidator : public ToothPartDesign
{
public:
    BaseAngleValidator(int mode, const OptWeightConfig* weights);

    void solve() override;
};

} // namespace KTV
