#pragma once
// Outlines shared by the Willemin machining views.

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class Polyline;

// The two open outlines of the web from level y0 to level y1: thickness, web centre, radius and
// height factor as the view reads them from its settings.
void buildWebOutlines(double y0, double y1, double thickness, const Point3& center, double radius,
                      double heightFactor, Polyline& outline1, Polyline& outline2);
// Six evenly spaced points of a ring into out: 0, or -1 (out unchanged) below 30 points.
int pickSixRingPoints(const std::vector<Point3>& points, std::vector<Point3>& out);

} // namespace KTV
