/*
 * Turns an irregular closed contour into samples at even parameter steps: thin the points by
 * angle, close the list and interpolate it, then sample the curve. The list is overwritten right
 * after thinning, so a later early return leaves the thinned points, not the input.
 */
#include "geometry/curves/ContourResampling.h"

#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/vocabulary/PointVector.h"

#include <cmath>

namespace KTV
{

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kMinimumStep = 5.0; // degrees
} // namespace

namespace detail
{

std::vector<Point3> thinContourByAngle(const std::vector<Point3>& points)
{
    if (points.empty())
        return {};
    const Point3& first = points.front();
    const double rx = first.x, rz = first.z;
    std::vector<Point3> thinned{first};
    double lastAngle = 0.0;
    for (std::size_t k = 1; k < points.size(); ++k)
    {
        const double dx = points[k].x, dz = points[k].z;
        double angle = std::atan2(rx * dz - rz * dx, rx * dx + rz * dz);
        if (angle < 0.0)
            angle += 2.0 * kPi;
        angle *= 180.0 / kPi;
        // Measured from the last kept point, not the previous one: angles 0, 3, 6, 10, 12 keep 0,
        // 6 and 12. Once an angle near 360 is kept, points of a second turn are shut out.
        if (angle - lastAngle > kMinimumStep)
        {
            thinned.push_back(points[k]);
            lastAngle = angle;
        }
    }
    return thinned;
}

} // namespace detail

void resampleContourByAngle(std::vector<Point3>& points, int count)
{
    if (points.empty())
        return;
    points = detail::thinContourByAngle(points);
    if (points.size() < 3)
        return;

    PointVector closed(points);
    closed.append(points.front());
    if (count < 1)
        count = closed.size();
    const InterpolatedCurve curve(2, closed, true, nullptr, nullptr);
    if (curve.getNumberOfKnots() == 0)
        return;
    const double t0 = curve.getStartParameter(), t1 = curve.getEndParameter();
    points.clear();
    for (int i = 0; i < count; ++i)
        points.push_back(curve.evaluate(t0 + (static_cast<double>(i) / count) * (t1 - t0)));
}

} // namespace KTV
