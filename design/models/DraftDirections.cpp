/*
 * Builds and tests directions by angles given in degrees.
 */
#include "design/models/DraftDirections.h"

#include <cmath>

namespace KTV
{

namespace
{

const double kPi = 3.141592653589793;

} // namespace

Vector3 inclineFromZ(const Vector3& v, double extraAngle)
{
    // x and the sign of y are ignored: (0, 1, 1) is 45 degrees from z, and 10 extra give (0,
    // 0.819, 0.574).
    const double phi = (std::atan2(std::fabs(v.y), v.z) * 180.0 / kPi + extraAngle) * kPi / 180.0;
    return Vector3(0.0, std::sin(phi), std::cos(phi));
}

bool turnAndTest(const Vector3& u, const Vector3& w, double angle, double& value)
{
    const Vector3 axis = u.cross(w);
    // Parallel vectors define no rotation axis, so u stays unturned.
    const Vector3 turned = axis.length() < 1e-12 ? u : u.rotateAboutAxis(axis, -angle * kPi / 180.0);
    value = turned.dot(w);
    return value > 0.0;
}

} // namespace KTV
