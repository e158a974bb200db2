#pragma once
// The text form of a list of control points, shared by the crown offset and crown bottom records.

#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{
namespace detail
{
// Each point as "%.2f %.2f %.2f", points separated by one blank; "0.0" for an empty list.
std::string controlPointsText(const std::vector<Point3>& points);
// Words taken three at a time as x, y, z (a word that is no number gives 0); one or two words
// left over are ignored, so "0.0" and the empty text give an empty list.
std::vector<Point3> parseControlPoints(const std::string& text);
// Lists pairwise within 1e-6 per coordinate and of the same length.
bool nearPoints(const std::vector<Point3>& a, const std::vector<Point3>& b);
} // namespace detail
} // namespace KTV
