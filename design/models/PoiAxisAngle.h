#pragma once
// The limit of the emergence angle set by the tilt of the path-of-insertion axis: per vertical plane
// through the implant axis, the POI tilt in that plane plus an offset, bounded by a maximum.

#include <memory>

namespace KTV
{

class Line;
class Point3;

class PoiAxisAngle
{
public:
    // Angles in degrees.
    PoiAxisAngle(double firstAngle, double secondAngle, double rotation, double maxAngle, double angleOffset);
    ~PoiAxisAngle();

    // The limit in degrees for the vertical plane through the y axis and p.
    void getLimitAngle(const Point3& p, double& limit);

    double maxAngle = 0.0;    // degrees
    double angleOffset = 0.0; // degrees
    std::unique_ptr<Line> axis;
};

// b + t (a - b).
double interpolate(double t, double a, double b);

} // namespace KTV
