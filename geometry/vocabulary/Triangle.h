#pragma once
// A triangle by its corners, and the line, segment and box tests on triangles.

#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/VectorTriple.h"

#include <vector>

namespace KTV
{

class Triangle
{
public:
    Triangle(const Point3& p1, const Point3& p2, const Point3& p3) : m_p1(p1), m_p2(p2), m_p3(p3) {}
    Triangle(const Triangle& other) = default;
    virtual ~Triangle() {}
    Triangle operator=(const Triangle& other)
    {
        m_p1 = other.m_p1;
        m_p2 = other.m_p2;
        m_p3 = other.m_p3;
        return *this;
    }

    Point3 getP1() const { return m_p1; }
    Point3 getP2() const { return m_p2; }
    Point3 getP3() const { return m_p3; }

    // The whole line against the triangle (corners and edges inclusive). On a hit: point,
    // *t (line parameter) and, where given, the barycentric *u, *v of p1 and p2. A line
    // parallel to the plane (|det| <= 1e-6) never hits. Nothing is written on a miss.
    bool intersect(const Line& line, Point3& point, double* t, double* u, double* v) const;

private:
    Point3 m_p1;
    Point3 m_p2;
    Point3 m_p3;
};

// First triangle of the list hit by the line: writes its u, v, t and returns 1; 0 otherwise.
int intersectTriangles(const std::vector<Triangle>& list, const Line& line, double* u, double* v, double* t);

// intersectTriangles, then t and hit = line.getPointAt(t) on a hit; 0 leaves both unchanged.
int hitTriangles(const std::vector<Triangle>& triangles, const Line& line, Point3& hit, double& t);

// The segment from segment's origin to origin + direction against the triangle:
// 1 inside hit, 2 hit at the segment start, 3 hit on an edge, 0 miss, -1 segment in the
// triangle's plane, -2 degenerate otherwise (parallel). point starts as (0, 0, 0).
int intersectSegmentTriangle(const Line& segment, const Triangle& tri, Point3& point);

// Separating-axis overlap test of a triangle (corners a, b, r) with an axis-aligned box.
bool triangleBoxOverlap(const XYZ& centre, const XYZ& halfSize, const VectorTriple& tri);

// Whether the plane normal . x + d = 0 meets the box [-half, half] (touching counts).
bool planeBoxOverlap(const XYZ& normal, double d, const XYZ& halfSize);

} // namespace KTV
