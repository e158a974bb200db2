#pragma once
// Aligns the occlusal level and facial cusp direction of neighbouring abutments.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class AdjacentAbutment : public ToothPartDesign
{
public:
    AdjacentAbutment(int mode, const OptWeightConfig* weights);
    ~AdjacentAbutment() override;

    void solve() override;
    bool needsSolve() override;

private:
    double levelWeight = 1.0;
    double angleWeight = 0.2;
};

} // namespace KTV
