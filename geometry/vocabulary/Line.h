#pragma once
// An infinite straight line: a direction (not normalised; its length is the unit of the
// parameter) and the origin at parameter 0.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class Line
{
public:
    Line() {}
    // Parameter 0 at from, 1 at to.
    Line(const Point3& from, const Point3& to) : m_direction(from, to), m_origin(from) {}
    Line(const Vector3& direction, const Point3& origin) : m_direction(direction), m_origin(origin) {}
    Line(const Line& other) = default;
    Line operator=(const Line& other)
    {
        m_direction = other.m_direction;
        m_origin = other.m_origin;
        return *this;
    }

    Vector3 getDirection() const { return m_direction; }
    Point3 getOrigin() const { return m_origin; }
    Point3 getPointAt(double t) const { return Point3(m_origin + m_direction * t); }
    void getPointAt(double t, Point3& out) const { out = m_origin + m_direction * t; }
    // ((p - origin) . direction) / (direction . direction).
    double getParameter(const Point3& p) const
    {
        return Vector3(m_origin, p).dot(m_direction) / m_direction.dot(m_direction);
    }
    // The orthogonal foot of p.
    Point3 project(const Point3& p) const { return getPointAt(getParameter(p)); }
    double distance(const Point3& p) const { return project(p).distance(p); }
    // True only for directions of the same sense: |d1 . d2 - |d1| |d2|| < 1e-6.
    bool isParallel(const Line& other) const;
    // Midpoint of the shortest connection of the two lines (their meeting point when they
    // meet). Not defined for parallel lines.
    Point3 intersect(const Line& other) const;
    // p rotated about this line by angle (degrees, right-hand rule about the direction).
    Point3 rotatePoint(double angle, const Point3& p) const;
    // Of the 20 samples a + x (b - a)/|b - a|, x = 0, 0.05, ..., 0.95, the one nearest to
    // this line (the earliest on ties) goes to out; returns its distance.
    double closestSamplePoint(const Point3& a, const Point3& b, Point3& out) const;
    // First crossing of this line with the polyline's segments, in segment order, as
    // intersectLines finds it (skew lines meet in the projection along the dominant axis of
    // their common normal): true with this line's parameter t and the point on this line, or
    // false with t and point unchanged. Segments of the same or opposite sense as the line are
    // skipped; a polyline of fewer than two points is never crossed.
    bool intersectPolyline(const std::vector<Point3>& polyline, double& t, Point3& point) const;

private:
    Vector3 m_direction;
    Point3 m_origin;
};

// Intersection of two lines as line segments and NURBS lines need it: 1 with the point
// (on l1) and both parameters, or 0 with the outputs unchanged. Antiparallel lines give 0;
// collinear lines of the same sense give the midpoint of the origins when o2 lies ahead
// of o1; skew lines are intersected in the projection along the dominant axis of d1 x d2.
int intersectLines(const Line& l1, const Line& l2, Point3& point, double& t1, double& t2);

} // namespace KTV
