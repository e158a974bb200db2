#pragma once
// Penalises contact points of the crown that miss the neighbours.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class AdjacentToothComp;
class OptWeightConfig;

class ContactPointValidator : public ToothPartDesign
{
public:
    ContactPointValidator(int mode, const OptWeightConfig* weights, bool ignoreNeighbourCrowns);
    ~ContactPointValidator() override;

    void solve() override;

private:
    // The signed gap (mm, weighted 2.2 ahead and 10.0 inside) from the samples (case coordinates,
    // the contact point first) along direction to the adjacent tooth's surface; -1 when nothing
    // is hit. An anatomical crown weighs its contact point as if inside.
    double adjacentDistance(AdjacentToothComp* adjacent, const std::vector<Point3>& samples,
                            const Vector3& direction, bool anatomical);

private:
    bool ignoreNeighbourCrowns = false;
};

} // namespace KTV
