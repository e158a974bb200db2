#pragma once
// Adjusts the facial-lingual axis angle of the crown.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class FLAngle : public ToothPartDesign
{
public:
    FLAngle();
    FLAngle(int mode, const OptWeightConfig* weights);
    ~FLAngle() override;

    void solve() override;
};

} // namespace KTV
