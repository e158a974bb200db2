#pragma once
// Closes a solid's open bottom along a known ring.

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class TriangleMesh;

// Caps every open loop of target whose vertices span the box of ring (each side within slack mm)
// with a fan to the loop's centroid, wound like the faces it closes (capOpenLoops, corners welded at
// 1e-4 mm). The solids call it for the ring a base band would meet (the margin or the foot of the
// wall) once the band, if any, is on. Returns the number of loops closed; 0 for fewer than three
// ring points.
int capLoopAlongRing(TriangleMesh& target, const std::vector<Point3>& ring, double slack = 1e-3);

} // namespace KTV
