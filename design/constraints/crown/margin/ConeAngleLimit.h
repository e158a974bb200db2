#pragma once
// The cone angle allowed below a margin side: the base cone's maximum, lowered where the part's
// path-of-insertion axis leans away from that side. Built by the margin height adjuster per solve.

#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class ConeAngleLimit
{
public:
    // The axis is the image of (0, -1, 0) under the path-of-insertion frame of the two tilt angles
    // and the hex rotation (degrees, zero centre offsets). maximum and added in degrees.
    ConeAngleLimit(double angleFl, double angleMd, double hexRotation, double maximum, double added);

    // min(maximum, axis angle + added) in degrees for the horizontal direction d: the axis angle is
    // the signed angle between the vertical (0, -1, 0) and the axis projected into the plane of the
    // vertical and d (the axis turned to lie within 90 degrees of the vertical), positive when the
    // axis leans towards d. A d along the vertical gives axis angle 0.
    double angle(const Vector3& d) const;

    const Vector3& axis() const { return m_axis; }

private:
    Vector3 m_axis;
    double m_maximum;
    double m_added;
};

} // namespace KTV
