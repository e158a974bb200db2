#pragma once
// A position in space.

#include "geometry/vocabulary/Triplet.h"

namespace KTV
{

class Point3 : public Triplet
{
public:
    Point3() {}
    Point3(double x_, double y_, double z_) : Triplet(x_, y_, z_) {}
    Point3(const Point3& o) : Triplet(o) {}
    Point3(const Triplet& o) : Triplet(o[0], o[1], o[2]) {}
    Point3(const XYZ& r) : Triplet(r) {}
    explicit Point3(const double* v) : Triplet(v[0], v[1], v[2]) {}
    ~Point3() override {}

    Point3 operator=(const Point3& o)
    {
        Triplet::operator=(o);
        return *this;
    }
    Point3 operator=(const Triplet& o)
    {
        Triplet::operator=(o);
        return *this;
    }
    Point3 operator=(const XYZ& r)
    {
        (*this)[0] = r.x;
        (*this)[1] = r.y;
        (*this)[2] = r.z;
        return *this;
    }

    // this + t * (other - this).
    Point3 interpolate(double t, const Triplet& other) const
    {
        return Point3(x + t * (other.x - x), y + t * (other.y - y), z + t * (other.z - z));
    }
    // Foot of this point on the plane; unitNormal must have unit length.
    Point3 projectOntoPlane(const Triplet& planePoint, const Triplet& unitNormal) const
    {
        const double d = (x - planePoint.x) * unitNormal.x + (y - planePoint.y) * unitNormal.y +
                         (z - planePoint.z) * unitNormal.z;
        return Point3(x - d * unitNormal.x, y - d * unitNormal.y, z - d * unitNormal.z);
    }
};

} // namespace KTV
