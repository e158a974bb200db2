/*
 * Fits cusp heights and margin widths to the blank by editing parameters directly instead of
 * adding penalties; blankRadiusExcess writes amount only when it returns true.
 */
#pragma once
// Pulls the margin back inside the milling blank.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class HardMaximum : public ToothPartDesign
{
public:
    HardMaximum();
    ~HardMaximum() override;

    void solve() override;
    bool blankRadiusExcess(const Transformer& transform, const Point3& point, const Vector3& direction,
                           double radius, double& amount);
};

} // namespace KTV
