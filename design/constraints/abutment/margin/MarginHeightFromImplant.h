#pragma once
// Keeps the margin at least at its target heights above the implant.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MarginHeightFromImplant : public ToothPartDesign
{
public:
    MarginHeightFromImplant(int mode, const OptWeightConfig* weights, double facialHeight,
                            double lingualHeight, double mesialHeight, double distalHeight);
    ~MarginHeightFromImplant() override;

    void solve() override;

private:
    double facialHeight = 0.0;
    double lingualHeight = 0.0;
    double mesialHeight = 0.0;
    double distalHeight = 0.0;
};

} // namespace KTV
