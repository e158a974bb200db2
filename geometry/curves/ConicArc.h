#pragma once
// A conic section arc in rational quadratic Bezier form: start point, middle control point
// with its weight, end point, placed in space by a frame (the points are frame coordinates).
// Weight 1 gives a parabola, below 1 an ellipse (cos(theta / 2) for a circular arc of
// opening theta with equal legs), above 1 a hyperbola. The emergence profiles build them;
// NurbsArc turns one into a NURBS curve.

#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

namespace KTV
{

class ConicArc
{
public:
    // Unit frame, P0 (1, 0, 0), P1 (0, 0, 0), P2 (0, 1, 0), weight 1.
    ConicArc();
    // Unit frame; a negative weight is stored as 0.
    ConicArc(const Point3& p0, const Point3& p1, const Point3& p2, double weight);
    ConicArc(const ConicArc& other) = default;
    ConicArc& operator=(const ConicArc& other) = default;
    ~ConicArc();

    CoordinateFrame getFrame() const { return m_frame; }
    // Control point i clamped to 0..2.
    Point3 getControlPoint(int i) const;
    double getWeight() const { return m_weight; }
    // Arc point at t (clamped to [0, 1]), frame coordinates.
    Point3 pointAt(double t) const;
    // Derivative of pointAt with respect to t (clamped to [0, 1]), frame coordinates.
    Vector3 tangentAt(double t) const;

private:
    CoordinateFrame m_frame;
    Point3 m_controlPoints[3];
    double m_weight;
};

} // namespace KTV
