#pragma once
// Checks the base surface under the crown: cone angle, angle limits, keep-out and fillets.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CrownBaseSurfaceValidator : public ToothPartDesign
{
public:
    CrownBaseSurfaceValidator(int mode, const OptWeightConfig* weights, bool filletPenalties);
    CrownBaseSurfaceValidator();
    ~CrownBaseSurfaceValidator() override;

    void solve() override;
    bool allowDuplicate() override;
    // The margin set-up drops the keep-out term when the optimiser asks so.
    void setKeepOutWeight(double weight) { keepOutWeight = weight; }
    double getKeepOutWeight() const { return keepOutWeight; }

private:
    bool filletPenalties = true;
    double coneAngleWeight = 0.0;
    double angleLimitWeight = 0.0;
    double keepOutWeight = 0.0;
    double filletRadWeight = 0.0;
};

} // namespace KTV
