/*
 * Relates infinite lines to points, to other lines and to polylines. Line::intersect treats skew
 * lines symmetrically in space, while intersectLines solves a projected 2D system and takes its
 * point from the first line. intersectPolyline turns each polyline segment into a Line with
 * parameters 0 to 1 and passes it to intersectLines. Directions are not normalised, so parameters
 * count in direction lengths.
 */
#include "geometry/vocabulary/Line.h"

#include "geometry/transforms/AxisTriple.h"
#include "geometry/transforms/Quaternion.h"

#include <cmath>

namespace KTV
{

bool Line::isParallel(const Line& other) const
{
    const Vector3& d1 = m_direction;
    const Vector3& d2 = other.m_direction;
    // The tolerance is absolute, so it tightens in angle as the directions grow longer; a zero
    // direction counts as parallel to everything.
    return std::fabs(d1.dot(d2) - d1.length() * d2.length()) < 1e-6;
}

Point3 Line::intersect(const Line& other) const
{
    const Vector3& d1 = m_direction;
    const Vector3& d2 = other.m_direction;
    const Vector3 n = d1.cross(d2);
    const double nn = n.dot(n);
    const Vector3 g(m_origin, other.m_origin);
    // With n the common normal, each determinant isolates one parameter. For the x axis and a line
    // along y through (2, 0, 1), t1 = 2 and t2 = 0, so the result is (2, 0, 0.5).
    const double t1 = AxisTriple::determinant(AxisTriple(g, d2, n)) / nn;
    const double t2 = AxisTriple::determinant(AxisTriple(g, d1, n)) / nn;
    const Point3 p1 = getPointAt(t1);
    const Point3 p2 = other.getPointAt(t2);
    return Point3((p1 + p2) * 0.5);
}

Point3 Line::rotatePoint(double angle, const Point3& p) const
{
    Quaternion q;
    q.setAxisAngle(angle, m_direction);
    // The quaternion turns vectors about an axis through zero, so p is taken relative to the
    // line's origin and shifted back afterwards.
    Triplet v = p - m_origin;
    q.rotate(v);
    return Point3(m_origin + v);
}

double Line::closestSamplePoint(const Point3& a, const Point3& b, Point3& out) const
{
    const Vector3 u = Vector3(a, b).getNormalized();
    double best = 3.4028234663852886e38;
    // Keeps out defined when no distance compares below best, as with the NaN distances of a line
    // with zero direction.
    out = a;
    for (double x = 0.0; x <= 1.0; x += 0.05)
    {
        const Point3 s(a + u * x);
        const double d = distance(s);
        if (d < best)
        {
            best = d;
            out = s;
        }
    }
    return best;
}

int intersectLines(const Line& l1, const Line& l2, Point3& point, double& t1, double& t2)
{
    const Vector3 d1 = l1.getDirection(), d2 = l2.getDirection();
    const Point3 o1 = l1.getOrigin(), o2 = l2.getOrigin();
    const double len1 = d1.length(), len2 = d2.length();

    if (std::fabs(d1.dot(d2) - len1 * len2) < 1e-6)
    {
        const Vector3 g(o1, o2);
        // Passes when o2 lies ahead of o1 along d1 or coincides with it.
        if (std::fabs(d1.dot(g) - len1 * g.length()) >= 1e-6)
            return 0;
        if (len1 > 1e-6 && len2 > 1e-6)
        {
            const Point3 m((o1 + o2) * 0.5);
            const Vector3 m1(o1, m), m2(o2, m);
            // The signs tell whether the midpoint lies ahead of each origin. For o1 = 0, d1 = 2
            // and o2 = 4, d2 = 1 on one axis, the midpoint 2 gives t1 = 1 and t2 = -2.
            const double s1 = m1.getNormalized().dot(d1.getNormalized()) > 0.0 ? 1.0 : -1.0;
            const double s2 = m2.getNormalized().dot(d2.getNormalized()) > 0.0 ? 1.0 : -1.0;
            point = m;
            t1 = s1 * m1.length() / len1;
            t2 = s2 * m2.length() / len2;
            return 1;
        }
        if (len1 < 1e-6)
        {
            point = o1;
            t1 = 0.0;
            t2 = 1.0;
        }
        else
        {
            point = o2;
            t1 = 1.0;
            t2 = 0.0;
        }
        return 1;
    }

    const Vector3 h = d1.cross(d2);
    int k = 0;
    if (std::fabs(h.y) >= std::fabs(h.x))
        k = 1;
    if (std::fabs(h.z) >= std::fabs(h[k]))
        k = 2;
    // Axis k is dropped, and e and f follow it cyclically, which makes m below equal to h[k], the
    // largest component of the normal.
    const int e = k == 0 ? 1 : (k == 1 ? 2 : 0);
    const int f = k == 0 ? 2 : (k == 1 ? 0 : 1);
    const Vector3 g(o1, o2);
    const double m = d1[e] * d2[f] - d1[f] * d2[e];
    // The first test is relative to the projected lengths, the second absolute; antiparallel lines
    // end here, before any division by m.
    if (m * m <= 1e-12 * (d1[e] * d1[e] + d1[f] * d1[f]) * (d2[e] * d2[e] + d2[f] * d2[f]) ||
        std::fabs(m) <= 1e-8)
        return 0;
    t1 = (d2[f] * g[e] - g[f] * d2[e]) / m;
    t2 = (d1[f] * g[e] - g[f] * d1[e]) / m;
    point = l1.getPointAt(t1);
    return 1;
}

bool Line::intersectPolyline(const std::vector<Point3>& polyline, double& t, Point3& point) const
{
    // Slack on the segment parameter, so a crossing at a shared vertex is not lost between two
    // segments.
    const double slack = 1e-9;
    for (std::size_t i = 1; i < polyline.size(); ++i)
    {
        const Line segment(polyline[i - 1], polyline[i]);
        const Vector3 d1 = m_direction, d2 = segment.getDirection();
        // The outer fabs catches both senses, and repeated vertices are skipped too because their
        // direction is zero.
        if (std::fabs(std::fabs(d1.dot(d2)) - d1.length() * d2.length()) < 1e-6)
            continue;
        Point3 hit;
        double t1 = 0.0, t2 = 0.0;
        if (intersectLines(*this, segment, hit, t1, t2) == 1 && t2 >= -slack && t2 <= 1.0 + slack)
        {
            t = t1;
            point = hit;
            return true;
        }
    }
    return false;
}

} // namespace KTV
