/*
 * Applies row-major transforms to points and vectors, and builds or adjusts the directions that
 * make up a frame. The list overloads funnel into transformPoint, which adds the translation
 * column, while transformVector leaves it out. The two orthogonalising functions use the same
 * symmetric turn but different means: one goes through Quaternion in degrees, the other through
 * rotateAboutAxis in radians.
 */
#include "geometry/transforms/PointTransforms.h"

#include "geometry/transforms/Quaternion.h"

#include <cmath>

namespace KTV
{

namespace
{
constexpr double kPi = 3.14159265358979323846;
}

Point3 transformPoint(const double* m, const Point3& p)
{
    return Point3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                  m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
}

void transformPoints(const Transformer& t, const std::vector<Point3>& src, std::vector<Point3>& dst)
{
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
    {
        // When both lists are the same, the resize changes nothing and the point is copied before
        // its slot is overwritten. The in-place overload depends on this.
        const Point3 p = src[i];
        dst[i] = transformPoint(t.m, p);
    }
}

void transformPoints(const Transformer& t, std::vector<Point3>& points)
{
    transformPoints(t, points, points);
}

Vector3 transformVector(const Transformer& t, const Triplet& v)
{
    const double* m = t.m;
    return Vector3(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
                   m[8] * v.x + m[9] * v.y + m[10] * v.z);
}

int frameFromAxis(Point3 origin, Vector3 direction, Transformer* out, const Transformer* reference)
{
    if (direction.length() < 1e-6)
        return -1;
    Vector3 refX(1, 0, 0), refY(0, 1, 0);
    if (reference)
    {
        // Normalising the columns removes any scale in the reference, so the length test below
        // measures the sine of an angle.
        refX = Vector3(reference->m[0], reference->m[4], reference->m[8]).getNormalized();
        refY = Vector3(reference->m[1], reference->m[5], reference->m[9]).getNormalized();
    }
    Transformer frame;
    frame.m[0] = frame.m[5] = frame.m[10] = frame.m[15] = 1.0;
    const Vector3 z = direction.getNormalized();
    Vector3 y = z.cross(refX);
    Vector3 x;
    if (y.length() < 1e-6)
    {
        // Here z is parallel to refX, so x is built from refY instead. Without a reference,
        // direction (1, 0, 0) gives x = (0, 0, -1) and y = (0, 1, 0), still a right-handed frame.
        x = refY.cross(z);
        y = z.cross(x);
    }
    else
    {
        x = y.cross(z);
    }
    x.normalize();
    y.normalize();
    const Vector3 axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            frame.m[4 * r + c] = axes[c][r];
    for (int r = 0; r < 3; ++r)
        frame.m[4 * r + 3] = origin[r];
    if (out)
        *out = frame;
    return 0;
}

std::vector<Point3> blendFrames(const std::vector<Point3>& a, const std::vector<Point3>& b, double w)
{
    if (a.size() != 3 || b.size() != 3)
        return {};
    const Point3 p(a[0] * w + b[0] * (1.0 - w));
    // Unit directions are blended, so the distance of the axis points from their origin has no
    // influence, and the returned points lie one unit from p. The two blended axes are not made
    // perpendicular.
    const Vector3 u =
        normalize(Vector3(a[0], a[1]).getNormalized() * w + Vector3(b[0], b[1]).getNormalized() * (1.0 - w));
    const Vector3 v =
        normalize(Vector3(a[0], a[2]).getNormalized() * w + Vector3(b[0], b[2]).getNormalized() * (1.0 - w));
    return {p, Point3(p + u), Point3(p + v)};
}

void orthogonalize(Vector3& a, Vector3& b)
{
    // Each vector takes half of the missing angle. At 60 degrees h is 15 and both turn apart; at
    // 120 it is -15 and they turn together. n is computed before either changes, so both use the
    // same axis.
    const double h = (90.0 - a.angle(b)) / 2.0;
    const Vector3 n = a.cross(b);
    Quaternion qa, qb;
    qa.setAxisAngle(-h, n);
    qb.setAxisAngle(h, n);
    a = Vector3(qa.toAxisTriple() * a).getNormalized();
    b = Vector3(qb.toAxisTriple() * b).getNormalized();
}

void orthogonalizeXYZ(XYZ& a, XYZ& b)
{
    const Vector3 va(a), vb(b);
    const Vector3 n = va.cross(vb);
    // atan2 needs no unit inputs and stays accurate near 0 and 180 degrees, where an arc cosine
    // loses precision.
    const double angle = std::atan2(n.length(), va.dot(vb));
    const double h = (kPi / 2.0 - std::fabs(angle)) / 2.0;
    const Vector3 axis = n.getNormalized();
    a = va.rotateAboutAxis(axis, -h).getNormalized().toXYZ();
    b = vb.rotateAboutAxis(axis, h).getNormalized().toXYZ();
}

} // namespace KTV
