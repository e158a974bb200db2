/*
 * Builds straight curves by handing degree, knots and control points to the base class, through
 * its constructor for two points and through setData for a point list.
 */
#include "geometry/nurbs/NurbsLine.h"

#include "geometry/nurbs/NurbsBasis.h"
#include "geometry/vocabulary/PointVector.h"

namespace KTV
{

NurbsLine::NurbsLine(const Point3& a, const Point3& b)
    : NurbsCurve(1, {0.0, 0.0, 1.0, 1.0}, {Point4(a.x, a.y, a.z, 1.0), Point4(b.x, b.y, b.z, 1.0)})
{
}

NurbsLine::NurbsLine(int degree, const PointVector& points)
{
    // An empty list or a degree below 1 leaves the empty curve made by the base constructor.
    if (degree < 1 || points.size() == 0)
        return;
    std::vector<double> knots(2 * static_cast<std::size_t>(degree) + 2);
    makeClampedUniformKnots(degree, knots);
    const Point3 first = points.getPoint(0);
    const Point3 last = points.getPoint(points.size() - 1);
    std::vector<Point4> controlPoints;
    controlPoints.reserve(static_cast<std::size_t>(degree) + 1);
    for (int i = 0; i <= degree; ++i)
        controlPoints.emplace_back(first.interpolate(static_cast<double>(i) / degree, last));
    setData(degree, std::move(knots), std::move(controlPoints));
}

NurbsLine::~NurbsLine() = default;

} // namespace KTV
