#pragma once
// Keeps the lingual halves, papillae and facial segment of the margin curve in order.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MarginProfileValidator : public ToothPartDesign
{
public:
    MarginProfileValidator(int mode, const OptWeightConfig* weights);
    ~MarginProfileValidator() override;

    void solve() override;

private:
    double idealPapillaStartLoc = 0.5;
    double papillaWidthViolationTolerance = 0.1;
    double weightIdealPapillaStartLocViolationAnterior = 200.0;
    double weightIdealPapillaStartLocViolationPosterior = 100.0;
};

} // namespace KTV
