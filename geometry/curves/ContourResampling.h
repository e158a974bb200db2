#pragma once
// Even resampling of a closed contour that winds around the vertical (y) axis: the margin
// height tool turns its irregular margin polyline into a fixed number of points with it.

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

// Thins points (in place) to those at least 5 degrees apart as seen from the y axis, measured
// in the XZ plane from the first point and never wrapping past 360, passes a closed quadratic
// interpolating curve through them and replaces them by count samples at equal parameter
// steps (the end, equal to the start, not repeated). count < 1 means thinned points + 1.
// Needs at least three thinned points; with fewer the thinned points are left as they are.
void resampleContourByAngle(std::vector<Point3>& points, int count);

namespace detail
{
// The thinning step: the first point, then every point whose angle about the y axis (from the
// first, counter-clockwise from x towards z, in [0, 360)) exceeds the last kept one by more
// than 5 degrees.
std::vector<Point3> thinContourByAngle(const std::vector<Point3>& points);
} // namespace detail

} // namespace KTV
