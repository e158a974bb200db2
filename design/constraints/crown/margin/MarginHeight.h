#pragma once
// Raises the margin where the shoulder would be too thin.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class OptWeightConfig;

class MarginHeight : public ToothPartDesign
{
public:
    MarginHeight();
    MarginHeight(int mode, const OptWeightConfig* weights);
    ~MarginHeight() override;

    void solve() override;
    bool raiseToLevel(const Transformer& frame, const Point3& point, const Vector3& axis, double level,
                      double& height);
};

} // namespace KTV
