#pragma once
// The curve of a blend or wall column: a degree-2 B-spline over the column's control points
// (weights 1, clamped uniform knots on [0, 1]), starting at the first point and ending at the last.

#include "geometry/nurbs/NurbsCurve.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

NurbsCurve makeColumnCurve(const std::vector<Point3>& controlPoints);

} // namespace KTV
