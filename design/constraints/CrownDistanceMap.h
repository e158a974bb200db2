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
    std::vector<Octree*> distanceTargets;
    bool heatMapOnVirtualCrown = false;
    std::array<bool, 2> neighbourPlaced = {};
    std::array<XForm, 2> neighbourTransforms;
};

} // namespace KTV
