/*
 * Solves intersection and tangent problems for a circle, working relative to its centre and adding
 * the centre back at the end. Where a quadratic is solved, a discriminant below 0 means no
 * solution and gives false. The order of two results follows the sign taken for the root, so it
 * differs between methods. None of the methods changes the circle it is called on.
 */
#include "geometry/curves/Circle.h"

#include "geometry/vocabulary/LineSegment.h"

#include <cmath>
#include <stdexcept>

namespace KTV
{

double Circle::getYatX(double x, bool upper) const
{
    const double dx = x - m_centre.x;
    // With radius 5 and dx = 3, s is 16 and the two halves lie 4 above and below the centre.
    double s = m_radius * m_radius - dx * dx;
    if (s < 0.0)
    {
        if (s > -1e-6)
            s = 0.0;
        else
            throw std::domain_error("negative argument of sqrt at Circle::getYatX");
    }
    return upper ? m_centre.y + std::sqrt(s) : m_centre.y - std::sqrt(s);
}

Vector3 Circle::getTangentAtX(double x, bool upper) const
{
    const double y = getYatX(x, upper);
    const double theta = std::atan2(y - m_centre.y, x - m_centre.x);
    // Both halves give the direction in which x falls: the top of the circle and the bottom, at
    // theta = -pi/2, both yield (-1, 0).
    if (upper)
        return Vector3(-std::sin(theta), std::cos(theta), 0.0);
    return Vector3(std::sin(theta), -std::cos(theta), 0.0);
}

bool Circle::intersect(const Line& line, Point3& p1, Point3& p2) const
{
    const Point3 o = line.getOrigin();
    const Point3 l0(o.x, o.y, 0.0);
    const Vector3 dir = line.getDirection();
    const Vector3 e = Vector3(dir.x, dir.y, 0.0).getNormalized();
    const Vector3 w(l0.x - m_centre.x, l0.y - m_centre.y, 0.0);
    // With e of unit length, the distance t along the line solves t*t + 2*b*t + w.w - r*r = 0, and
    // d is a quarter of the discriminant. p1 is the point farther along the line's direction.
    const double b = w.dot(e);
    const double d = b * b - (w.dot(w) - m_radius * m_radius);
    if (d < 0.0)
        return false;
    const double root = std::sqrt(d);
    p1 = l0 + e * (root - b);
    p2 = l0 + e * (-b - root);
    return true;
}

bool Circle::intersectSphere(const Line& line, Point3& p1, Point3& p2) const
{
    const Point3 f = line.project(m_centre);
    const Vector3 e = line.getDirection().getNormalized();
    // The two points lie two radii either side of the foot of the centre. d runs against the
    // line's direction, so p1, with the larger parameter, is the point farther back, the reverse
    // of intersect.
    const Point3 a(f + e * (2.0 * m_radius));
    const Point3 bPoint(f - e * (2.0 * m_radius));
    const Vector3 d(a, bPoint);
    const double qa = d.dot(d);
    if (std::fabs(qa) < 1e-6)
        return false;
    const Vector3 ao(m_centre, a);
    const double qb = 2.0 * ao.dot(d);
    const double qq = ao.dot(ao) - m_radius * m_radius;
    const double disc = qb * qb - 4.0 * qa * qq;
    if (disc < 0.0)
        return false;
    const double root = std::sqrt(disc);
    p1 = a + d * ((root - qb) / (2.0 * qa));
    p2 = a + d * ((-qb - root) / (2.0 * qa));
    return true;
}

bool Circle::intersect(const Circle& other, Point3& p1, Point3& p2) const
{
    p1 = Point3(0, 0, 0);
    p2 = Point3(0, 0, 0);
    const double r1 = m_radius, r2 = other.m_radius;
    const double dx = other.m_centre.x - m_centre.x;
    const double dy = other.m_centre.y - m_centre.y;
    // Subtracting the two circle equations leaves x*dx + y*dy = f/2. With level centres 6 apart
    // and both radii 5, f is 36, x is 3 and h is 16, giving (3, 4) and (3, -4) from this centre.
    const double f = r1 * r1 - r2 * r2 + dx * dx + dy * dy;
    if (std::fabs(dy) < 1e-6)
    {
        const double x = f / (2.0 * dx);
        const double h = r1 * r1 - x * x;
        if (h <= 0.0)
            return false;
        p1 = Point3(m_centre.x + x, m_centre.y + std::sqrt(h), 0.0);
        p2 = Point3(m_centre.x + x, m_centre.y - std::sqrt(h), 0.0);
        return true;
    }
    const double k = dx / dy;
    const double s = 1.0 + k * k;
    const double g = k * f / dy;
    const double d = g * g - 4.0 * s * (f * f / (4.0 * dy * dy) - r1 * r1);
    if (d <= 0.0)
        return false;
    const double x1 = (g + std::sqrt(d)) / (2.0 * s);
    const double x2 = (g - std::sqrt(d)) / (2.0 * s);
    const double y1 = f / (2.0 * dy) - k * x1;
    const double y2 = f / (2.0 * dy) - k * x2;
    p1 = Point3(m_centre.x + x1, m_centre.y + y1, 0.0);
    p2 = Point3(m_centre.x + x2, m_centre.y + y2, 0.0);
    return true;
}

bool Circle::tangentPoints(const Point3& p, Point3& t1, Point3& t2) const
{
    const double r = m_radius;
    if (r > m_centre.distance(p))
    {
        t1 = p;
        t2 = p;
        return false;
    }
    const double sx = p.x - m_centre.x, sy = p.y - m_centre.y;
    const double q = sx * sx + sy * sy;
    const double m = std::sqrt(q - r * r);
    // The tangent points satisfy sx*x + sy*y = r*r. For r = 3 and p at (5, 0) from the centre, m
    // is 4 and the points are (1.8, 2.4) and (1.8, -2.4).
    const double y1 = (r * r * sy + r * m * sx) / q;
    const double y2 = (r * r * sy - r * m * sx) / q;
    double x1, x2;
    if (std::fabs(sx) < 1e-6)
    {
        x1 = r * std::cos(std::asin(y1 / r));
        x2 = -x1;
    }
    else
    {
        x1 = (r * r - sy * y1) / sx;
        x2 = (r * r - sy * y2) / sx;
    }
    t1 = Point3(m_centre.x + x1, m_centre.y + y1, m_centre.z);
    t2 = Point3(m_centre.x + x2, m_centre.y + y2, m_centre.z);
    return true;
}

bool Circle::tangentPointsAlong(Vector3 direction, Point3* t1, Point3* t2) const
{
    const Vector3 e = direction.getNormalized();
    const double r = m_radius;
    // t1 lies to the right of the direction and t2 to the left. Either pointer may be null.
    if (t1)
        *t1 = Point3(m_centre.x + e.y * r, m_centre.y - e.x * r, m_centre.z);
    if (t2)
        *t2 = Point3(m_centre.x - e.y * r, m_centre.y + e.x * r, m_centre.z);
    return true;
}

bool Circle::tangentCircles(double a, const Point3& p, Circle& out1, Circle& out2) const
{
    const double r = m_radius;
    if (m_centre.distance(p) < r + 1e-6)
    {
        out1 = Circle(Point3(0, 0, 0), 0.0);
        out2 = Circle(Point3(0, 0, 0), 0.0);
        return false;
    }
    const double qx = p.x - m_centre.x, qy = p.y - m_centre.y;
    // A wanted centre is r + a from this centre and a from p. Subtracting those two equations
    // gives the line x = k - t*y, which is then cut with the circle of radius big.
    const double big = r + a;
    const double k = (qx * qx + big * big + qy * qy - a * a) / (2.0 * qx);
    const double t = qy / qx;
    const double s = t * t + 1.0;
    const double d = t * t * k * k - (k * k - big * big) * s;
    if (d < 0.0)
        return false;
    const double y1 = (t * k + std::sqrt(d)) / s;
    const double x1 = k - t * y1;
    const double y2 = (t * k - std::sqrt(d)) / s;
    const double x2 = k - t * y2;
    out1 = Circle(Point3(m_centre.x + x1, m_centre.y + y1, 0.0), a);
    out2 = Circle(Point3(m_centre.x + x2, m_centre.y + y2, 0.0), a);
    return true;
}

bool Circle::internalTangentPoints(const Circle& other, Point3& t1, Point3& t2, Point3& crossing) const
{
    const LineSegment centres(m_centre, other.m_centre);
    // Radii 1 and 3 with centres 8 apart put the crossing 2 from this centre. The tangent points
    // returned are those on this circle, not on the other.
    crossing = centres.getPointAt(m_radius / (m_radius + other.m_radius));
    return tangentPoints(crossing, t1, t2);
}

} // namespace KTV
