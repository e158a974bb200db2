#pragma once
// One tooth position of the automatic arch set-up's site list. Points and radius are in inches.

#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class ToothSite
{
public:
    // 1 to 32; 1 to 16 upper jaw, 17 to 32 lower jaw.
    int toothNumber = 0;
    Point3 sitePoint;
    // The unit vector from sitePoint to directionPoint points from the tooth's jaw towards the
    // opposing jaw (the occlusal direction).
    Point3 directionPoint;
    double siteRadius = 0.0;
};

} // namespace KTV
