#pragma once
// Rotation about an axis through the origin. The axis-angle form takes degrees.

#include "geometry/transforms/AxisTriple.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class Quaternion
{
public:
    // All zero.
    Quaternion() : x(0.0), y(0.0), z(0.0), w(0.0) {}
    Quaternion(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Rotation by angle (degrees) about axis (normalised here).
    Quaternion& setAxisAngle(double angle, const Triplet& axis);
    Vector3 getVector() const { return Vector3(x, y, z); }
    // (-x, -y, -z, w) / (x^2 + y^2 + z^2 + w^2).
    Quaternion inverse() const;
    // Rotates p in place (right-hand rule); a scaled quaternion rotates like the unit one.
    // Returns 0.
    int rotate(Triplet& p) const;
    // The rotation matrix as three rows; a rotation only for a unit quaternion.
    AxisTriple toAxisTriple() const;

    double x;
    double y;
    double z;
    double w;
};

} // namespace KTV
