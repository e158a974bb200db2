#pragma once
// Signed horizontal distance from a margin to a contour.

#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class MarginComp;
class PointMatrix;

// The smallest signed horizontal distance (mm) from the margin samples of component to the closed
// contour formed by the first row of grid (case coordinates); negative for a sample inside the
// contour. marginPoint receives the sample that realises it, contourPoint the nearest contour
// point at the sample's height (both in the component's local frame). A margin without points
// gives the largest single-precision value.
double marginToContourDistance(MarginComp* component, const PointMatrix& grid, Point3& marginPoint,
                               Point3& contourPoint);

} // namespace KTV
