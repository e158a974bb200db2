#pragma once
// A local frame: three axes (unit length when given to the constructor) and an origin,
// with conversions between frame and world coordinates. The local conversions invert the
// world ones only for orthonormal axes; nothing checks that.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class AxisTriple;

class CoordinateFrame
{
public:
    // Unit axes, origin (0, 0, 0).
    CoordinateFrame() : xAxis(1, 0, 0), yAxis(0, 1, 0), zAxis(0, 0, 1) {}
    // Copies and normalises each axis; no orthogonalisation.
    CoordinateFrame(const Vector3& x, const Vector3& y, const Vector3& z, const Point3& origin_)
        : xAxis(x.getNormalized()), yAxis(y.getNormalized()), zAxis(z.getNormalized()), origin(origin_)
    {
    }
    CoordinateFrame(const CoordinateFrame& other) = default;
    ~CoordinateFrame();

    CoordinateFrame operator=(const CoordinateFrame& other)
    {
        xAxis = other.xAxis;
        yAxis = other.yAxis;
        zAxis = other.zAxis;
        origin = other.origin;
        return *this;
    }

    // z = a x b, x = a, y = z x x, all normalised; returns 0. Parallel or zero vectors
    // (|a x b| < 1e-6) leave the frame unchanged and return 4. The origin is not touched.
    int setAxes(Vector3 a, Vector3 b);
    // Rows x, y, z.
    AxisTriple toAxisTriple() const;
    // False when |x cross y| or |y cross z| is below 0.01: the all-zero "no result" frame and
    // degenerate axes are not valid.
    bool isValid() const
    {
        return xAxis.cross(yAxis).length() >= 0.01 && yAxis.cross(zAxis).length() >= 0.01;
    }

    Vector3 toLocalVector(const Triplet& v) const
    {
        return Vector3(xAxis.dot(v), yAxis.dot(v), zAxis.dot(v));
    }
    Point3 toLocalPoint(const Triplet& p) const { return Point3(toLocalVector(p - origin)); }
    Vector3 toWorldVector(const Triplet& v) const { return Vector3(xAxis * v.x + yAxis * v.y + zAxis * v.z); }
    Point3 toWorldPoint(const Triplet& p) const { return Point3(toWorldVector(p) + origin); }

    Vector3 xAxis;
    Vector3 yAxis;
    Vector3 zAxis;
    Point3 origin;
};

void swap(CoordinateFrame& a, CoordinateFrame& b);

} // namespace KTV
