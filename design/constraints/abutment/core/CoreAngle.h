#pragma once
// Checks the angle between the abutment core and the implant.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class CoreAngle : public ToothPartDesign
{
public:
    CoreAngle();
    CoreAngle(int mode, const OptWeightConfig* weights);
    ~CoreAngle() override;

    void solve() override;
    bool allowDuplicate() override;
};

} // namespace KTV
