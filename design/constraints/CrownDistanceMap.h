#pragma once
// Colours the crown by its distance to the neighbours and the opposing teeth.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/transforms/XForm.h"

#include <array>
#include <vector>

namespace KTV
{

class Octree;

class CrownDistanceMap : public ToothPartDesign
{
public:
    explicit CrownDistanceMap(int index);
    ~CrownDistanceMap() override;

    void solve() override;
    bool needsSolve() override;

private:
    // The targets of the pass: neighbour above, neighbour below, opposing teeth (entries may be
    // null); false without a cast-feature output for the tooth.
    bool prepare();

    std::vector<Octree*> distanceTargets;
    bool heatMapOnVirtualCrown = false;
    std::array<bool, 2> neighbourPlaced = {};
    std::array<XForm, 2> neighbourTransforms;
};

} // namespace KTV
