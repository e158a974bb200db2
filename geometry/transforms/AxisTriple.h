#pragma once
// A 3 x 3 matrix held as three row vectors: the rotation form of frames, quaternions and lines.

#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class AxisTriple
{
public:
    AxisTriple() {}
    AxisTriple(const Vector3& a, const Vector3& b, const Vector3& c) : r0(a), r1(b), r2(c) {}
    AxisTriple(const Triplet& a, const Triplet& b, const Triplet& c) : r0(a), r1(b), r2(c) {}
    ~AxisTriple() {}

    // 0 gives the first row, 1 the second, every other index the third.
    Vector3& operator[](int i) { return i == 0 ? r0 : (i == 1 ? r1 : r2); }
    const Vector3& operator[](int i) const { return i == 0 ? r0 : (i == 1 ? r1 : r2); }

    // transpose(m) v = v.x r0 + v.y r1 + v.z r2.
    Triplet multiplyTransposed(const Triplet& v) const
    {
        return Triplet(v.x * r0.x + v.y * r1.x + v.z * r2.x, v.x * r0.y + v.y * r1.y + v.z * r2.y,
                       v.x * r0.z + v.y * r1.z + v.z * r2.z);
    }
    AxisTriple transpose() const
    {
        return AxisTriple(Vector3(r0.x, r1.x, r2.x), Vector3(r0.y, r1.y, r2.y), Vector3(r0.z, r1.z, r2.z));
    }
    // r0 . (r1 x r2) of the given triple.
    static double determinant(AxisTriple m) { return m.r0.dot(m.r1.cross(m.r2)); }

    Vector3 r0;
    Vector3 r1;
    Vector3 r2;
};

// (r0 . v, r1 . v, r2 . v).
inline Triplet operator*(const AxisTriple& m, const Triplet& v)
{
    return Triplet(m.r0.dot(v), m.r1.dot(v), m.r2.dot(v));
}

} // namespace KTV
