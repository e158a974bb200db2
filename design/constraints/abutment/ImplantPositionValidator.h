#pragma once
// Keeps the margin and the crown centred over the implant.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class ImplantPositionValidator : public ToothPartDesign
{
public:
    ImplantPositionValidator(int mode, const OptWeightConfig* weights);
    ~ImplantPositionValidator() override;

    void solve() override;

private:
    double weightMDCentering = 1.0;
    double weightFLCenteringAnterior = 1.0;
    double weightFLCenteringPosterior = 20.0;
};

} // namespace KTV
