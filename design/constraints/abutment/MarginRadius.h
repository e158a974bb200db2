#pragma once
// Keeps sampled margin points at a target distance from the implant axis.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class OptWeightConfig;
class Transformer;

class MarginRadius : public ToothPartDesign
{
public:
    MarginRadius(int mode, const OptWeightConfig* weights, double targetRadius, double tolerance);
    ~MarginRadius() override;

    void solve() override;
    // Penalty of one margin point carried by the path-of-insertion transform: the part of its
    // radial deviation beyond 0.9 x tolerance, else 0.
    double radialDeviation(const Point3& point, const Transformer& poiTransform) const;

private:
    double targetRadius = 0.0;
    double tolerance = 0.0;
};

} // namespace KTV
