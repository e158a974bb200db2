#pragma once
// Keeps the emergence angle from the interface's lead-in to each margin point at 45.5 degrees or more.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MarginAngleValidator : public ToothPartDesign
{
public:
    MarginAngleValidator(int mode, const OptWeightConfig* weights);
    ~MarginAngleValidator() override;

    void solve() override;
};

} // namespace KTV
