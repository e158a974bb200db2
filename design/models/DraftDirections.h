#pragma once
// The two direction tests the abutment models share with the crown routines (which forward to
// them): a direction tilted in the y-z plane and a drafted direction tested against a normal.
// Angles in degrees.

#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

// (0, sin, cos) of the angle of v's y-z projection from +z (sign of y ignored) plus extraAngle.
Vector3 inclineFromZ(const Vector3& v, double extraAngle);
// u turned by -angle about u x w, dotted with w into value; true when value > 0. Parallel u and
// w (|u x w| < 1e-12) are not turned.
bool turnAndTest(const Vector3& u, const Vector3& w, double angle, double& value);

} // namespace KTV
