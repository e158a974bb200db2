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

// With auto fix on it raises the margin heights from the conus geometry instead of reporting.
class ConusMinMarginHeightValidator : public ToothPartDesign
{
public:
    ConusMinMarginHeightValidator();
    explicit ConusMinMarginHeightValidator(bool autoFix);
    ~ConusMinMarginHeightValidator() override;

    void solve() override;
    // Writes raised margin heights into parameters; true when it did.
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
