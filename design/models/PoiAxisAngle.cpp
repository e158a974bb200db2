/*
 * Turns the tilt of one fixed axis into a limit angle that varies with direction: the constructor
 * builds the axis through the origin, and getLimitAngle projects it onto the vertical plane of the
 * given point and measures it there.
 */
#include "design/models/PoiAxisAngle.h"

#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Point3.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

namespace
{

// Unsigned angle between two vectors in radians.
double angleBetween(const Vector3& a, const Vector3& b)
{
    return std::atan2(a.cross(b).length(), a.dot(b));
}

} // namespace

PoiAxisAngle::PoiAxisAngle(double firstAngle, double secondAngle, double rotation, double maxAngle_,
                           double angleOffset_)
    : maxAngle(maxAngle_), angleOffset(angleOffset_)
{
    Transformer m;
    makePoiTransformRotated(0.0, 0.0, firstAngle, secondAngle, rotation, m);
    const Vector3 direction(-m.get(0, 1), -m.get(1, 1), -m.get(2, 1));
    axis = std::make_unique<Line>(direction, Point3(0.0, 0.0, 0.0));
}

PoiAxisAngle::~PoiAxisAngle() = default;

void PoiAxisAngle::getLimitAngle(const Point3& p, double& limit)
{
    const Vector3 normal(p.z, 0.0, -p.x);
    const Plane4 plane(normal, Point3(0.0, 0.0, 0.0));
    Vector3 v = plane.project(*axis).getDirection();
    const Vector3 up(0.0, -1.0, 0.0);
    if (angleBetween(-v, up) < angleBetween(v, up))
        v = -v;
    double theta = angleBetween(v, up);
    const Vector3 w = v.cross(up);
    // A tilt towards p counts as positive, a tilt away from it as negative. With an offset of 30
    // and a maximum of 60, a tilt of 10 degrees gives 40 towards p and 20 away from it.
    if (angleBetween(normal, -w) < angleBetween(normal, w))
        theta = -theta;
    limit = std::min(maxAngle, theta * 180.0 / 3.14159265358979323846 + angleOffset);
}

double interpolate(double t, double a, double b)
{
    return b + t * (a - b);
}

} // namespace KTV
