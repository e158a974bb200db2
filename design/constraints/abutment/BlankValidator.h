#pragma once
// Checks that the abutment fits into its milling blank.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class AbutmentComp;
class OptWeightConfig;

namespace detail
{

// The milling blank as a cylinder about the POI axis (frame's second coordinate), radius and
// height in mm. Each test gives the excess beyond 0.2 inside the limit (the penalty) and fails
// beyond the violation tolerance.
struct BlankCylinder
{
    BlankCylinder(const Transformer& frame, double radius, double height, double tolerance);
    bool exceedsWidth(const Point3& point, double& excess) const;
    bool exceedsHeight(const Point3& point, double& excess) const;

    Transformer frame;
    double radius;
    double height;
    double tolerance;
};

} // namespace detail

class BlankValidator : public ToothPartDesign
{
public:
    BlankValidator();
    BlankValidator(int mode, const OptWeightConfig* weights);
    ~BlankValidator() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    // The core's profile curves, 30 samples each above the occlusal profile, against the cylinder;
    // one penalty per curve, 1.0 for each curve missing up to the core's resolution.
    void checkCoreProfiles(AbutmentComp& abutment, const detail::BlankCylinder& cylinder);
};

} // namespace KTV
