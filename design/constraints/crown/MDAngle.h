#pragma once
// Adjusts the mesial-distal axis angle of the crown to its neighbours and the occlusal plane.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class MDAngle : public ToothPartDesign
{
public:
    MDAngle(int mode, const OptWeightConfig* weights, bool option, double value);
    ~MDAngle() override;

    void solve() override;
    void addOpposingPlanePenalty();

private:
    double weightNeighboringAxes = 1.0;
    double weightOcclusalPlane = 1.0;
    double weightInitAngle = 1.0;
    bool option = false;
    double value = 0.0;
};

} // namespace KTV
