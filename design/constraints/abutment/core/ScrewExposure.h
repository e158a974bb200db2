#pragma once
// Keeps the abutment core and its occlusal surface out of the space the screw head needs.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

// The screw-head space (channel, chamfer cone, seat disc) is measured in the path-of-insertion
// frame; the geometry is read from the screw record on the first solve. The virtual inspection
// reads maxExposure after a solve.
class ScrewExposure : public ToothPartDesign
{
public:
    ScrewExposure();
    ScrewExposure(int mode, const OptWeightConfig* weights);
    ~ScrewExposure() override;

    void solve() override;

public:
    bool screwGeometryReady = false;
    bool hasChamfer = false;
    double depthTop = 0.0;
    double rHead = 0.0;
    double chamfer = 0.0;
    double rSeat = 0.0;
    double maxExposure = 0.0;
};

} // namespace KTV
