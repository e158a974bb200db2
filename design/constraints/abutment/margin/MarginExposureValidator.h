/*
 * Declares a rule that leaves its finding in public fields beside the penalties, so it can be read
 * after solve().
 */
#pragma once
// Finds margin points exposed above the soft tissue.

#include "design/constraints/crown/margin/MarginSoftTissue.h"
#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class OptWeightConfig;

class MarginExposureValidator : public MarginSoftTissue
{
public:
    MarginExposureValidator();
    MarginExposureValidator(int mode, const OptWeightConfig* weights);
    ~MarginExposureValidator() override;

    void solve() override;

public:
    double gapWeight = 20.0;
    double gapLimit = 0.2;
    double excessiveWidthWeight = 1.0;
    // -9999.0 means not evaluated, 0.0 nothing exposed, 1.0 exposed at exposedPoint.
    double exposureAmount = -9999.0;
    Point3 exposedPoint;
};

} // namespace KTV
