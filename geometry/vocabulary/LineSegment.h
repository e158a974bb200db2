#pragma once
// A bounded piece of a Line: positions along it are addressed by s, the point at s being
// the line's point at (start parameter + s); intersections accept line parameters within
// [start parameter, end parameter].

#include "geometry/vocabulary/Line.h"

namespace KTV
{

class LineSegment
{
public:
    // Zero line, range [0, 0].
    LineSegment() : m_start(0.0), m_end(0.0) {}
    // From a towards b, range [0, 1].
    LineSegment(Point3 a, Point3 b) : m_line(a, b), m_start(0.0), m_end(1.0) {}
    LineSegment(const LineSegment& other) = default;
    LineSegment operator=(const LineSegment& other)
    {
        m_line = other.m_line;
        m_start = other.m_start;
        m_end = other.m_end;
        return *this;
    }

    const Line& getLine() const { return m_line; }
    double getStartParameter() const { return m_start; }
    double getEndParameter() const { return m_end; }

    Point3 getPointAt(double s) const { return m_line.getPointAt(m_start + s); }
    void getPointAt(double s, Point3& out) const { out = getPointAt(s); }
    Point3 getStartPoint() const { return getPointAt(0.0); }
    Point3 getEndPoint() const { return getPointAt(1.0); }
    // The line's direction as stored; s has no influence.
    Vector3 getTangentAt(double /*s*/) const { return m_line.getDirection(); }
    double length() const { return getStartPoint().distance(getEndPoint()); }
    // Distance to the perpendicular foot when it falls within the raw parameters [0, 1],
    // otherwise to the nearer end point.
    double distance(const Point3& p) const;
    // The perpendicular foot within [0, 1], otherwise the nearer end point (the end point
    // on a tie).
    Point3 closestPoint(const Point3& p) const;
    bool intersect(const LineSegment& other, Point3& point) const;

private:
    Line m_line;
    double m_start;
    double m_end;
};

// true when the lines meet (intersectLines) with both parameters within their segment's
// range, inclusive; point, ta and tb (each may be null) are then written, else untouched.
bool intersectSegments(LineSegment a, LineSegment b, Point3* point, double* ta, double* tb);

} // namespace KTV
