/*
 * Rounds the corner between two straight legs with an arc and samples the resulting line-arc-line
 * path at equal distances along its length. The constructor only stores the input; sample() sets
 * up a local plane at the corner, builds the three pieces there and reads them through pointAt,
 * which maps back to world space. The fillet is first sought tangent to both legs, and if that
 * does not fit, as an arc starting at the start point itself. pointAt and getTransitionPoint rely
 * on the state left by sample(), so that has to run first.
 */
#include "design/models/CoreProfile.h"

#include <cmath>

namespace KTV
{

namespace
{

// Point of the plane (z = 0) where the line p + s d meets the line q + t e; false when parallel.
bool meet2d(const Point3& p, const Vector3& d, const Point3& q, const Vector3& e, Point3& out)
{
    // Cross product of the directions, which vanishes when they are parallel; s then follows by
    // Cramer's rule.
    const double det = d.x * e.y - d.y * e.x;
    if (std::fabs(det) < 1e-12)
        return false;
    const double s = ((q.x - p.x) * e.y - (q.y - p.y) * e.x) / det;
    out = Point3(p.x + s * d.x, p.y + s * d.y, 0.0);
    return true;
}

// Unit in-plane normal (d.y, -d.x) of a direction.
Vector3 planeNormal(const Vector3& d)
{
    return Vector3(d.y, -d.x, 0.0).getNormalized();
}

} // namespace

CoreProfile::CoreProfile(const Point3& start, const Point3& corner, const Point3& end, double radius,
                         bool allowZeroShoulder)
    : start(start), corner(corner), end(end), origin(corner), localStart(0.0, 0.0, 0.0),
      localCorner(0.0, 0.0, 0.0), localEnd(0.0, 0.0, 0.0), radius(radius), arcCenter(0.0, 0.0, 0.0),
      firstTangentPoint(0.0, 0.0, 0.0), secondTangentPoint(0.0, 0.0, 0.0),
      allowZeroShoulder(allowZeroShoulder)
{
}

CoreProfile::~CoreProfile() = default;

bool CoreProfile::sample(int count, std::vector<Point3>& points, bool chamfer)
{
    valid = setupFrame() && build(chamfer);
    if (!valid)
        return false;
    if (count == 1)
    {
        // A single sample is the profile's start.
        Point3 p;
        pointAt(0.0, p);
        points.push_back(p);
        return true;
    }
    // Both ends are included: a length of 12 with count 4 gives 0, 4, 8 and 12. Points are
    // appended to whatever the list already holds.
    const double step = count > 1 ? totalLength / (count - 1) : 0.0;
    for (int i = 0; i < count; ++i)
    {
        Point3 p;
        pointAt(i * step, p);
        points.push_back(p);
    }
    return true;
}

bool CoreProfile::pointAt(double s, Point3& point)
{
    if (!valid)
    {
        point = Point3(0.0, 0.0, 0.0);
        return false;
    }
    auto fraction = [](double value, double denominator)
    { return denominator == 0.0 ? 0.0 : value / denominator; };
    // The distance s is turned into a fraction of the piece it falls in. With the arc from 3 to 5
    // and a total of 9, s = 4 is halfway along the arc and s = 6 a quarter along the second line.
    Point3 local;
    if (!arcFromStart && s <= firstLength)
        local = firstLine.getPointAt(fraction(s, firstLength));
    else if (s <= arcEndLength)
        local = arc.getPointAt(fraction(s - firstLength, arcEndLength - firstLength));
    else
        local = secondLine.getPointAt(fraction(s - arcEndLength, totalLength - arcEndLength));
    point = toWorld.transformPoint(local);
    return true;
}

Point3 CoreProfile::getTransitionPoint()
{
    return toWorld.transformPoint(secondTangentPoint);
}

bool CoreProfile::setupFrame()
{
    Vector3 u(corner, start);
    if (u.length() < 1e-6 && !allowZeroShoulder)
        return false;
    if (u.length() >= 1e-6)
        u.normalize();
    Vector3 w(corner, end);
    if (w.length() < 1e-6)
        return false;
    w.normalize();
    // Collinear legs span no plane, so a vanishing cross product ends the setup.
    Vector3 n = u.cross(w);
    if (n.length() < 1e-6)
        return false;
    n.normalize();
    // This choice of v puts the start on the positive x axis and the end at positive y, which the
    // fillet methods rely on for the side of their offsets.
    const Vector3 v = n.cross(u).getNormalized();
    toWorld = XForm(u, v, n, corner, Vector3(1.0, 1.0, 1.0));
    localStart = Point3(corner.distance(start), 0.0, 0.0);
    localCorner = Point3(0.0, 0.0, 0.0);
    const Vector3 toEnd(corner, end);
    localEnd = Point3(toEnd.dot(u), toEnd.dot(v), 0.0);
    return true;
}

bool CoreProfile::filletByRadius()
{
    const Point3& a = localStart;
    const Point3& b = localCorner;
    const Point3& g = localEnd;
    const Vector3 d1(a, b), d2(b, g);
    const Vector3 m1 = planeNormal(d1), m2 = planeNormal(d2);
    // The centre is where both legs, shifted inwards by the radius, meet. For start (4, 0), end
    // (0, 6) and radius 1 it is (1, 1), touching at (1, 0) and (0, 1).
    if (!meet2d(a + m1 * radius, d1, b + m2 * radius, d2, arcCenter))
        return false;
    if (!meet2d(arcCenter, m1, a, d1, firstTangentPoint) || !meet2d(arcCenter, m2, b, d2, secondTangentPoint))
        return false;
    // Rejects a tangent point before the start or, beyond a small tolerance, past the end.
    return !(d1.dot(Vector3(a, firstTangentPoint)) < 0.0 || d2.dot(Vector3(secondTangentPoint, g)) < -0.05);
}

bool CoreProfile::filletThroughStart()
{
    const Point3& a = localStart;
    const Point3& b = localCorner;
    const Point3& g = localEnd;
    const Vector3 d2(b, g);
    const Vector3 m2 = planeNormal(d2);
    // Circle of radius r about A met by the line through B + r m2 along d2.
    const Point3 p0 = b + m2 * radius;
    const Vector3 e = d2.getNormalized();
    const Vector3 f(a, p0);
    const double half = f.dot(e);
    const double c = f.dot(f) - radius * radius;
    // Discriminant of the distance equation; when negative, no centre on the shifted line is a
    // radius away from the start. With start (4, 0), end (0, 6) and radius 5 it is 24, giving
    // centres (5, 4.9) and (5, -4.9), of which the upper one is kept.
    const double disc = half * half - c;
    if (disc < 0.0)
        return false;
    const double root = std::sqrt(disc);
    const Point3 c1 = p0 + e * (-half + root);
    const Point3 c2 = p0 + e * (-half - root);
    arcCenter = c1.y >= c2.y ? c1 : c2;
    firstTangentPoint = a;
    if (!meet2d(arcCenter, m2, b, d2, secondTangentPoint))
        return false;
    return d2.dot(Vector3(secondTangentPoint, g)) >= 0.0;
}

bool CoreProfile::build(bool chamfer)
{
    if (localCorner.y >= localEnd.y)
        return false;
    bool result = false;
    if (!chamfer)
        result = filletByRadius();
    arcFromStart = false;
    if (!result || chamfer)
    {
        result = filletThroughStart();
        // Tells pointAt to skip the first line, which has zero length because the arc begins at
        // the start.
        arcFromStart = true;
    }
    firstLine = LineSegment(localStart, firstTangentPoint);
    arc = CircularArc(arcCenter, firstTangentPoint, secondTangentPoint, -1.0, nullptr);
    secondLine = LineSegment(secondTangentPoint, localEnd);
    firstLength = firstLine.length();
    arcEndLength = firstLength + arc.getLength();
    totalLength = arcEndLength + secondLine.length();
    return result;
}

} // namespace KTV
