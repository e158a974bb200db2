#pragma once
// A circular arc in the XY plane of a frame: centre (frame coordinates), radius, start
// angle and signed sweep (radians, positive counter-clockwise about the frame's z axis).
// Points and tangents come out in world coordinates.

#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class PointVector;

class CircularArc
{
public:
    // Unit frame, everything else 0.
    CircularArc();
    // The frame is copied when given, else the unit frame.
    CircularArc(const Point3& centre, double radius, double startAngle, double sweep,
                const CoordinateFrame* frame);
    // Through start and end about centre (x and y only, frame coordinates): radius is the
    // distance to the end; direction > 0 sweeps counter-clockwise in [0, 2 pi), otherwise
    // clockwise in (-2 pi, 0].
    CircularArc(const Point3& centre, const Point3& start, const Point3& end, double direction,
                const CoordinateFrame* frame);
    // The fillet between two segments sharing an end point (see initFillet).
    CircularArc(const LineSegment& first, const LineSegment& second, double radius,
                const CoordinateFrame* frame);
    CircularArc(const CircularArc& other) = default;
    CircularArc operator=(CircularArc other);

    // Fillet of radius (clipped to what the shorter leg allows) tangent to both segments,
    // taking the short way round. Returns 0; -1 when the segments share no end point within
    // 1e-6, -2 for a straight corner; then centre, angles and radius stay 0.
    int initFillet(const LineSegment& first, const LineSegment& second, double radius,
                   const CoordinateFrame* frame);

    // World point at angle start + sweep t (t = 0 start, t = 1 end).
    Point3 getPointAt(double t) const;
    void getPointAt(double t, Point3& out) const { out = getPointAt(t); }
    // World tangent of length radius, towards increasing angle whatever the sweep's sign.
    Vector3 getTangentAt(double t) const;
    void getTangentAt(double t, Vector3& out) const { out = getTangentAt(t); }
    // Frame coordinates.
    Point3 getCenter() const { return m_centre; }
    double getLength() const;
    double getRadius() const { return m_radius; }
    double getStartAngle() const { return m_start; }
    double getSweep() const { return m_sweep; }
    const CoordinateFrame& getFrame() const { return m_frame; }

    // n points at t = i / (n - 1), or at the given parameters when their count is n; out is
    // left unchanged for a radius below 1e-6 or a parameter count other than n.
    void samplePoints(int n, PointVector& out, const std::vector<double>* parameters) const;

    friend void swap(CircularArc& a, CircularArc& b);

private:
    CoordinateFrame m_frame;
    Point3 m_centre;
    double m_start;
    double m_sweep;
    double m_radius;
};

// Rounds the corner at Q of the path P-Q-R with a fillet arc (radius clipped to the shorter
// leg) and returns the radius used, 0 for a straight corner. first and second receive the
// remaining straight pieces P-T1 and T2-R. The frame may be null.
double filletCorner(const Point3& P, const Point3& Q, const Point3& R, double radius, LineSegment* first,
                    CircularArc* arc, LineSegment* second, const CoordinateFrame* frame);

} // namespace KTV
