#pragma once
// Outlines shared by the Willemin machining views.

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class Logger;
class Polyline;
class TriangleMesh;
class Vector3;

// The two open outlines of the web from level y0 to level y1: thickness, web centre, radius and
// height factor as the view reads them from its settings.
void buildWebOutlines(double y0, double y1, double thickness, const Point3& center, double radius,
                      double heightFactor, Polyline& outline1, Polyline& outline2);
// Six evenly spaced points of a ring into out: 0, or -1 (out unchanged) below 30 points.
int pickSixRingPoints(const std::vector<Point3>& points, std::vector<Point3>& out);
// A closed body between two outlines whose last point repeats the first: the ruled side (one
// subdivision each way), then each outline's polygon tessellated at level with its normal hint and
// wound against the side, the whole turned outward if it enclosed a negative volume. The
// vertex and triangle counts are logged at debug level after sideText and endsText (none when
// null). The body joins out only when the side and both ends succeeded; 0 or the failing step's
// result.
int addCappedRuledBody(const Polyline& outline1, const Polyline& outline2, const Vector3& normal1,
                       const Vector3& normal2, int level, const Logger& logger, const char* sideText,
                       const char* endsText, TriangleMesh& out);

} // namespace KTV
