#pragma once
// Checks the wall between the counterbore and the margin and crown.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class AbutmentComp;
class OptWeightConfig;
struct Transformer;

class CounterboreValidator : public ToothPartDesign
{
public:
    CounterboreValidator();
    CounterboreValidator(int mode, const OptWeightConfig* weights);
    ~CounterboreValidator() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    // The depth of the counterbore below the occlusion's highest reference point against
    // "Counterbore*DepthLimitValue"; in optimisation always one penalty.
    void checkDepth(AbutmentComp& abutment, const Transformer& frame);

    bool initialised = false;
    double wallThickness = 1.0;
    double counterboreDiameter = 4.0;
    double counterboreOffset = 0.2;
};

} // namespace KTV
