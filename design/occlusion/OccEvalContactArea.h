#pragma once
// A contact area of an evaluation: the probe and the ring points in contact around it.

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

struct OccEvalContactArea
{
    std::vector<Point3> points; // evaluated-arch coordinates
    double radius = 0.0;
    int toothClass = 0;
    int side = 0;
};

} // namespace KTV
