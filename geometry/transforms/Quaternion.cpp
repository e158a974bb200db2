/*
 * Implements rotations as quaternions with the scalar part in w. setAxisAngle produces a unit
 * quaternion from a nonzero axis; rotate and inverse also accept other nonzero lengths, whereas
 * toAxisTriple does not correct for length.
 */
#include "geometry/transforms/Quaternion.h"

#include <cmath>

namespace KTV
{

namespace
{
// Hamilton product.
Quaternion product(const Quaternion& a, const Quaternion& b)
{
    return Quaternion(
        a.w * b.x + b.w * a.x + (a.y * b.z - a.z * b.y), a.w * b.y + b.w * a.y + (a.z * b.x - a.x * b.z),
        a.w * b.z + b.w * a.z + (a.x * b.y - a.y * b.x), a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z));
}
} // namespace

Quaternion& Quaternion::setAxisAngle(double angle, const Triplet& axis)
{
    // Half the angle is used because rotate multiplies by the quaternion on both sides. A turn of
    // 90 degrees about z gives about (0, 0, 0.707, 0.707).
    const double a = angle * 0.5 * 3.141592653589793 / 180.0;
    const Vector3 u = Vector3(axis).getNormalized();
    const double s = std::sin(a);
    x = u.x * s;
    y = u.y * s;
    z = u.z * s;
    w = std::cos(a);
    return *this;
}

Quaternion Quaternion::inverse() const
{
    const double n = x * x + y * y + z * z + w * w;
    return Quaternion(-x / n, -y / n, -z / n, w / n);
}

int Quaternion::rotate(Triplet& p) const
{
    const double norm = std::sqrt(w * w + x * x + y * y + z * z);
    // At length 1 the conjugate equals the inverse, so the exact comparison merely saves the
    // division.
    const Quaternion r = norm == 1.0 ? Quaternion(-x, -y, -z, w) : inverse();
    const Quaternion v = product(product(*this, Quaternion(p.x, p.y, p.z, 0.0)), r);
    p.x = v.x;
    p.y = v.y;
    p.z = v.z;
    return 0;
}

AxisTriple Quaternion::toAxisTriple() const
{
    return AxisTriple(Vector3(1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)),
                      Vector3(2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)),
                      Vector3(2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)));
}

} // namespace KTV
