/*
 * Answers distance, nearest-point and intersection queries for bounded pieces of lines. Point
 * queries project onto the carrier line and fall back to the end points outside 0 to 1;
 * intersections come from intersectLines and are then filtered by each segment's parameter range.
 */
#include "geometry/vocabulary/LineSegment.h"

namespace KTV
{

namespace
{
double rawParameter(const Line& line, const Point3& p)
{
    const Vector3 d = line.getDirection();
    return d.dot(Vector3(line.getOrigin(), p)) / d.dot(d);
}
} // namespace

double LineSegment::distance(const Point3& p) const
{
    const double u = rawParameter(m_line, p);
    // A zero-length segment makes u NaN, which fails both comparisons, so the end points decide.
    if (u >= 0.0 && u <= 1.0)
        return m_line.getPointAt(u).distance(p);
    const double ds = getStartPoint().distance(p);
    const double de = getEndPoint().distance(p);
    return ds < de ? ds : de;
}

Point3 LineSegment::closestPoint(const Point3& p) const
{
    const double u = rawParameter(m_line, p);
    if (u >= 0.0 && u <= 1.0)
        return m_line.getPointAt(u);
    const Point3 start = getStartPoint(), end = getEndPoint();
    return end.distance(p) > start.distance(p) ? start : end;
}

bool LineSegment::intersect(const LineSegment& other, Point3& point) const
{
    return intersectSegments(*this, other, &point, nullptr, nullptr);
}

bool intersectSegments(LineSegment a, LineSegment b, Point3* point, double* ta, double* tb)
{
    // Results go to locals first, since intersectLines may succeed at a point outside the segments
    // and the caller's outputs must then stay untouched.
    Point3 p;
    double t1 = 0.0, t2 = 0.0;
    if (intersectLines(a.getLine(), b.getLine(), p, t1, t2) != 1)
        return false;
    if (t1 < a.getStartParameter() || t1 > a.getEndParameter() || t2 < b.getStartParameter() ||
        t2 > b.getEndParameter())
        return false;
    if (point)
        *point = p;
    if (ta)
        *ta = t1;
    if (tb)
        *tb = t2;
    return true;
}

} // namespace KTV
