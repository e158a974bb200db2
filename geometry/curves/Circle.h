#pragma once
// A circle by centre and radius. Apart from intersectSphere its operations work in the XY
// plane: z of the centre is ignored except where said.

#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class Circle
{
public:
    Circle() : m_radius(0.0) {}
    Circle(const Point3& centre, double radius) : m_radius(radius), m_centre(centre) {}

    Point3 getCenter() const { return m_centre; }
    double getRadius() const { return m_radius; }
    void setCenter(const Point3& centre) { m_centre = centre; }
    void setRadius(double radius) { m_radius = radius; }

    // y of the upper or lower half at x. A radicand below -1e-6 throws std::domain_error
    // "negative argument of sqrt at Circle::getYatX"; one within 1e-6 below 0 counts as 0.
    double getYatX(double x, bool upper) const;
    // Unit tangent at x on that half (throws like getYatX).
    Vector3 getTangentAtX(double x, bool upper) const;
    // Line (projected to z = 0) against the circle; false and outputs untouched on a miss.
    bool intersect(const Line& line, Point3& p1, Point3& p2) const;
    // The line against the sphere of this radius about the centre (3D).
    bool intersectSphere(const Line& line, Point3& p1, Point3& p2) const;
    // Two circles; outputs start as (0, 0, 0). Touching circles count as not meeting.
    bool intersect(const Circle& other, Point3& p1, Point3& p2) const;
    // Tangent points seen from p; false with both outputs p when p lies inside.
    bool tangentPoints(const Point3& p, Point3& t1, Point3& t2) const;
    // The two points where tangents along direction touch the circle. Always true.
    bool tangentPointsAlong(Vector3 direction, Point3* t1, Point3* t2) const;
    // The circles of radius a touching this one from outside and passing through p. False
    // with two zero circles when p is within r + 1e-6 of the centre; false with outputs
    // untouched when there is no solution.
    bool tangentCircles(double a, const Point3& p, Circle& out1, Circle& out2) const;
    // Internal tangents with another circle: tangentPoints from the crossing point of the
    // centre line at r1 / (r1 + r2).
    bool internalTangentPoints(const Circle& other, Point3& t1, Point3& t2, Point3& crossing) const;

private:
    double m_radius;
    Point3 m_centre;
};

} // namespace KTV
