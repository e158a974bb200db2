#pragma once
// Clearance against a profile line and the tilting and testing of directions in the y-z plane, used
// by the crown and abutment models. Angles in degrees, lengths in mm.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

struct TwoLineProfile;

// Clearance of p against line lineIndex (0 or 1) of the profile: a ramp of the allowance from the
// start height, plus or minus the distance to the line; outside is set when the foot lies beyond
// p in x.
double clearanceAt(const TwoLineProfile& profile, int lineIndex, const Point3& p, double startHeight,
                   bool& outside);
// (0, sin, cos) of the angle of v's y-z projection from +z, increased by extraAngle.
Vector3 tiltedDirection(const Vector3& v, double extraAngle);
// The tilted direction of v after the point-of-insertion transform of the five values.
Vector3 maxTiltedDirection(const Vector3& v, double centerFl, double centerMd, double angleFl, double angleMd,
                           double hexRotation, double extraAngle);
// Turns u by -angle about the normalised u x w; value receives the dot product of the result with w;
// true when value > 0.
bool rotateAndTest(const Vector3& u, const Vector3& w, double angle, double& value);

} // namespace KTV
