#pragma once
// Asks the proximal margin heights to stand above the facial and lingual heights.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class ScallopedMarginValidator : public ToothPartDesign
{
public:
    ScallopedMarginValidator(int mode, const OptWeightConfig* weights);

    void solve() override;
};

} // namespace KTV
