#pragma once
// Keeps the margin of a conus abutment above the gum and level with the next conus margin.

#include "design/constraints/crown/margin/MarginSoftTissue.h"
#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class OptWeightConfig;
class PointMatrix;

namespace detail
{
// The penalty of one margin point's tissue offset (mm, negative above the tissue): 0 up to ideal,
// then the offset above ideal, and from minimum on weight times the offset above minimum plus
// (minimum - ideal).
double conusTissuePenalty(double offset, double ideal, double minimum, double weight);
} // namespace detail

// Without equalisation each solve adds one penalty per margin point, stores the mean tissue offset
// on the margin component (conusHeight, -9999 when nothing was measured) and remembers the lowest
// margin point, which the virtual inspection measures afterwards. Equalising (optimisation with
// equalize) adds one penalty: the difference of the means against the next conus abutment of the
// arch, 0 without one. No cast-feature soft tissue: no penalty and the mean as it was.
class ConusMarginHeightValidator : public MarginSoftTissue
{
public:
    ConusMarginHeightValidator();
    ConusMarginHeightValidator(int mode, const OptWeightConfig* weights, bool equalize);
    ~ConusMarginHeightValidator() override;

    void solve() override;
    void solveTissueHeights();
    void solveEqualization();
    // Signed distance (mm) from the remembered point along the abutment axis to the soft tissue,
    // or -9999; origin and hit in case coordinates, patch the grid cell holding the hit.
    double distanceToSoftTissue(Point3& origin, Point3& hit, PointMatrix& patch);

private:
    bool equalize = false;
    double idealSuperGingival = -1.0;
    double minSuperGingival = -0.5;
    double minSuperGingivalViolationWeight = 10.0;
    Point3 maxOffsetPoint;
};

} // namespace KTV
