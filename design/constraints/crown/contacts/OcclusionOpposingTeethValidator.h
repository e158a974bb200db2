/*
 * Declares a rule that plugs into the ToothPartDesign scheme by overriding solve(), and keeps its
 * sampling ranges and weights as members that start from in-class defaults unless a constructor
 * sets them.
 */
#pragma once
// Penalises the distance of the crown from the opposing teeth.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class OcclusionOpposingTeethValidator : public ToothPartDesign
{
public:
    OcclusionOpposingTeethValidator(int mode, const OptWeightConfig* weights, bool wideSampling);
    OcclusionOpposingTeethValidator();
    ~OcclusionOpposingTeethValidator() override;

    void solve() override;
    int evaluateOverlapArea();

private:
    int overlapArea = 0;
    bool wideSampling = false;
    // Start and end values pair up into ranges: upper 0.25 to 0.75 horizontally, lower 0.0 to 0.1
    // vertically.
    double horizontalSamplingStartParamUpperAnterior = 0.25;
    double horizontalSamplingEndParamUpperAnterior = 0.75;
    double verticalSamplingStartParamUpperAnterior = 0.0;
    double verticalSamplingEndParamUpperAnterior = 0.7;
    double horizontalSamplingStartParamLowerAnterior = 0.0;
    double horizontalSamplingEndParamLowerAnterior = 1.0;
    double verticalSamplingStartParamLowerAnterior = 0.0;
    double verticalSamplingEndParamLowerAnterior = 0.1;
    double weightFitToOpposingTeeth = 1.0;
    double weightFitToOpposingTeethWithOccSurface = 1.0;
};

} // namespace KTV
