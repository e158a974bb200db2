#pragma once
// A direction or displacement. Angles come out in degrees; rotations take radians.

#include "geometry/vocabulary/Triplet.h"

#include <cmath>

namespace KTV
{

class Vector3 : public Triplet
{
public:
    Vector3() {}
    Vector3(double x_, double y_, double z_) : Triplet(x_, y_, z_) {}
    Vector3(const Vector3& o) : Triplet(o) {}
    Vector3(const Triplet& o) : Triplet(o) {}
    explicit Vector3(const double* v) : Triplet(v[0], v[1], v[2]) {}
    // The vector from one point to another: to - from.
    Vector3(const Triplet& from, const Triplet& to) : Triplet(to.x - from.x, to.y - from.y, to.z - from.z) {}
    ~Vector3() override {}

    Vector3 operator=(const Vector3& o)
    {
        Triplet::operator=(o);
        return *this;
    }
    Vector3 operator=(const Triplet& o)
    {
        Triplet::operator=(o);
        return *this;
    }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    // Divides by the length in place; a zero vector stays zero.
    Vector3 normalize()
    {
        const double len = length();
        if (len > 0.0)
        {
            x /= len;
            y /= len;
            z /= len;
        }
        return *this;
    }
    Vector3 getNormalized() const
    {
        Vector3 v(*this);
        v.normalize();
        return v;
    }
    Vector3 cross(const Triplet& o) const
    {
        return Vector3(y * o.z - o.y * z, o.x * z - o.z * x, x * o.y - o.x * y);
    }

    // Unsigned angle to other in degrees, 0..180; 0 when either vector has zero length.
    double angle(const Triplet& other) const;
    // Counter-clockwise angle from this to other in the XY plane, degrees in [0, 360].
    double angleXY(const Triplet& other) const;
    // angle() made negative when the turn from this to other is clockwise about axis.
    double signedAngle(const Triplet& other, const Triplet& axis) const;
    // this - t * (this . t / t . t); this unchanged when t is zero.
    Vector3 getPerpendicularComponent(const Triplet& t) const;
    // Right-handed rotation about axis (any length) by angle in radians; not normalised.
    // A zero axis leaves the vector unchanged.
    Vector3 rotateAboutAxis(const Triplet& axis, double angle) const;
    // rotateAboutAxis, normalised.
    Vector3 rotate(const Triplet& axis, double angle) const
    {
        return rotateAboutAxis(axis, angle).getNormalized();
    }
};

inline Vector3 operator*(const Vector3& a, double s)
{
    return Vector3(a.x * s, a.y * s, a.z * s);
}
inline Vector3 operator*(double s, const Vector3& a)
{
    return Vector3(a.x * s, a.y * s, a.z * s);
}

inline Vector3 cross(const Triplet& a, const Triplet& b)
{
    return Vector3(a.y * b.z - b.y * a.z, b.x * a.z - b.z * a.x, a.x * b.y - b.x * a.y);
}
inline Vector3 normalize(const Triplet& t)
{
    return Vector3(t).getNormalized();
}

inline Vector3 Vector3::rotateAboutAxis(const Triplet& axis, double angle) const
{
    const double len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (!(len > 0.0))
        return *this;
    const double kx = axis.x / len, ky = axis.y / len, kz = axis.z / len;
    const double c = std::cos(angle), s = std::sin(angle), u = 1.0 - c;
    return Vector3((kx * kx * u + c) * x + (kx * ky * u - kz * s) * y + (kx * kz * u + ky * s) * z,
                   (kx * ky * u + kz * s) * x + (ky * ky * u + c) * y + (ky * kz * u - kx * s) * z,
                   (kx * kz * u - ky * s) * x + (ky * kz * u + kx * s) * y + (kz * kz * u + c) * z);
}

} // namespace KTV
