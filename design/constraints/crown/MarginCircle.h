#pragma once
// Margin points measured against a circle about the path-of-insertion axis: the milling blank and
// the counterbore ring of the blank and counterbore rules.

#include "design/constraints/PoiFrame.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace KTV
{

class TransformParameters;
class ToothPartDesign;

namespace detail
{

// How far the margin point must move along direction to reach the circle of radius about the
// axis: |v| / cos(angle(direction, v)) + 0.01, with v between the framed point and the circle's
// crossing furthest along direction. Applies only to a point outside the circle (outside true) or
// inside it (outside false); false, length unchanged, when it does not apply or the line misses.
bool lengthToCircle(const Transformer& frame, const Point3& point, const Vector3& direction, double radius,
                    bool outside, double& length);

// count samples of the contour: sample i is point floor(i * n / count) of its n points. Empty for
// an empty contour or a count of 0 or less.
std::vector<Point3> sampleContour(const std::vector<Point3>& contour, int count);

// Blank width check of a point at radius r from the axis in a blank of radius R: the excess is
// r - (R - 0.3) beyond R - 0.3, times 100 beyond R; acceptable unless r > R - tolerance.
bool blankWidthAcceptable(double r, double blankRadius, double tolerance, double& excess);

// The counterbore ring check of a sample at distance d: the penalty (before weighting) is
// (maxRadius - d + 0.2) x 5 inside maxRadius + 0.2, else 0; true when d lies inside bareMaxRadius.
bool counterboreRingViolated(double d, double maxRadius, double bareMaxRadius, double& penalty);

// The penalties of the twelve ring points (every 30 degrees, radius maxRadius) against the closed
// outline of framed samples (first and third coordinates): 0 inside, else the distance to the
// outline; 1e6 each for an empty outline.
std::vector<double> ringOutsideOutline(const std::vector<Point3>& outline, double maxRadius);

// Runs the four cardinal checks of an adjuster on the rule's tooth unit: facial (-Z), lingual
// (+Z), left (-X), right (+X). A point the measure reaches moves the margin centre by e / 2
// (towards the circle's inside when outside is set, else away from it) and changes the width by
// -e (outside) or +e, stores the margin, copies the centre to a crown sharing the abutment axis,
// logs "PARAMETER IS ADJUSTED (<tag> VIOLATION): name=<width>, value=<width>" and raises the
// unit's re-solve flag. radius gives the circle's radius from the unit's abutment.
using CircleMeasure = std::function<bool(const Transformer& frame, const Point3& point,
                                         const Vector3& direction, double radius, double& length)>;
void adjustMarginToCircle(ToothPartDesign& rule, double radius, bool outside, const std::string& tag,
                          const CircleMeasure& measure);

} // namespace detail
} // namespace KTV
