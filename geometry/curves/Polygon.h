#pragma once
// Planar contour of the design code (cross-sections, margins, rings), mostly in the XZ plane.

#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class LineSegment;
class Polyline;
class TriangleMesh;
class Vector3;
struct Transformer;

// A point list with a closed flag. A closed contour may repeat its first point at the end;
// most operations accept either form. Tests in the XZ plane use x and z (y is the height).
// Accessors that need a point are not defined on an empty polygon.
class Polygon
{
public:
    using iterator = std::vector<Point3>::iterator;

    // No points, closed.
    Polygon() : m_closed(true) {}
    Polygon(const std::vector<Point3>& points, bool closed) : m_points(points), m_closed(closed) {}
    Polygon(const Polygon& other) = default;
    Polygon& operator=(const Polygon& other) = default;
    virtual ~Polygon() {}

    void addPoint(Point3 p) { m_points.push_back(p); }
    void clear() { m_points.clear(); }
    // Removes the point at position; end() removes the last point.
    void erase(iterator position);
    iterator begin() { return m_points.begin(); }
    iterator end() { return m_points.end(); }
    Point3 getPoint(int i) const { return m_points[static_cast<std::size_t>(i)]; }
    // Point i clamped to 0 .. count - 1.
    Point3& getPointClamped(int i);
    Point3 getFirstPoint() const { return m_points.front(); }
    Point3 getLastPoint() const { return m_points.back(); }
    const std::vector<Point3>& getPoints() const { return m_points; }
    int size() const { return static_cast<int>(m_points.size()); }
    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }

    // Appends the polyline's points and takes over its closed flag.
    void appendPolyline(const Polyline& line);
    void reverse();
    // At least two points and first and last more than 1e-6 apart.
    bool firstLastDiffer() const;
    // Removes repeated closing points (keeps at least one point).
    void open();
    // Every point through the first three rows of m.
    void transform(const Transformer& m);

    // The stored point nearest to p (the first on ties) and its distance.
    double closestPoint(const Point3& p, Point3& out) const;
    double closestPoint(const Point3& p, Point3& out, int& index) const;
    // Smallest distance from a point of this polygon to its nearest point of other.
    double minVertexDistance(const Polygon& other) const;
    // Index of the first point with the largest (smallest) coordinate on axis.
    int getMaxPoint(int axis, Point3& out) const;
    int getMinPoint(int axis, Point3& out) const;
    // Even-odd containment in the XZ plane; false unless closed with at least 3 points.
    bool containsXZ(const Point3& p) const;
    // Sign of the signed area in the XZ plane (1, -1, or 0 for fewer than 3 points).
    int getOrientation() const;
    // Appends the intersections of seg with every edge (the last point closes to the first).
    void intersectSegment(const LineSegment& seg, std::vector<Point3>& hits) const;

    // Makes the stretch between indices first and last exactly `segments` segments by linear
    // interpolation along it. Returns the new count, or 0 when nothing changed.
    int resampleSpan(int first, int last, int segments);
    // Fan from the bounding-box centre, with levels - 1 concentric rings; a normal against
    // the winding reverses the triangles. 0, or -1 for fewer than 3 distinct points.
    int tesselate(TriangleMesh& mesh, const Vector3* normal, int levels) const;

private:
    std::vector<Point3> m_points;
    bool m_closed;
};

// Distance from p to the closed contour (edges including last to first); the largest
// single-precision value for an empty polygon.
double distanceToPolygon(Point3 p, Polygon poly);
// Smallest distance from any of the points to the closed contour (distanceToPolygon of each);
// the largest single-precision value when either list is empty.
double minDistanceToContour(const std::vector<Point3>& points, const Polygon& contour);
// Resamples target so that its points follow the reference's distribution between their
// extreme points in the XZ plane (both treated as closed contours).
void matchContourSampling(std::vector<Point3> reference, std::vector<Point3>* target);
// Approximate overlap contour of two closed contours from their vertices inside each other.
// May reverse a and b.
void overlapPolygons(Polygon& a, Polygon& b, Polygon& out);

} // namespace KTV
