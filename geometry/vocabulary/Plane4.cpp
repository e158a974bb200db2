#include "geometry/vocabulary/Plane4.h"

#include "geometry/transforms/Matrix.h"
#include "geometry/transforms/Rotation.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/NumericRoutines.h"
#include "geometry/vocabulary/PointVector.h"

#include "services/Logger.h"

#include <cmath>
#include <exception>

namespace KTV
{

namespace
{
constexpr double kPi = 3.14159265358979323846;

const Logger& planeLogger()
{
    static const Logger logger("morvane.math.plane4");
    return logger;
}

Vector3 unitOrZero(const Vector3& v, double noise)
{
    if (v.length() <= noise)
        return Vector3(0, 0, 0);
    return v.getNormalized();
}
} // namespace

Plane4::~Plane4() {}

Plane4::Plane4(const Point3& p0, const Point3& p1, const Point3& p2)
{
    const Vector3 n = Vector3(p0, p1).cross(Vector3(p0, p2));
    m_v[0] = n.x;
    m_v[1] = n.y;
    m_v[2] = n.z;
    m_v[3] = -n.dot(p0);
}

Plane4::Plane4(const Vector3& normal, const Point3& point)
{
    m_v[0] = normal.x;
    m_v[1] = normal.y;
    m_v[2] = normal.z;
    m_v[3] = -normal.dot(point);
}

Plane4::Plane4(const PointVector& points)
{
    const double n = static_cast<double>(points.size());
    double sx = 0, sy = 0, sz = 0, sxx = 0, syy = 0, szz = 0, sxy = 0, sxz = 0, syz = 0;
    for (const Point3& p : points.getPoints())
    {
        sx += p.x;
        sy += p.y;
        sz += p.z;
        sxx += p.x * p.x;
        syy += p.y * p.y;
        szz += p.z * p.z;
        sxy += p.x * p.y;
        sxz += p.x * p.z;
        syz += p.y * p.z;
    }
    const double cxx = sxx - sx * sx / n, cyy = syy - sy * sy / n, czz = szz - sz * sz / n;
    const double cxy = sxy - sx * sy / n, cxz = sxz - sx * sz / n, cyz = syz - sy * sz / n;

    const double p = -(cxx + cyy + czz);
    const double q = cxx * cyy - cxy * cxy + cxx * czz - cxz * cxz + cyy * czz - cyz * cyz;
    const double det =
        cxx * (cyy * czz - cyz * cyz) - cxy * (cxy * czz - cyz * cxz) + cxz * (cxy * cyz - cyy * cxz);
    // Collinear or coincident points make 0 a double eigenvalue, which the cubic solver
    // returns only to about the cube root of the rounding error. They are recognised by the
    // sum of the eigenvalue products (q) vanishing against the squared trace, and take the
    // fallback with the exact eigenvalue 0.
    const bool collinear = q <= 1e-12 * p * p;
    double lambda = 0.0;
    if (!collinear)
    {
        int count = 0;
        XYZ roots{0.0, 0.0, 0.0};
        solveCubic(p, q, -det, &count, &roots);
        lambda = std::min(roots.x, std::min(roots.y, roots.z));
    }

    // A row that is only rounding noise of the eigenvalue counts as zero length, so that
    // collinear and coincident points reach the fallback below.
    const double noise = 1e-12 * (std::fabs(cxx) + std::fabs(cyy) + std::fabs(czz));
    const Vector3 rows[3] = {unitOrZero(Vector3(cxx - lambda, cxy, cxz), noise),
                             unitOrZero(Vector3(cxy, cyy - lambda, cyz), noise),
                             unitOrZero(Vector3(cxz, cyz, czz - lambda), noise)};
    Vector3 normal(0, 0, 0);
    if (!collinear)
    {
        normal = rows[0].cross(rows[1]);
        if (normal.length() < 1e-6)
            normal = rows[0].cross(rows[2]);
        if (normal.length() < 1e-6)
            normal = rows[1].cross(rows[2]);
    }
    if (normal.length() < 1e-6)
    {
        Vector3 row(1, 0, 0);
        for (const Vector3& r : rows)
            if (r.length() > 1e-6)
            {
                row = r;
                break;
            }
        normal = row.cross(Vector3(1, 0, 0));
        if (normal.length() < 1e-6)
            normal = row.cross(Vector3(0, 1, 0));
        if (normal.length() < 1e-6)
            normal = row.cross(Vector3(0, 0, 1));
    }
    m_v[0] = normal.x;
    m_v[1] = normal.y;
    m_v[2] = normal.z;
    m_v[3] = -(normal.x * sx + normal.y * sy + normal.z * sz) / n;
}

double Plane4::distance(const Point3& p) const
{
    return (m_v[0] * p.x + m_v[1] * p.y + m_v[2] * p.z + m_v[3]) / Vector3(m_v[0], m_v[1], m_v[2]).length();
}

bool Plane4::isValid() const
{
    return Vector3(m_v[0], m_v[1], m_v[2]).length() >= 1e-6;
}

Point3 Plane4::project(const Point3& p) const
{
    try
    {
        const Vector3 n(m_v[0], m_v[1], m_v[2]);
        const Vector3 unit = n.getNormalized();
        return Point3(p - unit * ((n.dot(p) + m_v[3]) / n.dot(unit)));
    }
    catch (const std::exception& e)
    {
        planeLogger().error(std::string("caught exception: ") + e.what());
        return Point3(0, 0, 0);
    }
}

Vector3 Plane4::project(const Vector3& v) const
{
    return Vector3(project(Point3(v)) - project(Point3(0, 0, 0)));
}

Line Plane4::project(const Line& line) const
{
    const Line copy(line);
    try
    {
        const Vector3 unit = getNormal();
        const Vector3 u = line.getDirection();
        if (u.angle(unit) == 90.0)
            return copy;
        const Point3 hit = intersect(line);
        Point3 q = line.getOrigin();
        if (q == hit)
            q = Point3(q + u);
        const Point3 foot = intersect(Line(unit, q));
        return Line(hit, foot);
    }
    catch (const std::exception& e)
    {
        planeLogger().error(std::string("Plane4::project(const Line&) caught exception: ") + e.what());
        return copy;
    }
}

Point3 Plane4::mirror(const Point3& p) const
{
    try
    {
        return Point3(project(p) * 2.0 - p);
    }
    catch (const std::exception& e)
    {
        planeLogger().error(std::string("caught exception: ") + e.what());
        return Point3(0, 0, 0);
    }
}

Point3 Plane4::intersect(const Line& line) const
{
    const Vector3 n(m_v[0], m_v[1], m_v[2]);
    const Point3 o = line.getOrigin();
    const Vector3 dir = line.getDirection();
    const double t = (n.dot(o) + m_v[3]) / n.dot(dir);
    return Point3(o - dir * t);
}

Line Plane4::intersect(const Plane4& other) const
{
    const Vector3 m = getNormal();
    const Vector3 m2 = other.getNormal();
    const Vector3 dir = m.cross(m2);
    const Point3 origin = intersect(other, Plane4(dir.x, dir.y, dir.z, 0.0));
    return Line(dir, origin);
}

Point3 Plane4::intersect(const Plane4& second, const Plane4& third) const
{
    XYZ out{0.0, 0.0, 0.0};
    solveCramer(XYZ{m_v[0], second.m_v[0], third.m_v[0]}, XYZ{m_v[1], second.m_v[1], third.m_v[1]},
                XYZ{m_v[2], second.m_v[2], third.m_v[2]}, XYZ{-m_v[3], -second.m_v[3], -third.m_v[3]}, out);
    return Point3(out);
}

int Plane4::intersect(const LineSegment& segment, double& t) const
{
    const Vector3 n(m_v[0], m_v[1], m_v[2]);
    const Point3 o = segment.getLine().getOrigin();
    const Vector3 u = segment.getLine().getDirection();
    const double nu = n.dot(u);
    const double offset = n.dot(o) + m_v[3];
    if (std::fabs(nu) < 1e-6)
        return std::fabs(offset) < 1e-6 ? 3 : 2;
    double hit = -offset / nu;
    if (std::fabs(hit) < 1e-6)
        hit = 0.0;
    else if (std::fabs(1.0 - hit) < 1e-6)
        hit = 1.0;
    t = hit;
    if (hit < segment.getStartParameter() - 1e-6 || hit > segment.getEndParameter() + 1e-6)
        return 1;
    return 0;
}

int Plane4::intersect(const LineSegment& segment, Point3& out) const
{
    double t = 0.0;
    const int code = intersect(segment, t);
    if (code <= 1)
        out = segment.getLine().getPointAt(t);
    return code;
}

bool Plane4::intersectSegment(const Point3& p, const Point3& q, Point3& out) const
{
    const Vector3 n(m_v[0], m_v[1], m_v[2]);
    const Vector3 v(p, q);
    const double t = -(n.dot(p) + m_v[3]) / n.dot(v);
    if (t >= 0.0 && t <= 1.0)
    {
        out = p + v * t;
        return true;
    }
    return false;
}

XForm Plane4::getReflection() const
{
    const Vector3 n(m_v[0], m_v[1], m_v[2]);
    const double k = n.dot(n);
    const Matrix<double> column = n.toMatrix();
    Matrix<double> identity(3, 3);
    identity.setIdentity();
    const Rotation r(identity - (column * transpose(column)) * (2.0 / k));
    return XForm(r, n * (-2.0 * m_v[3] / k), Vector3(1, 1, 1));
}

void Plane4::sampleDisc(const Point3& centre, PointVector& out, int count, int rings, double radius) const
{
    out.resize(0);
    const Vector3 n = getNormal();
    Vector3 u(0, 0, 0);
    if (n.x != 0.0)
        u = Vector3((-n.y - n.z) / n.x, 1, 1);
    else if (n.y != 0.0)
        u = Vector3(1, (-n.x - n.z) / n.y, 1);
    else if (n.z != 0.0)
        u = Vector3(1, 1, (-n.x - n.y) / n.z);
    u.normalize();
    const Vector3 v = n.cross(u);
    for (int i = 0; i < count; ++i)
    {
        const double theta = i * 2.0 * kPi / count;
        const Vector3 e = normalize(u * std::cos(theta) + v * std::sin(theta));
        for (int j = 1; j <= rings; ++j)
            out.append(Point3(centre + e * ((radius / rings) * j)));
    }
}

void Plane4::getSpanningPoints(const Point3& p, PointVector& out, double size) const
{
    Point3 centre = p;
    if (std::fabs(m_v[0] * p.x + m_v[1] * p.y + m_v[2] * p.z + m_v[3]) >= 1e-6)
        centre = project(p);
    PointVector disc;
    sampleDisc(centre, disc, 4, 1, size);
    out.resize(0);
    out.append(centre);
    out.append(disc.getPoint(0));
    out.append(disc.getPoint(1));
}

void solveCramer(const XYZ& A, const XYZ& B, const XYZ& C, const XYZ& D, XYZ& out)
{
    const Vector3 a(A), b(B), c(C), d(D);
    const double det = a.dot(b.cross(c));
    if (std::fabs(det) <= 1e-6)
    {
        out = XYZ{0.0, 0.0, 0.0};
        return;
    }
    out = XYZ{d.dot(b.cross(c)) / det, a.dot(d.cross(c)) / det, a.dot(b.cross(d)) / det};
}

} // namespace KTV
