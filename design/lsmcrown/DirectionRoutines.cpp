/*
 * Computes a point's clearance against a profile line and derives tilted directions in the y-z
 * plane. Tilting and turning are left to inclineFromZ and turnAndTest, which tiltedDirection and
 * rotateAndTest merely pass on to. maxTiltedDirection uses the same tilt, but weighs it against a
 * direction taken from the inverted insertion transform.
 */
#include "design/lsmcrown/DirectionRoutines.h"

#include "design/lsmcrown/TwoLineProfile.h"
#include "design/models/DraftDirections.h"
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

    // With a ramp of 0.3 and a distance of 0.1 the result is 0.4 outside and 0.2 inside; inside it
    // never drops below 0.
    if (outside)
        return ramp + dist;
    return dist < ramp ? ramp - dist : 0.0;
}

Vector3 tiltedDirection(const Vector3& v, double extraAngle)
{
    return inclineFromZ(v, extraAngle);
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
    // The direction farther from +z wins: v at 10 degrees with 5 extra beats s at 12, but not s at
    // 20. A tie returns s, which is not normalised here.
    if (thetaV > thetaS)
        return inclineFromZ(v, extraAngle);
    return s;
}

bool rotateAndTest(const Vector3& u, const Vector3& w, double angle, double& value)
{
    return turnAndTest(u, w, angle, value);
}

} // namespace KTV
