#pragma once
// Keeps the margin of a conus abutment high enough above the base-surface transition curve.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"

#include <array>
#include <vector>

namespace KTV
{

class MarginParameters;
class Transformer;

// Compares the margin, point by point, with the base surface's constraint transition curve less
// "Model"/"MinMarginHeightAllowrcance". With auto fix on it raises the margin heights from the
// conus geometry instead of reporting; a fix refused on a conus abutment (too few points, a zero
// taper, an impossible tilt) is reported. Runs only on a valid abutment whose margin record is
// marked modified.
class ConusMinMarginHeightValidator : public ToothPartDesign
{
public:
    ConusMinMarginHeightValidator();
    explicit ConusMinMarginHeightValidator(bool autoFix);
    ~ConusMinMarginHeightValidator() override;

    void solve() override;
    // Writes raised margin heights into parameters; true when it did. transform maps the base
    // frame into the margin frame; false (parameters untouched) without a conus abutment, with key
    // points of fewer than four points, a taper of 1e-6 degrees or less or an impossible tilt.
    bool autoFixMarginHeights(const Transformer& transform, const std::vector<Point3>& marginPoints,
                              MarginParameters& parameters, double allowance, double worstExcess);
    // The four key points of a closed point list; 0, or -2 (key points at the origin) for
    // fewer than four points.
    static int getQuarterPoints(const std::vector<Point3>& points, std::array<Point3, 4>& keyPoints);
    // The key points' distances from the y axis and heights (-y); the result of getQuarterPoints.
    static int getQuarterHeights(const std::vector<Point3>& points, std::array<double, 4>& radii,
                                 std::array<double, 4>& heights);
    // Index of the largest y when lowest, else of the smallest; first on ties, -1 when empty.
    static int findExtremeIndex(const std::vector<Point3>& points, bool lowest);

private:
    bool autoFix = false;
};

} // namespace KTV
