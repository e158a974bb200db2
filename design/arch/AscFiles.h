#pragma once
// Text point files of the design models' diagnostics: one line "x y z" with three decimals per point.
// Each file is written to a temporary beside it and renamed into place; a file that cannot be written
// is skipped (false).

#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

class CoordinateFrame;

bool writeAscPoint(const std::string& path, const Point3& point);
bool writeAscPoints(const std::string& path, const std::vector<Point3>& points);
// The frame as points: along its third axis from the origin in steps of 0.03 scale up to 0.3 scale,
// then pairs along the first and the second axis in the same steps up to 0.2 scale.
bool writeAscFrame(const std::string& path, const CoordinateFrame& frame, double scale);

} // namespace KTV
