#pragma once
// Keeps the margin of a conus abutment above the gum and level with the next conus margin.

#include "design/constraints/crown/margin/MarginSoftTissue.h"
#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class OptWeightConfig;
class PointMatrix;

// Without equalisation each solve stores the mean tissue offset on the margin component and
// remembers the lowest margin point, which the virtual inspection measures afterwards.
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
