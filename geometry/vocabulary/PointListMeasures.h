#pragma once
// Ranges, extents and centres of point lists. Axes follow Triplet::operator[]: 0 x, 1 y,
// any other value z. Every function here needs a non-empty list.

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

// Minimum and maximum of one coordinate; returns the number of points.
int getRange(const std::vector<Point3>& points, int axis, double* min, double* max);
// min(|min|, |max|) of the axis range for mode -1, max(|min|, |max|) for any other mode.
double getAbsExtent(const std::vector<Point3>& points, int axis, int mode);
// The corners of the points' box, grown by slack on every side.
void getBounds(const std::vector<Point3>& points, double slack, Point3& low, Point3& high);
// Halfway between the minimum and maximum in x, y and z.
Point3 getBoundingBoxCenter(const std::vector<Point3>& points);
// x and z halfway between their extremes; y of the first point.
Point3 getCenterXZ(const std::vector<Point3>& points);
// The largest distance of a point from the y axis.
double getMaxRadiusXZ(const std::vector<Point3>& points);
// Index of the first point with the largest (smallest) z.
int indexOfMaxZ(const std::vector<Point3>& points);
int indexOfMinZ(const std::vector<Point3>& points);

} // namespace KTV
