#pragma once
// Penalises contact points of the crown that miss the neighbours.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class OptWeightConfig;
class ToothPartComp;

class ContactPointValidator : public ToothPartDesign
{
public:
    ContactPointValidator(int mode, const OptWeightConfig* weights, bool ignoreNeighbourCrowns);
    ~ContactPointValidator() override;

    void solve() override;

private:
    double adjacentDistance(ToothPartComp* adjacent, const std::vector<Point3>& samples,
                            const Vector3& direction);

private:
    bool ignoreNeighbourCrowns = false;
};

} // namespace KTV
