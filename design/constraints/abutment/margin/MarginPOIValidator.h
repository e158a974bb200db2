#pragma once
// Keeps the neighbouring teeth clear of the path of insertion's planes at the margin.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MarginPOIValidator : public ToothPartDesign
{
public:
    MarginPOIValidator(int mode, const OptWeightConfig* weights);
    ~MarginPOIValidator() override;

    void solve() override;
    // The penalty step of solve.
    void checkNeighbourClearance();
};

} // namespace KTV
