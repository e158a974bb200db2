#pragma once
// The plane a x + b y + c z + d = 0. (a, b, c) is the normal as stored: no constructor
// normalises it. Distances are signed, positive on the side the normal points to.

#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Quad.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class PointVector;
class XForm;

class Plane4 : public Quad
{
public:
    Plane4() {}
    Plane4(double a_, double b_, double c_, double d_) : Quad(a_, b_, c_, d_) {}
    // Normal (p1 - p0) x (p2 - p0), through p0.
    Plane4(const Point3& p0, const Point3& p1, const Point3& p2);
    // The normal unchanged, through point.
    Plane4(const Vector3& normal, const Point3& point);
    // Least-squares fit (smallest eigenvalue of the scatter matrix); collinear or
    // coincident points still give a plane containing them. Needs at least one point.
    explicit Plane4(const PointVector& points);
    Plane4(const Plane4& other) = default;
    ~Plane4() override;

    Plane4 operator=(const Plane4& other)
    {
        Quad::operator=(other);
        return *this;
    }

    double a() const { return m_v[0]; }
    double b() const { return m_v[1]; }
    double c() const { return m_v[2]; }
    double d() const { return m_v[3]; }

    double distance(const Point3& p) const;
    Triplet getRawNormal() const { return Triplet(m_v[0], m_v[1], m_v[2]); }
    Vector3 getNormal() const { return Vector3(m_v[0], m_v[1], m_v[2]).getNormalized(); }
    // |(a, b, c)| >= 1e-6.
    bool isValid() const;

    // Foot of p along the normal.
    Point3 project(const Point3& p) const;
    // project(v as a point) - project(origin).
    Vector3 project(const Vector3& v) const;
    // The line through the plane points of the line; a line exactly parallel to the plane
    // (at 90 degrees to the normal) is returned unchanged.
    Line project(const Line& line) const;
    // 2 project(p) - p.
    Point3 mirror(const Point3& p) const;

    // origin - t direction with t = (n . origin + d) / (n . direction); no parallel test.
    Point3 intersect(const Line& line) const;
    // The line of the two planes, origin nearest to (0, 0, 0); parallel planes give a zero
    // direction and the origin (0, 0, 0).
    Line intersect(const Plane4& other) const;
    // The common point of three planes; (0, 0, 0) when the system's determinant is 1e-6 or less.
    Point3 intersect(const Plane4& second, const Plane4& third) const;
    // Segment codes: 0 hit within the segment's range (1e-6 slack), 1 hit outside it,
    // 2 parallel, 3 lying in the plane. t (line parameter, snapped to 0 or 1 within 1e-6)
    // or out is written only for codes 0 and 1.
    int intersect(const LineSegment& segment, double& t) const;
    int intersect(const LineSegment& segment, Point3& out) const;
    // Hit of the segment p-q (0 <= t <= 1, no tolerance): true and out set, else false.
    bool intersectSegment(const Point3& p, const Point3& q, Point3& out) const;

    // The mirror reflection in this plane as a transform.
    XForm getReflection() const;
    // count * rings points on concentric rings about centre in the plane's orientation,
    // angle by angle, each from the innermost ring outwards; out is cleared first.
    void sampleDisc(const Point3& centre, PointVector& out, int count, int rings, double radius) const;
    // Three points spanning the plane: the centre (p, projected when off the plane) and
    // the points at distance size along two perpendicular in-plane directions.
    void getSpanningPoints(const Point3& p, PointVector& out, double size) const;
};

// Coefficients (x, y, z) with x A + y B + z C = D by Cramer's rule; (0, 0, 0) when
// |A . (B x C)| <= 1e-6.
void solveCramer(const XYZ& A, const XYZ& B, const XYZ& C, const XYZ& D, XYZ& out);

} // namespace KTV
