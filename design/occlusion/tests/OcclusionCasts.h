#pragma once
// Synthetic casts for the plane estimators: height fields over a rectangle in a tilted frame,
// spherical cusps at known heights, faces wound so their normals point up the field or down it.

#include "design/features/CObj3D.h"
#include "design/occlusion/ToothSite.h"
#include "geometry/transforms/Quaternion.h"
#include "geometry/vocabulary/CoordinateFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace KTV::test
{

struct Cusp
{
    double x, y;   // centre in the field's plane (mm)
    double radius; // of the sphere
    double height; // of its top above the field's base
};

// Frame of a tilted occlusal plane: x along the arch, z the plane normal, tilted by angle (degrees)
// about the axis (1, 1, 0) / sqrt 2, origin at origin.
inline CoordinateFrame tiltedFrame(double angleDegrees, const Point3& origin = Point3(0, 0, 0))
{
    Quaternion q;
    q.setAxisAngle(angleDegrees, Triplet(1, 1, 0));
    Triplet x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    q.rotate(x);
    q.rotate(y);
    q.rotate(z);
    return CoordinateFrame(Vector3(x), Vector3(y), Vector3(z), origin);
}

// Height of the field at (x, y): base plus the highest cusp cap over the point.
inline double fieldHeight(double base, const std::vector<Cusp>& cusps, double x, double y)
{
    double h = base;
    for (const Cusp& c : cusps)
    {
        const double r2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
        if (r2 < c.radius * c.radius)
            h = std::max(h, base + c.height - c.radius + std::sqrt(c.radius * c.radius - r2));
    }
    return h;
}

// A grid of (nx + 1) x (ny + 1) vertices over [-halfX, halfX] x [-halfY, halfY] of the frame, at
// frame height sign * height(x, y). Faces point along +z of the frame unless facingDown.
inline CObj3D heightField(const CoordinateFrame& frame, double halfX, double halfY, double step,
                          const std::function<double(double, double)>& height, bool facingDown)
{
    CObj3D cast;
    const int nx = static_cast<int>(std::lround(2 * halfX / step));
    const int ny = static_cast<int>(std::lround(2 * halfY / step));
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
        {
            const double x = -halfX + i * step, y = -halfY + j * step;
            cast.addPoint(frame.toWorldPoint(Point3(x, y, height(x, y))));
        }
    const int w = nx + 1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
        {
            const int k = j * w + i;
            if (facingDown)
            {
                cast.addFace(IndexTriple(k, k + w, k + 1));
                cast.addFace(IndexTriple(k + 1, k + w, k + w + 1));
            }
            else
            {
                cast.addFace(IndexTriple(k, k + 1, k + w));
                cast.addFace(IndexTriple(k + 1, k + w + 1, k + w));
            }
        }
    return cast;
}

// A tooth site in inches at frame point (x, y, z) (mm) with the frame's z (or -z) as direction.
inline ToothSite siteAt(int tooth, const CoordinateFrame& frame, const Point3& local, bool up,
                        double radiusMm = 2.0)
{
    ToothSite site;
    site.toothNumber = tooth;
    const Point3 p = frame.toWorldPoint(local);
    site.sitePoint = Point3(p / 25.4);
    site.directionPoint = Point3((p + frame.zAxis * (up ? 10.0 : -10.0)) / 25.4);
    site.siteRadius = radiusMm / 25.4;
    return site;
}

inline double angleBetweenDegrees(const Vector3& a, const Vector3& b)
{
    const double c = a.getNormalized().dot(b.getNormalized());
    return std::acos(std::max(-1.0, std::min(1.0, c))) * 180.0 / M_PI;
}

} // namespace KTV::test
