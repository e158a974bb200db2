#pragma once
// Penalises a hex rotation away from the initial or computed one.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class HexRotationValidator : public ToothPartDesign
{
public:
    HexRotationValidator(int mode, const OptWeightConfig* weights, bool useInitialRotation,
                         double initialRotation);
    ~HexRotationValidator() override;

    void solve() override;

private:
    bool useInitialRotation = false;
    double initialRotation = 0.0;
    double weightDiffFromInit = 10.0;
    double weightComputedAngle = 1.0;
};

} // namespace KTV
