#pragma once
// Keeps sampled margin points at a target distance from the implant axis.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class OptWeightConfig;

class MarginRadius : public ToothPartDesign
{
public:
    MarginRadius(int mode, const OptWeightConfig* weights, double targetRadius, double tolerance);
    ~MarginRadius() override;

    void solve() override;
    // Penalty of one margin point carried by the abutment's path-of-insertion transform: the
    // part of its distance from the target radius beyond 0.9 x tolerance, else 0.
    double radialDeviation(const Point3& point);

private:
    double targetRadius = 0.0;
    double tolerance = 0.0;
};

} // namespace KTV
