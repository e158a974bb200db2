#pragma once
// The keep-out zone above the implant interface in a profile plane: a boundary of one or two
// straight segments rising from the interface radius. Emergence profiles and single points are
// checked against it with a clearance; penetrations become penalty values.

#include "geometry/vocabulary/Line.h"

#include <vector>

namespace KTV
{

class EmergenceProfile;
class Point3;

class KeepOutProfile
{
public:
    KeepOutProfile(double baseRadius, double firstRadius, double firstHeight, double secondRadius,
                   double secondHeight, bool skipClearanceTest);

    // Clears penalties and appends one value for the point.
    void checkPoint(const Point3& point, double lowHeight, bool& inside);
    // Checks a computed emergence profile; fills penalties when collectPenalties.
    void checkProfile(const EmergenceProfile& profile, bool& violation, double lowHeight, double heightOffset,
                      double profileRadius, bool collectPenalties, double lowHeightThreshold, double unused);

    double baseRadius = 0.0;
    double firstRadius = 0.0;
    double firstHeight = 0.0;
    double secondRadius = 0.0;
    double secondHeight = 0.0;
    double firstAngle = 0.0;  // radians from the height axis
    double secondAngle = 0.0; // radians; 0 without a second segment
    bool hasSecondSegment = false;
    Line segments[2];
    bool skipClearanceTest = false;
    std::vector<double> penalties;
    double clearance = 0.04;
};

} // namespace KTV
