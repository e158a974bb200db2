#include "geometry/vocabulary/PointListMeasures.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

int getRange(const std::vector<Point3>& points, int axis, double* min, double* max)
{
    if (points.empty())
        return 0;
    double lo = points[0][axis], hi = lo;
    for (const Point3& p : points)
    {
        lo = std::min(lo, p[axis]);
        hi = std::max(hi, p[axis]);
    }
    if (min)
        *min = lo;
    if (max)
        *max = hi;
    return static_cast<int>(points.size());
}

double getAbsExtent(const std::vector<Point3>& points, int axis, int mode)
{
    double lo = 0.0, hi = 0.0;
    getRange(points, axis, &lo, &hi);
    if (mode == -1)
        return std::min(std::fabs(lo), std::fabs(hi));
    return std::max(std::fabs(lo), std::fabs(hi));
}

void getBounds(const std::vector<Point3>& points, double slack, Point3& low, Point3& high)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        getRange(points, axis, &low[axis], &high[axis]);
        low[axis] -= slack;
        high[axis] += slack;
    }
}

Point3 getBoundingBoxCenter(const std::vector<Point3>& points)
{
    Point3 centre;
    for (int axis = 0; axis < 3; ++axis)
    {
        double lo = 0.0, hi = 0.0;
        getRange(points, axis, &lo, &hi);
        centre[axis] = (lo + hi) / 2.0;
    }
    return centre;
}

Point3 getCenterXZ(const std::vector<Point3>& points)
{
    double x0 = 0.0, x1 = 0.0, z0 = 0.0, z1 = 0.0;
    getRange(points, 0, &x0, &x1);
    getRange(points, 2, &z0, &z1);
    return Point3((x0 + x1) / 2.0, points.empty() ? 0.0 : points[0].y, (z0 + z1) / 2.0);
}

double getMaxRadiusXZ(const std::vector<Point3>& points)
{
    double radius = 0.0;
    for (const Point3& p : points)
        radius = std::max(radius, std::sqrt(p.x * p.x + p.z * p.z));
    return radius;
}

int indexOfMaxZ(const std::vector<Point3>& points)
{
    int best = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].z > points[static_cast<std::size_t>(best)].z)
            best = static_cast<int>(i);
    return best;
}

int indexOfMinZ(const std::vector<Point3>& points)
{
    int best = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].z < points[static_cast<std::size_t>(best)].z)
            best = static_cast<int>(i);
    return best;
}

} // namespace KTV
