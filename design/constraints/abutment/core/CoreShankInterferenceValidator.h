#pragma once
// Checks that the milling tool shank clears the abutment core.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class OptWeightConfig;
struct Transformer;

namespace detail
{

// Where the milling tool's shank, standing on a counterbore prong tip, cuts into the cut's points
// (POI frame): summed depth below the shank and radial overlap, and the framed point last found.
struct ShankInterference
{
    double depth = 0.0;
    double overlap = 0.0;
    Point3 last;
};

// Tips are the prong detector's fourth list, bases its first; a tip is checked against the first
// base more than shankHeight - tolerance below it.
ShankInterference shankInterference(const std::vector<Point3>& points, const Transformer& frame,
                                    double shankHeight, double shankDiameter, double tolerance);

} // namespace detail

class CoreShankInterferenceValidator : public ToothPartDesign
{
public:
    CoreShankInterferenceValidator();
    CoreShankInterferenceValidator(int mode, const OptWeightConfig* weights);
    ~CoreShankInterferenceValidator() override;

    void solve() override;
    bool allowDuplicate() override;

public:
    bool isZirconia = false;
    bool zirconiaKnown = false;
    double shankHeight = 6.0;
    double shankDiameter = 3.15;
    double maxHeightFromSeating = 0.0;
};

} // namespace KTV
