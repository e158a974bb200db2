#include "design/lsmcrown/DirectionRoutines.h"

#include "design/lsmcrown/TwoLineProfile.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"

#include <cmath>

namespace KTV
{

namespace
{

const double kPi = 3.141592653589793;

// Angle in degrees of v's y-z projection from +z, the sign of y ignored.
double angleFromZ(const Triplet& v)
{
    return std::atan2(std::fabs(v.y), v.z) * 180.0 / kPi;
}

Vector3 unitInYZ(double degrees)
{
    const double phi = degrees * kPi / 180.0;
    return Vector3(0.0, std::sin(phi), std::cos(phi));
}

} // namespace

double clearanceAt(const TwoLineProfile& profile, int lineIndex, const Point3& p, double startHeight,
                   bool& outside)
{
    outside = false;
    const Line& line = profile.lines[lineIndex == 0 ? 0 : 1];
    const Point3 foot = line.project(p);
    const double dist = foot.distance(p);
    if (foot.x > p.x)
        outside = true;

    const double q = profile.allowance;
    const double top = startHeight + 2.5 * q;
    double ramp = 0.0;
    if (p.y >= top)
        ramp = q;
    else if (p.y > startHeight)
        ramp = (p.y - startHeight) / top * q;

    if (outside)
        return ramp + dist;
    return dist < ramp ? ramp - dist : 0.0;
}

Vector3 tiltedDirection(const Vector3& v, double extraAngle)
{
    return unitInYZ(angleFromZ(v) + extraAngle);
}

Vector3 maxTiltedDirection(const Vector3& v, double centerFl, double centerMd, double angleFl, double angleMd,
                           double hexRotation, double extraAngle)
{
    Transformer m;
    makePoiTransformRotated(centerFl, centerMd, angleFl, angleMd, hexRotation, m);
    m.invert();
    const Vector3 s(0.0, m.get(1, 1), m.get(2, 1));
    const double thetaV = angleFromZ(v) + extraAngle;
    const double thetaS = angleFromZ(s);
    if (thetaV > thetaS)
        return unitInYZ(thetaV);
    return s;
}

bool rotateAndTest(const Vector3& u, const Vector3& w, double angle, double& value)
{
    const Vector3 axis = u.cross(w);
    // Parallel directions: the axis is undefined and nothing is turned.
    const Vector3 turned = axis.length() < 1e-12 ? u : u.rotateAboutAxis(axis, -angle * kPi / 180.0);
    value = turned.dot(w);
    return value > 0.0;
}

} // namespace KTV
