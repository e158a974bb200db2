/*
 * Declares the rule that tests margin points against the blank radius; solve() runs it and
 * checkPoint() judges a single point, handing back the verdict as the result and the overshoot
 * through excess.
 */
#pragma once
// Checks that the margin points stay inside the milling blank.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class OptWeightConfig;

class BlankWidthValidator : public ToothPartDesign
{
public:
    BlankWidthValidator();
    BlankWidthValidator(int mode, const OptWeightConfig* weights);
    ~BlankWidthValidator() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    bool checkPoint(const Point3& point, const Transformer& frame, double radius, double tolerance,
                    double& excess);
};

} // namespace KTV
