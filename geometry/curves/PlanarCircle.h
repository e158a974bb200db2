#pragma once
// A circle in the plane: centre and radius, for placing points around it.

#include <cmath>

namespace KTV
{

struct PlanarCircle
{
    struct PlanePoint
    {
        double x;
        double y;
    };

    PlanarCircle(const PlanePoint& centre, double radius_) : x(centre.x), y(centre.y), radius(radius_) {}

    // (x + radius cos(angle), y + radius sin(angle)); angle in radians.
    PlanePoint pointAt(double angle) const
    {
        return PlanePoint{x + radius * std::cos(angle), y + radius * std::sin(angle)};
    }

    double x;
    double y;
    double radius;
};

} // namespace KTV
