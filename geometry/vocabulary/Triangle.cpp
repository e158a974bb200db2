/*
 * Tests triangles against lines, segments and boxes. Triangle::intersect solves for the line
 * parameter and barycentric weights together; intersectTriangles applies it along a list, and
 * hitTriangles turns the resulting parameter into a point. intersectSegmentTriangle works
 * independently with its own tolerance and result codes. triangleBoxOverlap looks for a separating
 * axis and leaves the last candidate, the triangle's normal, to planeBoxOverlap.
 */
#include "geometry/vocabulary/Triangle.h"

#include "geometry/vocabulary/Vector3.h"

#include <algorithm>
#include <cmath>

namespace KTV
{

bool Triangle::intersect(const Line& line, Point3& point, double* t, double* u, double* v) const
{
    const Point3 s = line.getOrigin();
    const Point3 e(s + line.getDirection());
    const Vector3 a(m_p3, m_p1), b(m_p3, m_p2), c(e, s), rhs(m_p3, s);
    const Vector3 bc = b.cross(c);
    // Cramer's rule for s - p3 = alpha * a + beta * b + tau * c. With p1 = (1, 0, 0), p2 = (0, 1,
    // 0), p3 at the origin, and a line from (0.25, 0.25, 0.5) along (0, 0, -1): det = 1, alpha =
    // beta = 0.25, tau = 0.5.
    const double det = a.dot(bc);
    if (std::fabs(det) <= 1e-6)
        return false;
    const double alpha = rhs.dot(bc) / det;
    const double beta = a.dot(rhs.cross(c)) / det;
    const double tau = a.dot(b.cross(rhs)) / det;
    // Written as a negated condition so that NaN weights count as a miss. tau is not limited,
    // because the whole line counts.
    if (!(alpha >= 0.0 && beta >= 0.0 && alpha + beta <= 1.0))
        return false;
    point = s + Vector3(s, e) * tau;
    if (t)
        *t = tau;
    if (u)
        *u = alpha;
    if (v)
        *v = beta;
    return true;
}

int intersectTriangles(const std::vector<Triangle>& list, const Line& line, double* u, double* v, double* t)
{
    // The first hit in list order wins, which need not be the one nearest the line's origin.
    for (const Triangle& tri : list)
    {
        Point3 p;
        double a = 0.0, b = 0.0, tau = 0.0;
        if (tri.intersect(line, p, &tau, &a, &b))
        {
            if (u)
                *u = a;
            if (v)
                *v = b;
            if (t)
                *t = tau;
            return 1;
        }
    }
    return 0;
}

int hitTriangles(const std::vector<Triangle>& triangles, const Line& line, Point3& hit, double& t)
{
    double u = 0.0, v = 0.0, tau = 0.0;
    const int result = intersectTriangles(triangles, line, &u, &v, &tau);
    if (result == 1)
    {
        t = tau;
        // intersectTriangles does not hand out its point, so it is rebuilt from the parameter.
        hit = line.getPointAt(tau);
    }
    return result;
}

int intersectSegmentTriangle(const Line& segment, const Triangle& tri, Point3& point)
{
    const double eps = 1e-8;
    const Point3 s = segment.getOrigin();
    const Vector3 d = segment.getDirection();
    const Point3 p0 = tri.getP1();
    const Vector3 e1(p0, tri.getP2()), e2(p0, tri.getP3());
    const Vector3 n = e1.cross(e2);
    const Vector3 sp(p0, s);
    point = Point3(0, 0, 0);

    double tau = 0.0, beta = 0.0, gamma = 0.0;
    const double den = n.dot(d);
    if (std::fabs(den) >= eps)
    {
        tau = (n.dot(p0) - n.dot(s)) / den;
        if (tau < 0.0 || tau > 1.0)
            return 0;
        // Set before the edge tests, so a later return of 0 leaves the plane crossing in point.
        point = s + d * tau;
    }
    const Vector3 e2d = e2.cross(d);
    // The product with e2 x d cancels the e2 and d parts of the start's offset from p0 and leaves
    // beta alone; e1 x d does the same for gamma. Apart from sign and rounding, den, a and g are
    // one determinant.
    const double a = e1.dot(e2d);
    if (std::fabs(a) >= eps)
    {
        beta = sp.dot(e2d) / a;
        if (beta < 0.0 || beta > 1.0)
            return 0;
    }
    const Vector3 e1d = e1.cross(d);
    const double g = e2.dot(e1d);
    if (std::fabs(g) >= eps)
    {
        gamma = sp.dot(e1d) / g;
        if (gamma < 0.0 || beta + gamma > 1.0)
            return 0;
    }
    // Parallel case. -1 only says that the start lies in the plane; whether the segment reaches
    // the triangle is not tested.
    if (std::fabs(den) < eps || std::fabs(a) < eps || std::fabs(g) < eps)
        return std::fabs(sp.dot(n)) < eps ? -1 : -2;
    // Tested before the edges, so a segment starting on an edge gives 2, not 3.
    if (std::fabs(tau) < eps)
        return 2;
    if (std::fabs(beta) < eps || std::fabs(gamma) < eps || std::fabs(beta + gamma - 1.0) < eps)
        return 3;
    return 1;
}

bool planeBoxOverlap(const XYZ& normal, double d, const XYZ& halfSize)
{
    const double n[3] = {normal.x, normal.y, normal.z};
    const double h[3] = {halfSize.x, halfSize.y, halfSize.z};
    double vmin[3], vmax[3];
    for (int q = 0; q < 3; ++q)
    {
        if (n[q] > 0.0)
        {
            vmin[q] = -h[q];
            vmax[q] = h[q];
        }
        else
        {
            vmin[q] = h[q];
            vmax[q] = -h[q];
        }
    }
    // vmin is the corner farthest against the normal; if it is already on the positive side, so is
    // the whole box. For normal (0, 0, 1), half size 1 and d = -2, vmin gives -3 and vmax -1, so
    // there is no overlap.
    if (n[0] * vmin[0] + n[1] * vmin[1] + n[2] * vmin[2] + d > 0.0)
        return false;
    return n[0] * vmax[0] + n[1] * vmax[1] + n[2] * vmax[2] + d >= 0.0;
}

bool triangleBoxOverlap(const XYZ& centre, const XYZ& halfSize, const VectorTriple& tri)
{
    const Vector3 c(centre.x, centre.y, centre.z);
    // With the box centre at the origin, the box projects onto an axis as [-radius, radius].
    const Vector3 q[3] = {Vector3(tri.a) - c, Vector3(tri.b) - c, Vector3(tri.r) - c};
    const Vector3 f[3] = {q[1] - q[0], q[2] - q[1], q[0] - q[2]};
    const double h[3] = {halfSize.x, halfSize.y, halfSize.z};

    // Edge x box-axis candidates.
    for (int edge = 0; edge < 3; ++edge)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            Vector3 unit(0, 0, 0);
            unit[axis] = 1.0;
            const Vector3 sep = unit.cross(f[edge]);
            const double p0 = sep.dot(q[0]), p1 = sep.dot(q[1]), p2 = sep.dot(q[2]);
            const double lo = std::min(p0, std::min(p1, p2));
            const double hi = std::max(p0, std::max(p1, p2));
            const double radius = h[0] * std::fabs(sep.x) + h[1] * std::fabs(sep.y) + h[2] * std::fabs(sep.z);
            // An edge parallel to the box axis makes sep zero; lo, hi and radius are then 0, and
            // the strict comparisons reject nothing.
            if (lo > radius || hi < -radius)
                return false;
        }
    }
    // Box axes.
    for (int axis = 0; axis < 3; ++axis)
    {
        const double lo = std::min(q[0][axis], std::min(q[1][axis], q[2][axis]));
        const double hi = std::max(q[0][axis], std::max(q[1][axis], q[2][axis]));
        if (lo > h[axis] || hi < -h[axis])
            return false;
    }
    // The triangle's plane.
    const Vector3 normal = f[0].cross(f[1]);
    return planeBoxOverlap(normal.toXYZ(), -normal.dot(q[0]), halfSize);
}

} // namespace KTV
