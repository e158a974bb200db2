#pragma once
// Penalises contact points of the crown that miss the neighbours.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class AdjacentToothComp;
class Crown;
class OptWeightConfig;

namespace detail
{
// The 10 x 10 grid of the first NURBS surface over u in [u0, u1] and v in [0.1, 0.7] of the knot
// spans, in crown coordinates, row by row; empty without a surface or knots.
std::vector<Point3> proximalGrid(Crown& model, double u0, double u1);
} // namespace detail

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
