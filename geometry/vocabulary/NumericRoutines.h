#pragma once
// Small scalar and planar routines: cubic roots, 2D angles and rotations, clamped
// interpolation and interval search.

#include "geometry/vocabulary/Triplet.h"

#include <vector>

namespace KTV
{

// Real roots of x^3 + a2 x^2 + a1 x + a0 = 0. *count becomes 1 (only roots->x written)
// or 3 (x, y and z written; repeated roots appear repeatedly).
void solveCubic(double a2, double a1, double a0, int* count, XYZ* roots);

// Angle in radians from (ax, ay) to (bx, by), counter-clockwise, in [0, 2 pi).
double angleBetween2D(double ax, double ay, double bx, double by);

// (x, y) rotated counter-clockwise by angle (radians).
void rotate2D(double x, double y, double angle, double* outX, double* outY);

// Linear interpolation between (x0, y0) and (x1, y1) with x clamped to [x0, x1]; slope 1
// when |x1 - x0| <= 1e-6. Expects x0 <= x1.
double interpolateClamped(double y0, double y1, double x0, double x1, double x);

// On ascending values: the largest i with v[i] <= x (n - 2 for x = v[n-1]), -1 below the
// first value, n - 1 above the last. -1 for an empty list.
int findInterval(double x, const std::vector<double>& v);

} // namespace KTV
